/*
 * Drives the application controller through pause and resume, the debug key, server switches, room
 * entry, chips events and sign-out, with the network replaced by the fixture's fakes. A test first
 * puts its starting point straight into the controller, the stored settings or the shared holders,
 * then triggers one action and reads back the state, the URLs sent or the active scene. Scene
 * loads and timed steps take effect as the world runs, so checks on them come after RunFrames or
 * AdvanceSeconds. The pause and server cases are tables whose rows each run in a new fixture.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "ApplicationFixture.h"
#include "application/RestartControls.h"
#include "core/SceneMarkers.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/InitServerName.h"
#include "ui/widgets/RootCanvasManager.h"

namespace apptest {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// The development server's configuration file, its own address filled in as "files.test".
std::string DevServerConfiguration() {
    // Without the variable the path is taken from the working directory. A file that can't be
    // opened gives an empty text, not an error, so a wrong directory shows up later as a missing
    // login request.
    const char* source = std::getenv("POKER_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") /
                     "tools/devserver/data/files/configs/poker.xml");
    std::string text(std::istreambuf_iterator<char>(in), {});
    // The first pair spells out its type because the bare braces after it give the loop nothing to
    // deduce an element type from.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"{base}", "https://files.test"},
          {"{host}", "game.test"},
          {"{port}", "8443"}}) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
    }
    return text;
}

// Pause and resume ------------------------------------------------------------------------------

struct PauseCase {
    const char* name;
    std::optional<int> loginType;  // the stored "LoginType"
    bool closePause;
    CurrentState before;
    // True sends a pause, false a resume.
    bool pause;
    CurrentState after;
    bool restarts;  // the first scene is loaded
    // Whether OnSleep is raised at all; the value it carries is compared with pause.
    bool sleepRaised;
};

class PauseTest : public ApplicationFixture, public ::testing::WithParamInterface<PauseCase> {};

// Sets the stored login kind, the purchase lock and the state before a single pause notification,
// since the outcome depends on all three.
TEST_P(PauseTest, FollowsTheStoredLoginKindAndTheState) {
    const PauseCase& c = GetParam();
    // An empty loginType leaves the key unwritten, which is a different case from a stored 0.
    if (c.loginType) engine::Prefs::Get().SetInt("LoginType", *c.loginType);
    application->closePause = c.closePause;
    application->currentState = c.before;
    std::vector<bool> sleeps;
    // Subscribed before the notification, because the event is raised while NotifyPause runs.
    provider->EventManager()->OnSleep.Add([&](bool sleep) { sleeps.push_back(sleep); });

    world.NotifyPause(c.pause);
    EXPECT_EQ(application->currentState, c.after);
    EXPECT_EQ(!sleeps.empty(), c.sleepRaised);
    if (c.sleepRaised) {
        EXPECT_EQ(sleeps.back(), c.pause);
    }
    // The state changes at once, but a scene load is visible only after a frame. The fixture
    // registers scene 0 without loading it, so index 0 here means a restart.
    world.RunFrames(1);
    EXPECT_EQ(world.ActiveSceneIndex() == 0, c.restarts);
    // Going to sleep also has to store FirebaseInit as 1; a resume is not held to that.
    if (c.pause && c.sleepRaised) {
        EXPECT_EQ(engine::Prefs::Get().GetInt("FirebaseInit"), 1);
    }
}

// Kinds 1 and 2 go to sleep, while a missing kind and a stored 0 both restart without raising
// OnSleep. closePause blocks both directions. A resume acts only from Sleep, where it leads to
// Login; from Play it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PauseTest,
    ::testing::Values(PauseCase{"GuestPauses", 2, false, CurrentState::Play, true,
                                CurrentState::Sleep, false, true},
                      PauseCase{"SocialPauses", 1, false, CurrentState::Play, true,
                                CurrentState::Sleep, false, true},
                      PauseCase{"NoLoginKindRestarts", std::nullopt, false, CurrentState::Default,
                                true, CurrentState::Default, true, false},
                      PauseCase{"ZeroLoginKindRestarts", 0, false, CurrentState::Default, true,
                                CurrentState::Default, true, false},
                      PauseCase{"PurchaseScreenIgnoresPause", 2, true, CurrentState::Play, true,
                                CurrentState::Play, false, false},
                      PauseCase{"PurchaseScreenIgnoresResume", 2, true, CurrentState::Sleep, false,
                                CurrentState::Sleep, false, false},
                      PauseCase{"ResumeFromSleep", 2, false, CurrentState::Sleep, false,
                                CurrentState::Login, false, true},
                      PauseCase{"ResumeWithoutPause", 2, false, CurrentState::Play, false,
                                CurrentState::Play, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationFixture, ResumeRerunsTheRoadFromTheConfigurationOneSecondLater) {
    engine::Prefs::Get().SetInt("LoginType", ApplicationManager::kLoginGuest);
    engine::HttpResponse config;
    config.status = 200;
    config.body = DevServerConfiguration();
    // The answer has to be in place before the clock moves, because the configuration is fetched
    // with a blocking call.
    http.SetBlockingAnswer(kConfigUrl, config);
    // The pause comes first because a resume does nothing unless the state is Sleep.
    world.NotifyPause(true);
    world.NotifyPause(false);
    EXPECT_EQ(application->currentState, CurrentState::Login);
    EXPECT_THAT(http.BlockingFetches(), IsEmpty()) << "the configuration waits a second";
    // Slightly more than the one second delay, so that the timer has surely run out. The loaded
    // configuration supplies the account server's base, without which the guest request would have
    // no address.
    world.AdvanceSeconds(1.1);
    EXPECT_THAT(http.BlockingFetches(), SizeIs(1));
    EXPECT_THAT(SentTo("/api/v1/auth/guest"), SizeIs(1))
        << "the guest's authorisation follows the configuration\n"
        << log.All();
}

// The debug key ----------------------------------------------------------------------------------

TEST_F(ApplicationFixture, TheDebugKeySleepsOnlyInADebugBuildAndNotWhileTyping) {
    application->currentState = CurrentState::Play;
    ui.input().QueueKeyDown(engine::ui::Key::R);
    world.RunFrames(1);
    // The key is released so that the second half makes a new press instead of continuing a held
    // one.
    ui.input().QueueKeyUp(engine::ui::Key::R);
    world.RunFrames(1);
    EXPECT_EQ(application->currentState,
              ApplicationManager::kDebugKey ? CurrentState::Sleep : CurrentState::Play);

    // In a debug build the first press left the state at Sleep, so it is put back; otherwise the
    // last check would fail for the wrong reason.
    application->currentState = CurrentState::Play;
    auto& field = world.CreateObject("Chat").AddComponent<engine::ui::InputField>();
    ui.Focus(&field);
    ui.input().QueueKeyDown(engine::ui::Key::R);
    world.RunFrames(1);
    ui.input().QueueKeyUp(engine::ui::Key::R);
    world.RunFrames(1);
    EXPECT_EQ(application->currentState, CurrentState::Play) << "an r typed into a text field";
}

// The server switch -----------------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    int serverId;
    // False means that the old address, token and login state must be left alone.
    bool switches;
    const char* path;  // the game address afterwards
};

// Adds a server list to the fixture for the tests that change servers. Each test calls
// ConfigureServers itself, before the action that looks a server up.
class ServersFixture : public ApplicationFixture {
  protected:
    void ConfigureServers() {
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto servers = std::make_shared<config::Servers>();
        auto add = [&](int id, const char* host, const char* sports) {
            config::Servers::Server server;
            server.id = id;
            server.name = host;
            server.active = 1;
            server.host = host;
            server.sports = sports;
            servers->servers.push_back(server);
        };
        // The three entries cover a list with two ports, an empty list and a text that is not a
        // number. Ids start at 1, and 9 is left free for the unknown case.
        add(1, "two.test", "8443,8444");
        add(2, "empty.test", "");
        add(3, "bad.test", "84x3");
        configuration->servers = servers;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
    }
};

class ServerSwitchTest : public ServersFixture, public ::testing::WithParamInterface<SwitchCase> {};

// Checks that a switch is all or nothing: either the address, marker, room, token and login
// request all follow the new server, or none of them do.
TEST_P(ServerSwitchTest, ChecksThePortTextBeforeChangingAnything) {
    const SwitchCase& c = GetParam();
    ConfigureServers();
    // Address and port are set together because an empty port list takes its port from gamePort,
    // not from the address text.
    addresses.game = "https://old.test:9000";
    addresses.gamePort = 9000;
    // A recognisable token, so that a kept one can be told from one that was cleared.
    DirectoryHolder::Instance()->pokerUser->authToken = "game-token";

    application->ReconnectToServer(c.serverId, "room-5");
    // The requested id is recorded even when the switch is refused, as with the unknown id 9.
    EXPECT_EQ(application->reconnectServerId, c.serverId);
    EXPECT_EQ(addresses.game, c.path);
    FakeReset* marker = world.FindObjectOfType<FakeReset>(true);
    EXPECT_EQ(marker != nullptr, c.switches);
    if (c.switches) {
        EXPECT_EQ(marker->serverId, c.serverId);
        EXPECT_EQ(DontDestroyManager::Instance()->roomId, "room-5");
        EXPECT_EQ(DirectoryHolder::Instance()->pokerUser->authToken, "");
        EXPECT_THAT(SentTo(std::string(c.path) + "/lobby/login"), SizeIs(1));
    } else {
        EXPECT_EQ(DirectoryHolder::Instance()->pokerUser->authToken, "game-token");
        EXPECT_THAT(SentTo("/lobby/login"), IsEmpty());
    }
}

// "8443,8444" gives 8443, and an empty list keeps 9000. "84x3" is refused as a whole, not read as
// 84, so the old address stays.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerSwitchTest,
    ::testing::Values(SwitchCase{"UnknownId", 9, false, "https://old.test:9000"},
                      SwitchCase{"TwoPortsTakeTheFirst", 1, true, "https://two.test:8443"},
                      SwitchCase{"EmptyPortListKeepsThePort", 2, true, "https://empty.test:9000"},
                      SwitchCase{"BadPortLeavesTheOldServer", 3, false, "https://old.test:9000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs over the same table. A refused switch leaves no marker, so ending it must leave the text of
// the box as it was.
TEST_P(ServerSwitchTest, TheEndOfASwitchShowsTheServerThePlayerIsOnInTheServerBox) {
    const SwitchCase& c = GetParam();
    ConfigureServers();
    auto& box = world.CreateObject("ServerBox").AddComponent<lobby::InitServerName>();
    box.currentServer = &world.CreateObject("ServerName").AddComponent<engine::ui::Text>();
    box.currentServer->SetText("one.test");
    application->ReconnectToServer(c.serverId, "");
    // The chosen server's login event ends the switch.
    application->GoToStartScreen();
    // Indexed by server id, with slot 0 as padding. Only ids 1 and 2 switch, so the conditional
    // keeps 3 and 9 from reading past the end.
    const char* const names[] = {"", "two.test", "empty.test"};
    EXPECT_EQ(box.currentServer->text, c.switches ? names[c.serverId] : "one.test");
}

// With no earlier ReconnectToServer call there is no chosen id to repeat, so the button has to
// fall back on the server id stored with the user.
TEST_F(ServersFixture, ReconnectBeforeAnySwitchTakesThePlayersOwnServer) {
    ConfigureServers();
    DirectoryHolder::Instance()->user->serverId = 1;
    world.CreateObject("Reconnect").AddComponent<Reconnect>().Click();
    FakeReset* marker = world.FindObjectOfType<FakeReset>(true);
    // A fatal check, because the next line dereferences the marker.
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->serverId, 1);
    EXPECT_EQ(addresses.game, "https://two.test:8443");
}

// Walks through three calls of GoToStartScreen: with a marker and a saved room, with neither, and
// with a marker but no room.
TEST_F(ApplicationFixture, TheEndOfASwitchJoinsTheSavedRoomOnceOrBuildsTheLobby) {
    std::vector<std::string> joins;
    application->requestJoinRoom = [&](const std::string& room, const std::string&,
                                       const std::string&) { joins.push_back(room); };
    // Made by hand to stand for a switch under way, which spares the test the login exchange.
    world.CreateObject("FakeReset").AddComponent<FakeReset>();
    DontDestroyManager::Instance()->roomId = "room-5";
    application->GoToStartScreen();
    // Gives the world a frame to remove the marker before the lookup below.
    world.RunFrames(1);
    EXPECT_EQ(joins, std::vector<std::string>{"room-5"});
    EXPECT_EQ(world.FindObjectOfType<FakeReset>(true), nullptr);
    application->GoToStartScreen();
    EXPECT_EQ(joins, std::vector<std::string>{"room-5"}) << "the room is not joined again";

    // A new marker without setting roomId again: reaching the lobby shows that the first join used
    // the saved room up.
    world.CreateObject("FakeReset").AddComponent<FakeReset>();
    application->GoToStartScreen();
    EXPECT_EQ(application->state, ApplicationState::Lobby) << "no room: the lobby";
}

// Entering a room --------------------------------------------------------------------------------

class PutInRoomTest : public ApplicationFixture {
  protected:
    void SetUp() override {
        // The base has to run first, since it creates the controller that the hooks are set on.
        ApplicationFixture::SetUp();
        application->requestJoinRoom = [this](const std::string& room, const std::string&,
                                              const std::string&) { joins.push_back(room); };
        // Stake and place are joined into one text, so 20 at place -1 is recorded as "20@-1".
        application->requestSitDown = [this](const Decimal& buyIn, int place) {
            std::string entry = buyIn.ToString();
            entry += '@';
            entry += std::to_string(place);
            sitDowns.push_back(entry);
        };
    }
    std::vector<std::string> joins;
    std::vector<std::string> sitDowns;
};

// Both calls send a join, but they share one pending sit-down. The second stake replaces the
// first, and the first room load consumes it, so the second load has nothing left to send.
TEST_F(PutInRoomTest, SitsDownOnceWithTheLastStakeWhenTheRoomIsBuilt) {
    application->PutInRoom("r1", Decimal::Parse("10"), "", "poker");
    application->PutInRoom("r1", Decimal::Parse("20"), "", "poker");
    provider->EventManager()->SendRoomLoad();
    provider->EventManager()->SendRoomLoad();
    EXPECT_EQ(joins, (std::vector<std::string>{"r1", "r1"}));
    EXPECT_EQ(sitDowns, std::vector<std::string>{"20@-1"});
}

TEST_F(PutInRoomTest, AFailedJoinLeavesNoSitDownForTheNextRoom) {
    application->PutInRoom("r1", Decimal::Parse("10"), "", "poker");
    // Reports the failure as a request status. The pending sit-down must go with it, or the next
    // room load would spend this stake at another table.
    connection->SendJoinRoomEvent(RequestStatus::Error);
    provider->EventManager()->SendRoomLoad();
    EXPECT_THAT(sitDowns, IsEmpty());
}

TEST_F(PutInRoomTest, ARefusedJoinLeavesNoSitDownForTheNextRoom) {
    application->PutInRoom("r1", Decimal::Parse("10"), "", "poker");
    // Here the request itself succeeds and the server's reply says no, which takes a different
    // path from a failed request.
    connection->GetJoinRoomResponse(R"({"result":false})");
    provider->EventManager()->SendRoomLoad();
    EXPECT_THAT(sitDowns, IsEmpty());
    // The handler waiting for a refusal must be gone too, or it would pile up with each room
    // entered.
    EXPECT_EQ(connection->JoinRoomRefused.Count(), 0u);
}

// Opening popups ---------------------------------------------------------------------------------

TEST_F(ApplicationFixture, EveryShownChipsEventLeavesTheList) {
    UseData data;
    // The two chips events are separated by another type and followed by one more, so that
    // removing them must neither skip an entry nor disturb the order of the rest.
    for (const char* type : {"chips_usd", "buddy_request", "chips_usd", "gift"}) {
        UserEvents event;
        event.type = type;
        event.amount = Decimal::Parse("2.50");
        data.events.push_back(event);
    }
    DirectoryHolder::Instance()->userData = data;
    PlayerHolder::Instance()->userState = UserState::StartScreen;
    // Registered by hand because the fixture does not call Init. The handler takes itself off
    // again, which the last check confirms.
    application->AllDataInitEvent.Add(application, &ApplicationManager::InitDataHandler);
    application->SendAllDataInitEvent();
    std::vector<std::string> left;
    for (const auto& event : DirectoryHolder::Instance()->userData->events)
        left.push_back(event.type);
    EXPECT_EQ(left, (std::vector<std::string>{"buddy_request", "gift"}));
    const auto lines = log.lines();
    // Counts the log lines to show that each chips event asked for its own popup, not one for
    // both.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Open popup with message NewChips") !=
                                       std::string::npos;
                            }),
              2);
    EXPECT_TRUE(application->AllDataInitEvent.Empty()) << "one run per registration";
}

// Sign-out ---------------------------------------------------------------------------------------

TEST_F(ApplicationFixture, SignOutWipesAllButThePokerTypeAndThePushToken) {
    engine::Prefs& prefs = engine::Prefs::Get();
    prefs.SetInt("LoginType", 1);
    prefs.SetString("pokerType", "omaha");
    prefs.SetString("FirebaseToken", "push-1");
    prefs.SetInt("timespam", 1700000000);
    prefs.SetInt("AutoreBuy", 1);
    engine::Secrets::Get().Write("FACEBOOK_TOKEN", "social-1");
    engine::Secrets::Get().Write("gameToken", "account-1");

    auto& button = world.CreateObject("SignOut").AddComponent<FacebookLogout>();
    button.Click();
    EXPECT_EQ(prefs.GetString("pokerType"), "omaha");
    EXPECT_EQ(prefs.GetString("FirebaseToken"), "push-1");
    // Not stored beforehand: the sign-out writes it when there is a push token to keep. Without a
    // token it stays absent, as a later test checks.
    EXPECT_EQ(prefs.GetInt("FirebaseInit"), 1);
    for (const char* gone : {"LoginType", "timespam", "AutoreBuy"})
        EXPECT_FALSE(prefs.HasKey(gone));
    EXPECT_FALSE(engine::Secrets::Get().Has("FACEBOOK_TOKEN"));
    EXPECT_FALSE(engine::Secrets::Get().Has("gameToken"));
    // The wipe is done when Click returns, but the scene change needs frames to complete.
    world.RunFrames(2);
    EXPECT_EQ(world.ActiveSceneName(), "StartGame");
}

// On a machine without its own id the device id lives in the credential store, and the guest's
// account is the device id's: both sign-outs keep it, and only it, among the credentials.
TEST_F(ApplicationFixture, SignOutKeepsTheStoredDeviceIdOfTheGuestAccount) {
    const std::string stored(engine::platform::DeviceId::kStoredName);
    // The two sign-outs are separate components, so both are run; the credentials are written
    // again each time because the first pass removes gameToken.
    for (const bool social : {true, false}) {
        SCOPED_TRACE(social ? "social sign-out" : "guest's sign-out for the social network");
        engine::Secrets::Get().Write(stored, "0123456789abcdef0123456789abcdef");
        engine::Secrets::Get().Write("gameToken", "account-1");
        auto fake = std::make_unique<engine::platform::FakeSocialNetwork>();
        // The guest's button needs a social network that reports itself ready.
        fake->initialised = true;
        engine::platform::Social::Set(std::move(fake));
        auto& object = world.CreateObject("SignOut");
        if (social) {
            object.AddComponent<FacebookLogout>().Click();
        } else {
            object.AddComponent<LoginWithFacebook>().Click();
        }
        // The network is held globally, so it is taken out before the next pass or test.
        engine::platform::Social::Set(nullptr);
        EXPECT_EQ(engine::Secrets::Get().Read(stored), "0123456789abcdef0123456789abcdef");
        EXPECT_FALSE(engine::Secrets::Get().Has("gameToken"));
    }
}

// The settings window's account button taps the social login on a hidden object of the window:
// the main scene still restarts, so the guest reaches the login screen instead of playing on
// with his settings wiped.
TEST_F(ApplicationFixture, ASignOutFromAHiddenControlStillRestartsTheMainScene) {
    engine::Prefs::Get().SetInt("LoginType", 2);
    auto social = std::make_unique<engine::platform::FakeSocialNetwork>();
    social->initialised = true;
    engine::platform::Social::Set(std::move(social));
    engine::GameObject& hidden = world.CreateObject("SocialLogin");
    LoginWithFacebook& login = hidden.AddComponent<LoginWithFacebook>();
    // Hidden only after the component is added, and Click is called directly, so the sign-out runs
    // on an inactive object.
    hidden.SetActive(false);
    login.Click();
    engine::platform::Social::Set(nullptr);
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LoginType"));
    world.RunFrames(2);
    EXPECT_EQ(world.ActiveSceneName(), "StartGame");
}

// Signing out must leave both groups invisible and deaf to input and switch the canvas manager's
// object off, or table controls would linger over the next screen.
TEST_F(ApplicationFixture, SignOutPutsTheTableCanvasesBackToTheirStart) {
    auto& canvases = world.CreateObject("RootCanvasManager").AddComponent<RootCanvasManager>();
    auto& chat = world.CreateObject("DealerChatGroup").AddComponent<engine::ui::CanvasGroup>();
    auto& bar = world.CreateObject("RoomButtonsGroup").AddComponent<engine::ui::CanvasGroup>();
    canvases.dealerChatGroup = &chat;
    canvases.roomButtonsGroup = &bar;
    world.CreateObject("SignOut").AddComponent<FacebookLogout>().Click();
    for (const engine::ui::CanvasGroup* group : {&chat, &bar}) {
        EXPECT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_FALSE(group->interactable);
    }
    EXPECT_FALSE(canvases.gameObject().activeSelf());
}

TEST_F(ApplicationFixture, SignOutWithoutAPushTokenLeavesItAbsent) {
    engine::Prefs::Get().SetInt("LoginType", 2);
    auto social = std::make_unique<engine::platform::FakeSocialNetwork>();
    social->initialised = true;  // a guest signs out to sign in with the social network
    engine::platform::Social::Set(std::move(social));
    world.CreateObject("SignOut").AddComponent<LoginWithFacebook>().Click();
    engine::platform::Social::Set(nullptr);
    // The token is kept only if there was one. Writing back an empty text would create the key and
    // make HasKey true.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("FirebaseToken"));
    EXPECT_FALSE(engine::Prefs::Get().HasKey("FirebaseInit"));
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LoginType"));
}

}  // namespace
}  // namespace apptest
