// The lobby channel's events through the envelope dispatch to the lobby's handler: what each
// event does to the lobby list, the winner popup, the application state and the joins.
#include <optional>
#include <string>
#include <vector>

#include "core/holders/PlayerHolder.h"
#include "engine/ui/BuiltinTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "lobby/CreateRoomWindow.h"
#include "lobby/LobbyHandler.h"
#include "lobby/LobbyScreen.h"
#include "net/ConstantData.h"
#include "net/PlayerChannelFixture.h"
#include "ui/PopupViewManager.h"

namespace {

using nettest::Calls;

// The lobby screen's tabs and list; a selected tab of none stands for tabs not built.
class FakeLobbyScreen final : public engine::Component, public LobbyScreen {
  public:
    // The call list is shared with the fixture's other fakes, so a test sees reloads and state
    // changes in the order they happened.
    explicit FakeLobbyScreen(Calls& calls) : calls_(calls) {}
    std::optional<Rooms> tab = Rooms::Public;
    std::optional<Rooms> SelectedTab() const override { return tab; }
    bool ReloadRoomList() override {
        calls_.push_back("Lobby.RefrashRoom");
        return true;
    }

  private:
    // A reference, so the list has to outlive this component.
    Calls& calls_;
};

// While one of these exists in the world, the create-room window counts as open and the handler
// can ask it for the typed password.
class FakeCreateRoomWindow final : public engine::Component, public CreateRoomWindow {
  public:
    std::string password;
    std::string Password() const override { return password; }
};

// The creator is the signed-in player. The record only says that there is a password, not what it
// is, so the join has to take the text from the window.
constexpr const char* kOwnRoom =
    R"({"roomInfo":{"roomId":"201","roomName":"Friends Only","creatorId":5001,)"
    R"("gameType":"QZ_POKER","password":true}})";
// It is the same kind of record with another creator, which is what keeps the player from joining
// it.
constexpr const char* kOthersRoom =
    R"({"roomInfo":{"roomId":"202","roomName":"Elsewhere","creatorId":7777,)"
    R"("gameType":"QZ_POKER","password":true}})";

// The place goes in without quotes, as a JSON number, while the other values are strings. A place
// that is text is a case of its own below.
std::string Winner(const char* roomId, int place) {
    return std::string(R"({"amount":"900","balance":"10900","playerId":"5001","name":"Guest",)") +
           R"("gameId":"g-1","roomId":")" + roomId + R"(","experience":"0","photo":"p.png",)" +
           R"("place":)" + std::to_string(place) + "}";
}

// The tests push events in through the channel, as the server would, and let the real LobbyHandler
// act on them. The effects are read from three sides: the call list written by the fakes, the
// popup manager's opened kinds and queued winners, and the join requests held by the fake HTTP
// client. Application state and room ids are set by hand before each event, because they decide
// what the handler does with it.
class LobbyChannelTest : public nettest::PlayerChannelFixture {
  protected:
    void SetUp() override {
        PlayerChannelFixture::SetUp();
        addresses.game = "https://game";
        world.DestroyImmediate(*lobby);  // the real handler takes the lobby events
        // The object is gone, so the fixture's pointer must not keep its old address.
        lobby = nullptr;
        handler = &world.CreateObject("LobbyHandler").AddComponent<LobbyHandler>();
        screen = &world.CreateObject("Lobby").AddComponent<FakeLobbyScreen>(calls);
        popupManager = &world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
        SignIn();
        PlayerHolder::Instance()->gameType = "poker";
        // This is the own table: winner events are matched against 401, and a join replaces it
        // with the new room's id.
        PlayerHolder::Instance()->roomInfo->roomId = "401";
    }
    void TearDown() override { PlayerChannelFixture::TearDown(); }

    // The window stays in the world until the caller destroys it, and so does its password.
    FakeCreateRoomWindow& OpenCreateRoomWindow(const std::string& password) {
        auto& window = world.CreateObject("CreateRoom").AddComponent<FakeCreateRoomWindow>();
        window.password = password;
        return window;
    }

    // The joins sent so far: "roomId password type".
    std::vector<std::string> Joins() const {
        std::vector<std::string> joins;
        for (const auto& sent : http.Sent()) {
            if (sent.request.url.find("join_room") == std::string::npos) continue;
            // A field that is not sent leaves its text empty, so a join without a password reads
            // "201  poker" with two spaces.
            std::string roomId, password;
            for (const auto& [name, value] : sent.request.form) {
                if (name == "roomId") roomId = value;
                if (name == "password") password = value;
            }
            // The type is the path segment just before /join_room: an address ending in
            // /poker/join_room gives "poker".
            const std::string type =
                sent.request.url.substr(0, sent.request.url.find("/join_room"));
            joins.push_back(roomId + " " + password + " " + type.substr(type.rfind('/') + 1));
        }
        return joins;
    }

    LobbyHandler* handler = nullptr;
    FakeLobbyScreen* screen = nullptr;
    PopupViewManager* popupManager = nullptr;

  private:
};

TEST_F(LobbyChannelTest, EachEventHasItsEffectInItsState) {
    struct Case {
        const char* what;
        ApplicationState state;
        std::optional<Rooms> tab;
        const char* eventType;
        std::string data;
        Calls calls;                      // the lobby list's reloads and the state changes
        std::vector<std::string> popups;  // kinds asked of the popup manager
    };
    // This local name hides the fixture's Lobby function, which is why the message below is built
    // with the fully qualified name.
    const auto Lobby = ApplicationState::Lobby;
    const auto Room = ApplicationState::Room;
    // In the lobby the selected tab decides: a removed room concerns the public list and a
    // finished Sit'n'Go the Sit'n'Go list. At a table the room id decides instead, so 401 shows
    // the popup and 402 does nothing, and only first place also changes the state. On the start
    // screen neither event has an effect.
    const Case cases[] = {
        {"a removed room reloads the public list",
         Lobby,
         Rooms::Public,
         "RoomRemovedEvent",
         "{}",
         {"Lobby.RefrashRoom"},
         {}},
        {"a removed room leaves the VIP list", Lobby, Rooms::Vip, "RoomRemovedEvent", "{}", {}, {}},
        {"a removed room before the tabs are built",
         Lobby,
         std::nullopt,
         "RoomRemovedEvent",
         "{}",
         {},
         {}},
        {"a removed room at a table", Room, Rooms::Public, "RoomRemovedEvent", "{}", {}, {}},
        {"a removed room on the start screen",
         ApplicationState::StartScreen,
         Rooms::Public,
         "RoomRemovedEvent",
         "{}",
         {},
         {}},
        {"a finished Sit'n'Go reloads the Sit'n'Go list",
         Lobby,
         Rooms::SitnGo,
         "SitNGoWinnerEvent",
         Winner("999", 1),
         {"Lobby.RefrashRoom"},
         {}},
        {"a finished Sit'n'Go leaves the public list",
         Lobby,
         Rooms::Public,
         "SitNGoWinnerEvent",
         Winner("999", 1),
         {},
         {}},
        {"a place of the own table shows the winner popup",
         Room,
         Rooms::SitnGo,
         "SitNGoWinnerEvent",
         Winner("401", 3),
         {},
         {"SNG_Winner"}},
        {"the own table's first place also ends the table's state",
         Room,
         Rooms::SitnGo,
         "SitNGoWinnerEvent",
         Winner("401", 1),
         {"App.SetStateOnly 5"},
         {"SNG_Winner"}},
        {"a place of another table",
         Room,
         Rooms::SitnGo,
         "SitNGoWinnerEvent",
         Winner("402", 1),
         {},
         {}},
        {"a place without a whole-number place",
         Room,
         Rooms::SitnGo,
         "SitNGoWinnerEvent",
         R"({"roomId":"401","place":"first"})",
         {},
         {}},
        {"a place on the start screen",
         ApplicationState::StartScreen,
         Rooms::SitnGo,
         "SitNGoWinnerEvent",
         Winner("401", 1),
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // State and tab are set anew for each case, since an event may itself change the state.
        application->state = c.state;
        screen->tab = c.tab;
        // The recorded calls, the opened kinds and the queued winners all outlive a case, so each
        // has to be emptied before the next event.
        calls.clear();
        popupManager->openedType.clear();
        PlayerHolder::Instance()->GetWinners().clear();
        stomp->LobbyMessage(nettest::PlayerChannelFixture::Lobby(c.eventType, c.data));
        Frame();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(popupManager->openedType, c.popups);
        // A winner is queued exactly when its popup is asked for, so the number of expected popups
        // is also the expected queue length.
        EXPECT_EQ(PlayerHolder::Instance()->WinnerCount(), static_cast<int>(c.popups.size()));
    }
}

TEST_F(LobbyChannelTest, TheOwnNewRoomIsJoinedWithThePasswordOfAWindowStillOpen) {
    application->state = ApplicationState::Lobby;
    struct Case {
        const char* what;
        const char* data;
        std::optional<std::string> window;  // the create-room window and its password
        std::vector<std::string> joins;
        std::string currentRoomId;
    };
    // Only a readable record with the player's own id as creator leads to a join. In the other
    // cases the player keeps room 401, even with a window open.
    const Case cases[] = {
        {"the own room, the window open", kOwnRoom, "letmein", {"201 letmein poker"}, "201"},
        {"the own room, the window closed", kOwnRoom, std::nullopt, {"201  poker"}, "201"},
        {"another player's room", kOthersRoom, "letmein", {}, "401"},
        {"no room", "{}", "letmein", {}, "401"},
        {"an empty room text", R"({"roomInfo":""})", "letmein", {}, "401"},
        {"a room that is no room record", R"({"roomInfo":[1,2]})", "letmein", {}, "401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A join in an earlier case has overwritten the room id and the kind of room, so both go
        // back to their starting values.
        PlayerHolder::Instance()->roomInfo->roomId = "401";
        application->currentRoom = CurrentRoom::Public;
        FakeCreateRoomWindow* window = c.window ? &OpenCreateRoomWindow(*c.window) : nullptr;
        // The client keeps the joins of earlier cases; they are counted here and cut from the
        // front of the list below.
        const std::size_t joinsBefore = Joins().size();
        stomp->LobbyMessage(nettest::PlayerChannelFixture::Lobby("RoomCreatedEvent", c.data));
        Frame();
        std::vector<std::string> joins = Joins();
        joins.erase(joins.begin(), joins.begin() + static_cast<long>(joinsBefore));
        EXPECT_EQ(joins, c.joins);
        EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, c.currentRoomId);
        // Joining the own room marks it as private, and without a join the mark stays public.
        EXPECT_EQ(application->currentRoom,
                  c.joins.empty() ? CurrentRoom::Public : CurrentRoom::Private);
        // A window left behind would still offer its password in the next case, where it is meant
        // to be closed.
        if (window) world.DestroyImmediate(window->gameObject());
    }
}

TEST_F(LobbyChannelTest, AOneToOneRoomIsJoinedWithoutPasswordOnceBackInTheLobby) {
    application->state = ApplicationState::Room;
    // This mark makes the new room a one-to-one room, so the handler holds the join back while the
    // player is at a table and leaves the password out.
    application->currentRoom = CurrentRoom::PvpAccept;
    // The open window shows that its password is ignored here, unlike for a room made through the
    // form.
    OpenCreateRoomWindow("not for this room");
    stomp->LobbyMessage(nettest::PlayerChannelFixture::Lobby("RoomCreatedEvent", kOwnRoom));
    world.RunFrames(5);
    EXPECT_TRUE(Joins().empty()) << "still at the previous table";
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, "401") << "the table still left";

    // Only the state changes, with no new event: the join that was held back goes out on the next
    // frame.
    application->state = ApplicationState::Lobby;
    Frame();
    EXPECT_EQ(Joins(), std::vector<std::string>{"201  poker"});
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, "201");
    // The mark stays as it was, where an ordinary own room would turn it to Private.
    EXPECT_EQ(application->currentRoom, CurrentRoom::PvpAccept);
    // Further frames in the lobby show that the held join is used up and not sent again.
    world.RunFrames(3);
    EXPECT_EQ(Joins().size(), 1u) << "one join";
}

// A challenger who was at no table is off it already; one whose table is never left gives the
// room up instead of joining it whenever he next comes to the lobby.
TEST_F(LobbyChannelTest, AOneToOneRoomIsJoinedAtOnceOffATableAndNotAfterItsWait) {
    // The start screen is not a table, so there is nothing to wait for and one frame is enough.
    application->state = ApplicationState::StartScreen;
    application->currentRoom = CurrentRoom::PvpAccept;
    stomp->LobbyMessage(nettest::PlayerChannelFixture::Lobby("RoomCreatedEvent", kOwnRoom));
    Frame();
    EXPECT_EQ(Joins(), std::vector<std::string>{"201  poker"});

    // The second half starts at a table again and keeps the one-to-one mark, so this event has to
    // wait.
    application->state = ApplicationState::Room;
    PlayerHolder::Instance()->roomInfo->roomId = "401";
    stomp->LobbyMessage(nettest::PlayerChannelFixture::Lobby("RoomCreatedEvent", kOwnRoom));
    // This lets the wait run out while the player is still at the table; the room is then given
    // up.
    Frame(21);
    Frame();
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, "401") << "the table not left";
    application->state = ApplicationState::Lobby;
    world.RunFrames(3);
    // The one join is that of the first half.
    EXPECT_EQ(Joins().size(), 1u) << "not joined after the wait";
}

TEST_F(LobbyChannelTest, ASpinNGoStartingAtTheOwnTableShowsThePrizeSpinner) {
    // The layout names its component by type, so the types have to be registered before it is
    // parsed and built.
    engine::ui::RegisterBuiltinTypes();
    std::string error;
    // The spinner carries a SpriteRenderer so that each copy shown can be counted by that
    // component.
    auto layout = engine::ui::LayoutDocument::Parse(
        R"({"name": "Spinner", "components": [{"type": "SpriteRenderer"}]})", "spinner", error);
    ASSERT_TRUE(layout) << error;
    engine::GameObject* spinner = engine::ui::Instantiate(world, layout);
    ASSERT_NE(spinner, nullptr);
    // The object serves as a template: it stays inactive itself, and showing the spinner adds
    // another one to the world.
    spinner->SetActive(false);
    popupManager->spinner = spinner;
    application->state = ApplicationState::Room;
    // The flags have to match exactly: "sng:random" with a trailing space shows no spinner, just
    // like the static kind or no flags.
    const std::pair<const char*, int> cases[] = {
        {"sng:random", 1}, {"sng:static", 0}, {"sng:random ", 0}, {"", 0}};
    for (const auto& [flags, shown] : cases) {
        PlayerHolder::Instance()->roomInfo->flags = flags;
        // A spinner from an earlier case may still be there, so only the increase is checked.
        const std::size_t before = world.FindObjectsOfType<engine::ui::SpriteRenderer>().size();
        calls.clear();
        stomp->LobbyMessage(nettest::PlayerChannelFixture::Lobby(
            "SitNGoStartedEvent",
            R"({"roomId":"401","prizeFundEntries":[20,30,50,100],"prizeFund":50})"));
        EXPECT_EQ(world.FindObjectsOfType<engine::ui::SpriteRenderer>().size(),
                  before + static_cast<std::size_t>(shown))
            << flags;
        // The notice goes in all four cases, whether or not a spinner is shown.
        EXPECT_EQ(calls, Calls{"Popups.RemoveSitnGoMessage"}) << "the waiting notice goes";
    }
}

TEST_F(LobbyChannelTest, AWinnerDuringAShowdownWaitsFiveSecondsAndTheQueueHasALimit) {
    application->state = ApplicationState::Room;
    // The round decides whether a result is held back, so it has to be set before the event
    // arrives.
    PlayerHolder::Instance()->gameInfo->round = "SHOWDOWN";
    stomp->LobbyMessage(
        nettest::PlayerChannelFixture::Lobby("SitNGoWinnerEvent", Winner("401", 2)));
    Frame();
    EXPECT_TRUE(popupManager->openedType.empty());
    // After 4.9 seconds the popup is still held back; another 0.2 brings the total to 5.1, past
    // the five seconds.
    world.RunFrame(4.9);
    EXPECT_TRUE(popupManager->openedType.empty());
    world.RunFrame(0.2);
    EXPECT_EQ(popupManager->openedType, std::vector<std::string>{"SNG_Winner"});

    PlayerHolder::Instance()->gameInfo->round = "RIVER";
    // Two results more than the limit arrive with no frame between them, so the queue fills up and
    // the surplus is dropped with a log line.
    for (int place = 1; place <= PopupViewManager::kMaxQueuedSitNGoWinners + 2; ++place) {
        // The first place ends the table's state, and the results after it would then no longer be
        // taken as results at a table.
        application->state = ApplicationState::Room;
        stomp->LobbyMessage(
            nettest::PlayerChannelFixture::Lobby("SitNGoWinnerEvent", Winner("401", place)));
    }
    EXPECT_EQ(PlayerHolder::Instance()->WinnerCount(), PopupViewManager::kMaxQueuedSitNGoWinners);
    EXPECT_TRUE(Logged("results wait already"));
}

}  // namespace
