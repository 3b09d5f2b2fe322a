// The login road: from Init through the sign-in, the configuration file, the account
// authorisation and data, to the game-server login; the opening popups of a screen; the loaders.

#include "application/ApplicationManager.h"

#include <algorithm>
#include <random>
#include <utility>

#include "application/ConnectionRecovery.h"
#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Provider.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "economy/FacebookPost.h"
#include "economy/InAppManager.h"
#include "economy/WallPost.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "net/ConnectionManager.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"
#include "ui/WindowType.h"
#include "ui/popups/Loaders.h"

namespace {

using engine::Log;

// The kind of sign-in is kept in the preferences and the token in the credential store. Init reads
// the kind first, and looks for a token only when the kind is Facebook.
constexpr const char* kLoginType = "LoginType";
constexpr const char* kFacebookToken = "FACEBOOK_TOKEN";

// A loader layout from the layout loader, shown at once; null (logged) when there is none.
engine::GameObject* FetchLoader(WindowType type) {
    ::ResourcesLoader* layouts = services::Layouts();
    Log::Info(std::string("Provider.Instance.ResourcesLoader: ") +
              (layouts ? layouts->gameObject().name() : "null"));
    return layouts ? layouts->GetPopUp(type) : nullptr;
}

// Without a popup manager the request is dropped. The texts travel as a bare list with no names,
// so their order is the whole agreement between a caller and the popup.
void OpenPopup(WindowType type, std::vector<std::string> texts = {}) {
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(type, WindowState::Null, std::move(texts));
}

engine::platform::SocialNetwork& Social() {
    return engine::platform::Social::Get();
}

}  // namespace

// The social SDK starts with the object. Where it cannot start (a device without the social
// network) the sign-in error is shown only to a player who signs in with it: a guest, or someone
// still on the login screen, is not greeted by an error about a sign-in he did not ask for. The
// error says why; a sign-in that the player asked for from the login screen takes its loader
// away, so that the login screen's buttons answer again once the error is closed.
void ApplicationManager::Awake() {
    InitSocialNetwork(false);
}

void ApplicationManager::InitSocialNetwork(bool signingIn) {
    // The callbacks hold a Ref and not this, because they can run after the object is gone; the
    // Ref then tests false and they touch nothing of it.
    const engine::Ref<ApplicationManager> self(this);
    Social().Init(
        [self, signingIn] {
            // This callback runs whether or not the network started, so it asks IsInitialized for
            // the outcome and goes on only after a failure.
            if (!self || Social().IsInitialized()) return;
            if (signingIn || engine::Prefs::Get().GetInt(kLoginType) == kLoginFacebook)
                OpenPopup(WindowType::FbLoginError, {kNoSocialNetworkMessage});
            if (signingIn) self->LoaderHandler(false);
        },
        [self](bool isGameShown) {
            Log::Error("");
            // Scale 0 holds game time while the game is hidden, and 1 lets it run on when the game
            // is shown again.
            if (self) self->world().clock().SetTimeScale(isGameShown ? 1 : 0);
        });
}

void ApplicationManager::Init() {
    Log::Info("starting");
    if (ConfigurationData* configuration = ConfigurationData::Instance()) {
        const engine::Ref<ApplicationManager> self(this);
        // Both hooks are set before the switch below can start a configuration load, so the load
        // finds them in place.
        configuration->initFeedDataList = [self](const std::string& feedAddress) {
            if (self) self->InitFeedDataList(feedAddress);
        };
        configuration->initPostfixes = [self] {
            if (self) self->InitPostfixes();
        };
    }
    // Called directly, as LoaderHandler is not yet a listener of SendLoaderEvent at this point.
    LoaderHandler(true);
    currentState = ::CurrentState::Default;
    currentRoom = ::CurrentRoom::Public;
    if (ConnectionManager* connection = services::Connection()) {
        connection->LeaveRoomEvent.Add(this, &ApplicationManager::LeaveRoom);
        connection->ReloginRequested.Add(this, &ApplicationManager::Relogin);
        connection->ReloginFacebookRequested.Add(this, &ApplicationManager::ReloginFacebook);
    }
    SendLoaderEvent.Add(this, &ApplicationManager::LoaderHandler);
    world().clock().SetTargetFrameRate(30);
    SetApplicationState(ApplicationState::Login);

    engine::Prefs& prefs = engine::Prefs::Get();
    // With no stored kind there is nothing to sign in with: the login screen is shown, the loader
    // is taken away from over it, and the road waits until Login is called with the player's
    // choice.
    if (!prefs.HasKey(kLoginType)) {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->ShowStartLoginScreen();
        LoaderHandler(false);
        return;
    }
    switch (prefs.GetInt(kLoginType)) {
        case kLoginFacebook:
            // The token must be in place before the configuration load starts, because
            // SendAuthorization, which follows a successful load, sends whatever FACEBOOK_TOKEN
            // holds.
            FACEBOOK_TOKEN = LoadToken();
            LoadConfiguration();
            InitializeFbFromStart();
            break;
        case kLoginGuest:
            InitializeGuest();
            break;
        default:
            // No other value is ever written; a damaged file asks the player again.
            Log::Warning("unknown stored login kind: the login screen");
            if (PopupViewManager* popups = PopupViewManager::Instance())
                popups->ShowStartLoginScreen();
            LoaderHandler(false);
            break;
    }
}

std::string ApplicationManager::LoadToken() {
    // The credential store registers what it hands out with the log's masking.
    return engine::Secrets::Get().ReadOr(kFacebookToken);
}

bool ApplicationManager::GetBlockTableGift() {
    const engine::Prefs& prefs = engine::Prefs::Get();
    // A missing setting counts as not blocked; once stored, any value but 0 blocks.
    return prefs.HasKey("BlockTableGift") && prefs.GetInt("BlockTableGift") != 0;
}

void ApplicationManager::Login(int loginType) {
    // The loader goes up before either branch, since both lead to requests over the network. A
    // failed Facebook sign-in takes it down again, while a successful one leaves it up for the
    // rest of the road.
    LoaderHandler(true);
    switch (loginType) {
        case kLoginGuest:
            Log::Info("Guest Login");
            InitializeGuest();
            break;
        case kLoginFacebook:
            Log::Info("Facebook Login");
            InitializeFb();
            break;
        default:
            Log::Error("Incorrect login type");
            break;
    }
}

void ApplicationManager::InitializeFbFromStart() {
    // The callbacks are empty because nothing waits for this start: Init has already begun the
    // configuration load with the stored token.
    if (!Social().IsInitialized()) Social().Init([] {}, [](bool) {});
}

// Has three ways on: start the social network if it is not up, reuse a login it still holds, or
// ask the player through its own dialog. Only the last two can obtain a token and go on to
// LoadConfiguration.
void ApplicationManager::InitializeFb() {
    Log::Error("TestLogin1");
    if (!Social().IsInitialized()) {
        InitSocialNetwork(true);
        return;
    }
    engine::CredentialStore& store = engine::Secrets::Get();
    if (store.Has("XREF")) store.Delete("XREF");
    if (store.Has("XSIG")) store.Delete("XSIG");
    Log::Error("TestLogin2");
    Social().ActivateApp();
    // A login without a token counts as no login, so both must be there to skip the dialog.
    if (auto token = Social().IsLoggedIn() ? Social().AccessToken() : std::nullopt) {
        // The token is made known to the log before it is used anywhere, so that a later line
        // which happens to contain it can be masked.
        Log::AddSecret(token->token);
        FACEBOOK_TOKEN = token->token;
        // The stored token and the stored kind belong together: at the next start Init picks the
        // Facebook branch by the kind and then reads this token, without asking the player again.
        store.Write(kFacebookToken, FACEBOOK_TOKEN);
        engine::Prefs::Get().SetInt(kLoginType, kLoginFacebook);
        Log::Info("the social token was obtained");
        LoadConfiguration();
        return;
    }
    Log::Error("TestLogin3");
    const engine::Ref<ApplicationManager> self(this);
    // The answer arrives later, through the callback. What the callback does depends on the social
    // network's own state, asked afresh; the result it is handed serves only for the last log
    // line.
    Social().LogInWithReadPermissions(
        {"public_profile", "email", "user_friends"},
        [self](const engine::platform::SocialLoginResult& result) {
            if (!self) return;
            Log::Error("InitApp1");
            try {
                auto token = Social().IsLoggedIn() ? Social().AccessToken() : std::nullopt;
                if (token) {
                    Log::Error("InitApp2");
                    Log::AddSecret(token->token);
                    engine::Prefs::Get().SetInt(kLoginType, kLoginFacebook);
                    // Set before LoadConfiguration below, for the same reason as in Init: the
                    // authorisation at the end of the load sends this member.
                    self->FACEBOOK_TOKEN = token->token;
                    engine::Secrets::Get().Write(kFacebookToken, token->token);
                    Log::Info("the social token was obtained");
                    self->LoadConfiguration();
                    // The login screen is hidden only after a token was obtained, so a cancelled
                    // or failed sign-in leaves it in place for another try.
                    if (PopupViewManager* popups = PopupViewManager::Instance())
                        popups->HideStartStartScreen();
                } else {
                    Log::Error("InitApp3");
                    OpenPopup(WindowType::FbLoginError, {kSocialLoginFailedMessage});
                    self->LoaderHandler(false);
                }
            } catch (const std::exception& error) {
                // An exception from the steps above, for example while the token is being stored,
                // stops here and does not travel into the social network's code; the scene is
                // loaded instead.
                Log::Error(error.what());
                self->world().LoadScene(1);
            }
            Log::Info(std::string("result: ") + (result.cancelled ? "cancelled"
                                                 : result.error.empty()
                                                     ? "done"
                                                     : "error: " + result.error));
        });
}

void ApplicationManager::InitializeGuest() {
    // The kind is stored before the load starts because SendAuthorization takes it from the
    // preferences and not from an argument.
    engine::Prefs::Get().SetInt(kLoginType, kLoginGuest);
    Log::Info("guest sign-in");
    LoadConfiguration();
}

// Goes through the whole sign-in again for the stored kind, configuration included.
// ReloginFacebook is the short way: it only repeats the authorisation, with the token already
// held.
void ApplicationManager::Relogin() {
    switch (engine::Prefs::Get().GetInt(kLoginType)) {
        case kLoginFacebook:
            InitializeFb();
            break;
        case kLoginGuest:
            InitializeGuest();
            break;
        default:
            Log::Error("Login type not found");
            break;
    }
}

void ApplicationManager::LoadConfiguration() {
    const engine::Ref<ApplicationManager> self(this);
    action = [self](RequestStatus status) {
        if (self) self->ConfigDataRequest(status);
    };
    if (ConfigurationData* configuration = ConfigurationData::Instance())
        configuration->InitData(action);
}

void ApplicationManager::SendAuthorization() {
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Error("no connection manager");
        return;
    }
    // The event is reset and the listener added before the request goes out, so even an immediate
    // answer is heard. The listener removes itself when it runs, which keeps repeated attempts
    // from answering one reply twice.
    connection->LoginEventToDefault();
    connection->LoginEvent.Add(this, &ApplicationManager::CasinoAuthorizationRequest);
    connection->CasinoAuthorization(FACEBOOK_TOKEN, engine::platform::DeviceId::Get(),
                                   engine::Prefs::Get().GetInt(kLoginType));
}

void ApplicationManager::RecoverSignIn(const std::string& what) {
    if (auto* recovery = ConnectionRecovery::Find(world())) {
        // Tells the recovery whether a connection error popup is already open. With no popup
        // manager the answer is false.
        const PopupViewManager* popups = PopupViewManager::Instance();
        recovery->Begin(what, ConnectionRecovery::Step::SignIn,
                        popups && popups->ContainPopup(WindowType::ConnectionError));
    }
}

void ApplicationManager::RecoverConfiguration() {
    RecoverSignIn("The game's configuration could not be loaded.");
}

void ApplicationManager::ConfigDataRequest(RequestStatus status) {
    if (status == RequestStatus::Error) {
        Log::Error("Error initialized configuration!");
        // The road cannot go on without the configuration: the connection popup the loader
        // opened (or the recovery's own) offers to try again, and the recovery tries on its own.
        RecoverConfiguration();
        return;
    }
    // Any status that is neither Error nor Done is passed over, so the authorisation is sent only
    // once the configuration is complete.
    if (status != RequestStatus::Done) return;
    Log::Info("Configuration initializing");
    SendAuthorization();
    Log::Info("Configuration initialized");
}

void ApplicationManager::ReloginFacebook() {
    SendAuthorization();
}

void ApplicationManager::CasinoAuthorizationRequest(RequestStatus status) {
    ConnectionManager* connection = services::Connection();
    if (connection)
        connection->LoginEvent.Remove(this, &ApplicationManager::CasinoAuthorizationRequest);
    if (status != RequestStatus::Done) {
        Log::Error("Autorization error!");
        // A sign-in of the recovery that failed is its try's end. On the road the sign-in that
        // found no server (or no answer it could read) starts the recovery, whose popup offers to
        // try again, instead of leaving the player on the loader.
        const std::string what = "The account server did not sign the player in.";
        auto* recovery = ConnectionRecovery::Find(world());
        // TakeFailure answers true when a recovery under way has taken this failure as the end of
        // its own try. Only on false is a new recovery begun, so a failed retry does not start a
        // second one on top of the first.
        if (recovery && !recovery->TakeFailure(what)) RecoverSignIn(what);
        return;
    }
    currentState = ::CurrentState::Login;
    if (!connection) return;
    // The catalogue, the account data and the store products run side by side; only the account
    // data leads on.
    connection->GetAchievements();
    // The listener is added before GetUserData is called, so an answer cannot come before anyone
    // listens for it.
    connection->GetUserDataEvent.Add(this, &ApplicationManager::GetUserDataRequest);
    connection->GetUserData();
    InitInapp();
}

void ApplicationManager::InitInapp() {
    // A missing provider or in-app manager only means that no payments are asked for; the sign-in
    // does not depend on them.
    if (Provider* locator = Provider::Instance(); locator && locator->InAppManager())
        locator->InAppManager()->GetPayments();
}

void ApplicationManager::GetUserDataRequest(RequestStatus status) {
    ConnectionManager* connection = services::Connection();
    if (connection)
        connection->GetUserDataEvent.Remove(this, &ApplicationManager::GetUserDataRequest);
    if (status != RequestStatus::Done) {
        Log::Error("Get user data error!");
        // The road cannot go on without the account data: the recovery's popup offers to try
        // again, and tries on its own.
        if (auto* recovery = ConnectionRecovery::Find(world()))
            recovery->Begin("The account details could not be loaded.",
                            ConnectionRecovery::Step::SignIn);
        return;
    }
    // The dispatch is prepared before the socket login goes out, since messages can start to
    // arrive once the server has the login.
    PrepareDispatch();
    if (connection) connection->Login_Socket();
}

void ApplicationManager::InitFeedDataList(const std::string& feedAddress) {
    ::FacebookPost* posts = services::Posts();
    if (!posts) {
        Log::Error("no social posts: no feed texts");
        return;
    }
    convertDataList = posts->InitFeedDataList(feedAddress);
}

void ApplicationManager::InitPostfixes() {
    const ConfigurationData* configuration = ConfigurationData::Instance();
    const auto& loaded = configuration ? configuration->pokerConfiguration : nullptr;
    ::Helper* helper = services::Formatter();
    if (!loaded || !helper) return;
    // A configuration without a money section gives an empty text, which still goes to
    // BuildConvertDataKeys. If that returns nothing, the helper keeps the keys it had.
    const std::string postfixes = loaded->money ? loaded->money->postfixes : std::string();
    if (auto keys = Helper::BuildConvertDataKeys(postfixes))
        helper->convertDataKeys = std::move(*keys);
}

// Opening popups --------------------------------------------------------------------------------

void ApplicationManager::SendAllDataInitEvent() {
    if (!AllDataInitEvent.Empty()) AllDataInitEvent.Raise(*this, EventArgs{});
}

void ApplicationManager::InitDataHandler(const ApplicationManager&, const EventArgs&) {
    // The handler takes itself off the event first, so it runs once for each time it is added and
    // the popups below do not open again at a later raise.
    AllDataInitEvent.Remove(this, &ApplicationManager::InitDataHandler);
    const UserState userState = PlayerHolder::Instance()->userState;
    const engine::Clock& clock = world().clock();
    Log::Info("the screen's data is in after " +
              std::to_string(static_cast<long>(clock.RealTime() * 1000)) + " ms, frame " +
              std::to_string(clock.FrameCount()));
    DirectoryHolder* directory = DirectoryHolder::Instance();
    std::optional<UseData>& data = directory->userData;
    // The daily bonus belongs to the start screen alone, while the events further down are also
    // shown in a room. Each optional level is tested before the next is read, as the reply may
    // lack any of them.
    if (userState == UserState::StartScreen && data && data->bonuses &&
        data->bonuses->daily_bonus && data->bonuses->daily_bonus->collected) {
        const auto& collected = *data->bonuses->daily_bonus->collected;
        if (collected.amount > Decimal(0)) OpenPopup(WindowType::DailyBonus);
        // The welcome post depends on the first flag and not on the amount, so a first bonus of 0
        // opens no popup but still starts the coroutine.
        if (collected.first) StartCoroutine(SenFbWelcome(), "SenFbWelcome");
    }
    if ((userState == UserState::StartScreen || state == ApplicationState::Room) && data &&
        !data->events.empty()) {
        const std::string ownPhoto =
            PlayerHolder::Instance()->info ? PlayerHolder::Instance()->info->photo : "";
        const std::string ownName =
            PlayerHolder::Instance()->info ? PlayerHolder::Instance()->info->userName : "";
        for (const UserEvents& event : data->events) {
            // An event that came without a sender gets an empty one, so its popup still opens,
            // with empty texts in the sender's places.
            const Sender sender = event.sender.value_or(Sender{});
            if (event.type == "buddy_request") {
                // The order of the five texts matters: the sender's photo, the player's own photo,
                // the sender's id, the player's own name, the sender's name.
                OpenPopup(WindowType::Buddy_Request,
                          {sender.photo, ownPhoto, sender.id, ownName, sender.name});
            } else if (event.type == "gift") {
                const Gift gift = event.gift.value_or(Gift{});
                // A blocked gift is only logged. It stays in the list, as only chips events are
                // removed below, and is looked at again the next time this handler runs.
                if (GetBlockTableGift()) {
                    Log::Info("gift " + gift.id +
                              " not shown: table gifts are blocked");
                } else {
                    OpenPopup(WindowType::NewGift,
                              {sender.photo, sender.name, gift.pic, gift.name, gift.id});
                }
            } else if (event.type == "chips_usd") {
                OpenPopup(WindowType::NewChips,
                          {sender.name, sender.photo, event.amount.ToString()});
            }
        }
        // Every chips event shown leaves the list, so that none comes back at the next screen.
        std::erase_if(data->events,
                      [](const UserEvents& event) { return event.type == "chips_usd"; });
    }
    // In these two room states the handler returns before the loader is sent away, so whatever
    // loader is up stays up.
    if (currentRoom == ::CurrentRoom::PvpReady || currentRoom == ::CurrentRoom::PvpAccept) return;
    // Raising false reaches LoaderHandler, which hides both loaders and, in a room, also tells the
    // event bus to show the room.
    if (!SendLoaderEvent.Empty()) SendLoaderEvent.Raise(false);
}

engine::Task ApplicationManager::OpenRandomSpecial() {
    // Waits in real time, so the delay also passes while the time scale is 0.
    co_await engine::WaitSecondsRealtime(1.5);
    // Tested after the wait and not before it: if two of these coroutines overlap, the second sees
    // what the first opened and stops.
    if (specialWasOpened) co_return;
    const ConfigurationData* configuration = ConfigurationData::Instance();
    const auto loaded = configuration ? configuration->pokerConfiguration : nullptr;
    if (!loaded || !loaded->promos) co_return;
    std::vector<ConfigurationData::Promos::Promo> group;
    for (const auto& promo : loaded->promos->promos)
        if (promo.type == "tandrel-mobile-promo") group.push_back(promo);
    if (group.empty()) co_return;
    // Static, so the generator is seeded once and its sequence runs on from call to call.
    static std::mt19937 random{std::random_device{}()};
    // Chooses one promo at random from those whose link contains "action", or from those whose
    // link does not. With three promos of which one link contains it, pick(false) draws from two,
    // pick(true) returns the remaining one, and an empty kind gives nullopt.
    auto pick = [&](bool action) -> std::optional<ConfigurationData::Promos::Promo> {
        std::vector<ConfigurationData::Promos::Promo> kind;
        for (const auto& promo : group)
            if ((promo.link.find("action") != std::string::npos) == action) kind.push_back(promo);
        if (kind.empty()) return std::nullopt;
        std::shuffle(kind.begin(), kind.end(), random);
        return kind.front();
    };
    // The two picks are independent: one run can open a news popup, a special offer, both or
    // neither, and either one sets the flag that stops later runs.
    if (auto news = pick(false)) {
        OpenPopup(WindowType::News, {news->pic, news->link});
        specialWasOpened = true;
    }
    if (auto offer = pick(true)) {
        OpenPopup(WindowType::SpecialOffer, {offer->pic, offer->link});
        specialWasOpened = true;
    }
}

engine::Task ApplicationManager::SenFbWelcome() {
    // Only a player whose stored kind is Facebook gets the welcome post; for a guest the coroutine
    // ends before its wait.
    if (engine::Prefs::Get().GetInt(kLoginType) != kLoginFacebook) co_return;
    co_await engine::WaitSeconds(3);
    economy::PostToWall("welcome", {});
}

// Loaders ---------------------------------------------------------------------------------------

void ApplicationManager::LoaderHandler(bool open) {
    // The layout is fetched at the first call and kept. It arrives already shown, so opening needs
    // nothing more, while a first call that closes has to hide it again through DisableLoaders.
    if (!loader) {
        loader = FetchLoader(WindowType::Loader);
        if (open) return;
        DisableLoaders();
        return;
    }
    loader->SetActive(open);
    if (open) return;
    // Closing the loader in a room also shows the room through the event bus. Opening returned
    // above, so it never reaches this step.
    if (state == ApplicationState::Room) {
        if (EventManager* bus = services::Bus()) bus->ShowRoom();
    }
    DisableLoaders();
}

void ApplicationManager::SendLoader(bool open) {
    if (!SendLoaderEvent.Empty()) SendLoaderEvent.Raise(open);
}

// Hides both loaders together, whichever was opened, and skips one that was not fetched. It sends
// no ShowRoom; the callers do that themselves.
void ApplicationManager::DisableLoaders() {
    if (simpleLoader) simpleLoader->SetActive(false);
    if (loader) loader->SetActive(false);
}

void ApplicationManager::SendSimpleLoader(bool open, const std::string& message) {
    if (!simpleLoader) {
        simpleLoader = FetchLoader(WindowType::SimpleLoader);
    } else {
        simpleLoader->SetActive(open);
        if (!open && state == ApplicationState::Room) {
            if (EventManager* bus = services::Bus()) bus->ShowRoom();
        }
    }
    // The fetch above can come back empty, when there is no layout loader for instance. The next
    // call then tries to fetch again.
    if (!simpleLoader) return;
    // The message is set on every call, closing ones included, so the text is always that of the
    // latest call.
    if (auto* text = simpleLoader->GetComponent<SimpleLoader>()) text->SetText(message);
}
