#include "ClientScenes.h"

#include "ClientPopups.h"
#include "application/ApplicationManager.h"
#include "application/ConnectionRecovery.h"
#include "core/AntiSpamManager.h"
#include "core/AudioManager.h"
#include "core/Provider.h"
#include "core/SceneLoader.h"
#include "core/SceneMarkers.h"
#include "core/Services.h"
#include "economy/FacebookPost.h"
#include "engine/platform/SocialNetwork.h"
#include "economy/InAppManager.h"
#include "economy/WallPost.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/ui/Layout.h"
#include "lobby/LobbyHandler.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/NetServices.h"
#include "net/PlayerHandler.h"
#include "net/SocketIOManager.h"
#include "net/StompMessageHandler.h"
#include "table/TableContext.h"
#include "ui/DataLoadManager.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"
#include "ui/widgets/CustomConsole.h"
#include "ui/ResourcesLoader.h"
#include "ui/TableInterfaces.h"
#include "ui/table/DealerChat.h"

namespace {

template <class T>
T* Add(engine::GameObject& object) {
    return &object.AddComponent<T>();
}

// The connection popups of requests and the realtime channel, opened through the popup manager.
// While the connection recovery runs, its one popup stands in for them: a failure it would show
// ends the recovery's try instead, and the recovery's popup is not taken away.
class PopupConnectionPopups final : public ConnectionPopups {
  public:
    void OpenConnectionError() override {
        if (ConnectionRecovery* recovery = Recovery(); recovery && recovery->TakeFailure(""))
            return;
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ConnectionError);
    }
    void OpenCantLoginToServer(const std::string& text) override {
        if (ConnectionRecovery* recovery = Recovery(); recovery && recovery->TakeFailure(text))
            return;
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::CantLoginToServer, WindowState::Null, {text});
    }
    void RemoveConnectionError() override {
        if (ConnectionRecovery* recovery = Recovery(); recovery && recovery->Running()) return;
        if (auto* popups = PopupViewManager::Instance())
            popups->RemovePopupFromStackFromType(WindowType::ConnectionError);
    }
    void RemoveCantLoginToServer() override {
        if (auto* popups = PopupViewManager::Instance())
            popups->RemovePopupFromStackFromType(WindowType::CantLoginToServer);
    }
    void OpenUpdateApp(const std::string& text) override {
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::UpdateApp, WindowState::Null, {text});
    }
    void OpenViewMessage(const std::string& text) override {
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {text});
    }
    void ShowServerError(const BaseResponse& reply) override {
        if (auto* errors = ErrorHandler::Instance()) errors->Handle(&reply);
    }
    void ShowLoginScreen() override {
        if (auto* popups = PopupViewManager::Instance()) popups->ShowStartLoginScreen();
        if (auto* application = Application()) application->SendLoader(false);
    }
    void HideLoginScreen() override {
        if (auto* popups = PopupViewManager::Instance()) popups->HideStartStartScreen();
    }
    void ShowLoader() override {
        if (auto* application = Application()) application->SendLoader(true);
    }
    void OpenRequestLoader() override {
        if (auto* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(true);
    }
    void CloseRequestLoader() override {
        if (auto* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(false);
    }
    std::string OpenedPopupName() const override {
        const auto* popups = PopupViewManager::Instance();
        const engine::GameObject* top = popups ? popups->GetOpenedPopup() : nullptr;
        return top ? top->name() : std::string();
    }
    void OpenProfileWindow(bool own) override {
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ProfileRoot,
                              own ? WindowState::Profile_Player : WindowState::ProFile, {});
    }
    void ClearGamePopups() override {
        if (auto* popups = PopupViewManager::Instance()) popups->ClearGamePopupsList();
    }

  private:
    static ApplicationManager* Application() { return services::Application(); }
    static ConnectionRecovery* Recovery() {
        Provider* locator = Provider::Instance();
        return locator ? ConnectionRecovery::Find(locator->world()) : nullptr;
    }
};

ConnectionPopups& SharedConnectionPopups() {
    static PopupConnectionPopups popups;
    return popups;
}

// The managers of the network share the main object's clients, which are pumped once per frame.
ConnectionManager* AddConnectionManager(engine::GameObject& object, ServerAddresses& addresses) {
    return &object.AddComponent<ConnectionManager>(NetServices::On(object).Http(),
                                                   SharedConnectionPopups(), addresses);
}

// Against the development server its store sells; elsewhere the computer has no app store.
InAppManager* AddInAppManager(engine::GameObject& object, const ServerAddresses& addresses) {
    std::unique_ptr<engine::platform::InAppStore> store =
        addresses.developmentServer
            ? engine::platform::MakeDevelopmentStore(NetServices::On(object).Http(),
                                                     *addresses.developmentServer)
            : engine::platform::MakeDesktopStore();
    return &object.AddComponent<InAppManager>(std::move(store));
}

// The addresses the wiring was installed with; they outlive every scene.
const ServerAddresses* wiredAddresses = nullptr;

// The development social network installed for the last main scene, which goes with it.
const engine::platform::SocialNetwork* developmentNetwork = nullptr;

// Against the development server its social network signs in and records the posts, through
// the main scene's client; elsewhere, or where a test installed its own, the installed one stays
// (the desktop's reports no network).
void UseDevelopmentSocialNetwork(engine::GameObject& object) {
    if (!wiredAddresses || !wiredAddresses->developmentServer) return;
    const engine::platform::SocialNetwork& installed = engine::platform::Social::Get();
    if (&installed != developmentNetwork &&
        !dynamic_cast<const engine::platform::DesktopSocialNetwork*>(&installed))
        return;
    auto network = engine::platform::MakeDevelopmentSocialNetwork(
        NetServices::On(object).Http(), *wiredAddresses->developmentServer);
    developmentNetwork = network.get();
    engine::platform::Social::Set(std::move(network));
}

// Received frames go to the envelope dispatch of the scene.
SocketIOManager* AddSocketIOManager(engine::GameObject& object, ServerAddresses& addresses) {
    auto& socket = object.AddComponent<SocketIOManager>(NetServices::On(object).WebSocket(),
                                                        SharedConnectionPopups(), addresses);
    socket.dispatch = []() -> EnvelopeDispatch* { return StompMessageHandler::Instance(); };
    return &socket;
}

}  // namespace

void RegisterClientScenes(engine::World& world, const std::filesystem::path& assets,
                          bool showConsole) {
    world.RegisterScene(0, "Splash", [](engine::World& w) {
        w.CreateObject("SceneLoader").AddComponent<SceneLoader>();
    });
    world.RegisterScene(1, "StartGame", [assets, showConsole](engine::World& w) {
        // The realtime handlers exist before the login road can open the channel.
        w.CreateObject("StompMessageHandler")
            .AddComponent<StompMessageHandler>(SharedPlayerPopups())
            .Init();
        auto& players =
            w.CreateObject("PlayerHandler").AddComponent<PlayerHandler>(SharedPlayerPopups());
        // A VIP tier the player bought himself goes to his wall, only with its picture.
        players.OnVipWallPost.Add(
            [] { economy::PostToWall("vip", {}, {}, economy::Picture::Required); });
        w.CreateObject("LobbyHandler").AddComponent<LobbyHandler>();
        // The room to join again after a server switch outlives the scene: a reload keeps the
        // first one.
        if (!w.FindObjectOfType<DontDestroyManager>(true))
            w.CreateObject("DontDestroyManager").AddComponent<DontDestroyManager>();

        // The locator's object comes first; its components come last, once everything the login
        // road reaches (sound, pictures and documents, the popups and the login screen) is there.
        engine::GameObject& main = w.CreateObject("Provider");
        UseDevelopmentSocialNetwork(main);

        engine::GameObject& sound = w.CreateObject("AudioManager");
        auto& effects = sound.AddComponent<engine::audio::AudioSource>();
        auto& audio = sound.AddComponent<AudioManager>();
        audio.sfx = &effects;
        audio.LoadClips(assets / "sounds");

        auto& pictures = w.CreateObject("DataLoadManager").AddComponent<DataLoadManager>();
        pictures.httpClient = &NetServices::On(main).Http();
        pictures.openConnectionError = [] { SharedConnectionPopups().OpenConnectionError(); };
        // The spinner that is copied over a picture while it downloads; the original stays hidden.
        auto spinnerLayout =
            engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/ImageLoader");
        if (engine::GameObject* spinner =
                engine::ui::Instantiate(w, spinnerLayout, &pictures.gameObject())) {
            spinner->SetActive(false);
            pictures.imageLoader = spinner;
        }

        auto& errors = w.CreateObject("ErrorHandler").AddComponent<ErrorHandler>();
        errors.deleteSocialToken = [] { engine::Secrets::Get().Delete("FACEBOOK_TOKEN"); };
        // From the first frame on, so that events raised before any popup opened (a server
        // reboot) already reach it.
        auto& popups = w.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
        // The login screen is part of the scene, hidden until the road asks for it.
        auto loginLayout =
            engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/LoginScreen");
        if (engine::GameObject* login = engine::ui::Instantiate(w, loginLayout)) {
            login->SetActive(false);
            popups.startLogin = login;
        }
        // The table's chat panels belong to the manager, so the dealer chat's log lasts as long
        // as it; they hide themselves when they start and the table's buttons open them.
        auto dealerChatLayout =
            engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/DillerChat");
        if (engine::GameObject* chat = engine::ui::Instantiate(w, dealerChatLayout))
            popups.dealerChat = chat->GetComponent<DealerChat>();
        // The prize spinner's template, copied for each Spin'n'Go start; the original stays hidden.
        auto prizeSpinnerLayout =
            engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/PrizeSpinner");
        if (engine::GameObject* spinner = engine::ui::Instantiate(w, prizeSpinnerLayout)) {
            spinner->SetActive(false);
            popups.spinner = spinner;
        }
        // The menu panel, reached from every screen (the menu buttons, the table's bar); its
        // panel and background stay hidden until it is asked for.
        engine::ui::Instantiate(
            w, engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/MenuPanel"));
        // The debug console over everything, drawing its lines only when switched on.
        if (engine::GameObject* console = engine::ui::Instantiate(
                w, engine::ui::LayoutLibrary::Instance().Load(
                       "CasinoTandrel/Layouts/Parts/DebugConsole")))
            if (auto* lines = console->GetComponent<CustomConsole>())
                lines->showMessages = showConsole;
        auto playerChatLayout =
            engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/PlayerChat");
        engine::GameObject* playerChat = engine::ui::Instantiate(w, playerChatLayout);
        if (playerChat) popups.playerChat = playerChat->GetComponent<PlayerChatPanel>();

        auto& application = main.AddComponent<ApplicationManager>();
        main.AddComponent<Provider>();
        // The player chat sends through the locator's requests: it is handed its context once the
        // locator has awoken and added its managers, which is after this build.
        if (playerChat) playerChat->AddComponent<table::HandTableContextAtStart>();
        // It listens, from its first frame on, to the channel and the requests the locator added.
        w.CreateObject("ConnectionRecovery").AddComponent<ConnectionRecovery>();
        // Joining a room and sitting down go through the locator's connection manager.
        application.requestJoinRoom = [](const std::string& roomId, const std::string& password,
                                         const std::string& type) {
            if (ConnectionManager* connection = services::Connection())
                connection->GetJoinRoom(roomId, password, type);
        };
        application.requestSitDown = [](const Decimal& buyIn, int placeId) {
            if (ConnectionManager* connection = services::Connection())
                connection->SitDown(buyIn, placeId);
        };
        if (auto* antiSpam = main.GetComponent<AntiSpamManager>()) {
            antiSpam->openViewMessage = [](const std::string& text) {
                if (auto* popups = PopupViewManager::Instance())
                    popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {text});
            };
        }
    });
}

void InstallProviderWiring(ServerAddresses& addresses) {
    wiredAddresses = &addresses;
    Provider::SetWiring(Provider::Wiring{
        .addResourcesLoader = Add<ResourcesLoader>,
        .addConnectionManager =
            [&addresses](engine::GameObject& object) {
                return AddConnectionManager(object, addresses);
            },
        .addSocketIOManager =
            [&addresses](engine::GameObject& object) {
                return AddSocketIOManager(object, addresses);
            },
        .addInAppManager =
            [&addresses](engine::GameObject& object) {
                return AddInAppManager(object, addresses);
            },
        .addFacebookPost = Add<FacebookPost>,
        .findApplicationManager =
            [](engine::GameObject& object) { return object.GetComponent<ApplicationManager>(); },
        .initApplicationManager = [](ApplicationManager& application) { application.Init(); },
        .addresses = &addresses,
    });
}
