// The envelope dispatch: which link of which chain takes each event, the batch rules of room
// frames, holding room frames until the table is ready, and the logout link's target check.
#include <algorithm>

#include "PlayerChannelFixture.h"
#include "core/SceneMarkers.h"
#include "net/ConstantData.h"
#include "net/RoomFrameGate.h"

namespace {

using nettest::Calls;
using nettest::PlayerChannelFixture;

// A "RoomEvent" frame of that channel with these events and that index.
std::string RoomFrame(const std::string& target, const std::string& events, int index = 0) {
    // The events are pasted in as they are, so the caller joins several with commas. An index of
    // 0, the default, counts as no index: such frames are applied however often they come, as
    // AFrameWhoseIndexWasAppliedAlreadyIsDropped shows.
    return R"({"target":")" + target + R"(","eventType":"RoomEvent","index":)" +
           std::to_string(index) + R"(,"data":{"events":[)" + events + "]}}";
}

// Feeds frame texts to the handler's lobby, player and room entries for a signed-in player, whose
// own channel is player_tok. The fakes behind the chains write each call they get into one list,
// so a test compares what was called, with which arguments and in which order. An empty list means
// the frame was dropped or its link had nothing to pass on.
class EnvelopeDispatchTest : public PlayerChannelFixture {
  protected:
    void SetUp() override {
        PlayerChannelFixture::SetUp();
        SignIn();
    }

    // Counts lines where Logged just tells whether there is one, for tests that need exactly one
    // line or none.
    int LinesWith(const std::string& text) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
};

// A frame can reach its link and still cause no call: a restart does not open the popup that a
// shutdown opens, and a jackpot whose winnerId is a number instead of text is not shown.
TEST_F(EnvelopeDispatchTest, TheLobbyChainHandsEachEventToItsHandler) {
    application->state = ApplicationState::Room;  // the jackpot is shown only at a table
    struct Case {
        const char* eventType;
        const char* data;
        Calls expected;
    };
    const Case cases[] = {
        {"ServerEvent", R"({"type":"shutdown"})", {"Popups.ServerReload"}},
        {"ServerEvent", R"({"type":"restart"})", {}},
        {"RoomRemovedEvent", "{}", {"Lobby.RoomRemoved"}},
        {"RoomCreatedEvent", R"({"roomInfo":{}})", {"Lobby.CreateRoomHandler"}},
        {"SitNGoStartedEvent", "{}", {"Lobby.SitNGoStarted", "Popups.RemoveSitnGoMessage"}},
        {"SitNGoWinnerEvent", "{}", {"Lobby.SitNGoWinner"}},
        {"JackpotEvent",
         R"({"winnerId":"5001","amount":"25000"})",
         {"Popups.CheckWinCards 5001|25000"}},
        {"JackpotEvent", R"({"winnerId":5002,"amount":"25000"})", {}},
        {"NoSuchEvent", "{}", {}},
    };
    for (const Case& c : cases) {
        // The handler stays the same for all rows, so the calls of the row before have to go
        // first.
        calls.clear();
        stomp->LobbyMessage(Lobby(c.eventType, c.data));
        EXPECT_EQ(calls, c.expected) << c.eventType << " " << c.data;
    }
}

// The counts show the order of the links. Server and announcement events are taken before the
// start link and the start event by it, so they give no line. The winner, the jackpot and an
// unknown event pass it, and each leaves one.
TEST_F(EnvelopeDispatchTest, LobbyEventsPastTheSitNGoStartLinkLeaveOneGameNotStartedLine) {
    struct Case {
        const char* eventType;
        int lines;
    };
    const Case cases[] = {{"ServerEvent", 0},        {"AnnouncementEvent", 0},
                          {"SitNGoStartedEvent", 0}, {"SitNGoWinnerEvent", 1},
                          {"JackpotEvent", 1},       {"NoSuchEvent", 1}};
    for (const Case& c : cases) {
        logLines.clear();
        stomp->LobbyMessage(Lobby(c.eventType));
        EXPECT_EQ(LinesWith("GameNotStarted"), c.lines) << c.eventType;
    }
}

TEST_F(EnvelopeDispatchTest, AnAnnouncementReachesTheBus) {
    std::vector<std::string> announced;
    provider->EventManager()->OnAnnouncement.Add(
        [&](const std::string& text) { announced.push_back(text); });
    stomp->LobbyMessage(Lobby("AnnouncementEvent", R"({"message":"Tournament at 8"})"));
    // An announcement without a message raises nothing, so the list below has one entry and not an
    // empty second one.
    stomp->LobbyMessage(Lobby("AnnouncementEvent", "{}"));
    EXPECT_EQ(announced, std::vector<std::string>{"Tournament at 8"});
}

// Ids and codes may come as text or as a number: "13" and 7 both reach the error popup. A leave
// without a room id calls nothing.
TEST_F(EnvelopeDispatchTest, ThePlayerChainHandsEachEventToItsHandler) {
    // The achievement event carries an id and a bonus; the picture, name and description in the
    // popup are looked up here. Id 4 is not in the list, so its event shows nothing.
    Achievements::Achievement first;
    first.id = 3;
    first.name = "First win";
    first.description = "Win a hand";
    first.pic = "first-win.png";
    DirectoryHolder::Instance()->achievements->achievements.push_back(first);
    struct Case {
        const char* eventType;
        const char* data;
        Calls expected;
    };
    const Case cases[] = {
        {"AchievementEvent",
         R"({"playerId":5001,"achievementId":"3","bonus":"500"})",
         {"Popups.NewAchievement first-win.png|500|First win|Win a hand"}},
        {"AchievementEvent", R"({"playerId":5001,"achievementId":4,"bonus":"500"})", {}},
        {"BestFiveCardsEvent", "{}", {}},
        {"ChatBlockedEvent", "{}", {}},
        {"JoinRoomEvent",
         R"({"gameInfo":{},"roomInfo":{"roomId":"r-1"}})",
         {"App.SetApplicationState 6"}},
        {"WaitingListEvent", "{}", {}},
        {"XPEvent", R"({"level":"2","xp":30})", {}},
        {"XPEvent", R"({"level":"two","xp":30})", {}},
        {"NotificationEvent", R"({"type":"gift_accepted","details":{"gift":{}}})", {}},
        {"ErrorEvent", R"({"cause":"seat","code":"13"})", {"Popups.PlayerError 13"}},
        {"ErrorEvent", R"({"code":7})", {"Popups.PlayerError 7"}},
        {"LeaveRoomEvent", R"({"playerId":"42","roomId":"r-1"})", {"Room.SetLeaveRoom r-1 42"}},
        {"LeaveRoomEvent", R"({"playerId":42})", {}},
        {"NoSuchEvent", "{}", {}},
    };
    PlayerHolder::Instance()->roomInfo->roomId = "r-1";  // the leave names the own room
    for (const Case& c : cases) {
        calls.clear();
        // Set back for each row because a join moves the player to the table, and a join that
        // arrives at the table is ignored.
        application->state = ApplicationState::Lobby;
        stomp->PlayerMessage(Player(c.eventType, c.data));
        EXPECT_EQ(calls, c.expected) << c.eventType << " " << c.data;
    }
    // The second XPEvent has "two" as its level, which must not disturb the 2 set by the first.
    EXPECT_EQ(PlayerHolder::Instance()->userInfo()->level, 2);
    EXPECT_EQ(PlayerHolder::Instance()->userInfo()->xp, 80);
}

TEST_F(EnvelopeDispatchTest, TheConnectedEventEntersTheLobbyWithTheGameToken) {
    stomp->PlayerMessage(Player("ConnectedEvent", "{}"));
    const auto& sent = http.Last();
    EXPECT_EQ(sent.request.url, addresses.game + "/lobby/enter");
    // This is the game server's token, not the account token that the account requests carry.
    EXPECT_EQ(sent.request.form, (engine::HttpFields{{"authToken", "tok"}}));
}

// Three logouts in turn: one for another player, one for this player while the marker exists, and
// one for this player without it. The last is the one that closes the channel and shows the popup.
TEST_F(EnvelopeDispatchTest, OnlyTheOwnLogoutOutsideAServerSwitchClosesTheChannel) {
    socket->InitSocketManager("tok");
    // The channel has to be open at the start, or HasConnection could not show that the first two
    // logouts left it alone.
    webSocket.Open();
    Frame();
    stomp->PlayerMessage(Player("LogoutEvent", "{}", "player_other"));
    EXPECT_TRUE(socket->HasConnection());
    // While an object with this component is in the world, the own logout counts as part of a
    // server switch.
    auto& marker = world.CreateObject("FakeReset").AddComponent<FakeReset>();
    stomp->PlayerMessage(Player("LogoutEvent", "{}"));
    EXPECT_TRUE(socket->HasConnection());
    EXPECT_TRUE(calls.empty());
    // Removed at once and not at the end of a frame, so the marker is gone when the next message
    // is handled.
    world.DestroyImmediate(marker.gameObject());
    stomp->PlayerMessage(Player("LogoutEvent", "{}"));
    EXPECT_FALSE(socket->HasConnection());
    EXPECT_EQ(calls, Calls{"Popups.LogOut"});
    // The frame of the other player's channel never reaches the chain.
    EXPECT_EQ(LinesWith("logout event"), 2);
}

// With an empty token the own channel's name would shrink to "player_", and a frame with just that
// target would match it. An empty token must therefore match nothing.
TEST_F(EnvelopeDispatchTest, ALogoutNeverMatchesWithoutAGameToken) {
    DirectoryHolder::Instance()->pokerUser->authToken.clear();
    stomp->PlayerMessage(Player("LogoutEvent", "{}", "player_"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EnvelopeDispatchTest, FramesBeforeTheChainsAreBuiltAndFramesThatAreNoEnvelopeAreDropped) {
    // A list of its own, so calls from this second handler cannot mix with those of the fixture's
    // handler.
    Calls own;
    nettest::RecordingPlayerPopups popups(own);
    auto& unbuilt = world.CreateObject("Unbuilt").AddComponent<StompMessageHandler>(popups);
    unbuilt.LobbyMessage(Lobby("ServerEvent", R"({"type":"shutdown"})"));
    EXPECT_TRUE(own.empty());
    EXPECT_TRUE(Logged("chains not built yet"));
    // The world outlives this test's local popups, so the handler that was given them is destroyed
    // while they still exist.
    world.DestroyImmediate(unbuilt.gameObject());
    // An empty text, an array, a cut-off object and an envelope whose event type is a number. All
    // three entries must drop each of them without a call.
    for (const char* text : {"", "[]", "{", R"({"eventType":5})"}) {
        stomp->LobbyMessage(text);
        stomp->PlayerMessage(text);
        stomp->RoomMessage(text);
    }
    EXPECT_TRUE(calls.empty());
}

// ---- room frames ------------------------------------------------------------------------------

class RoomDispatchTest : public EnvelopeDispatchTest {
  protected:
    void SetUp() override {
        EnvelopeDispatchTest::SetUp();
        // Room frames are dropped in any other state, so the tests below would see no calls
        // without this.
        application->state = ApplicationState::Room;
        PlayerHolder::Instance()->roomInfo->roomId = "1";  // the room of Batch's target
        table = &AddTable();
        // With a ready table and nothing held, a frame is applied inside RoomMessage itself. Tests
        // about holding set this to false first.
        table->roomIsInit = true;
    }
    // Points at the table SetUp adds, so that a test can change whether it is ready.
    nettest::FakeTable* table = nullptr;
};

// One event per frame, so each row shows its own link. The leave row names room 1 because an event
// that names another room would cost the whole frame.
TEST_F(RoomDispatchTest, TheRoomChainHandsEachEventToItsHandler) {
    struct Case {
        const char* eventType;
        const char* data;
        Calls expected;
    };
    const Case cases[] = {
        {"ChatMessageEvent", "{}", {"Room.GetChatMessage"}},
        {"JoinRoomEvent", "{}", {"Room.SetJoinRoomEvent"}},
        {"LeaveRoomEvent", R"({"roomId":"1","playerId":"7"})", {"Room.SetLeaveRoom 1 7"}},
        {"SitInEvent", "{}", {"Room.SetInEvent"}},
        {"StopPlayingEvent", "{}", {"Room.SetStopPlayingEvent"}},
        {"WaitingListUpdateEvent", "{}", {"Room.InitWaitList"}},
        {"AllInEvent", "{}", {"Room.SetAllInEvent"}},
        {"RaiseEvent", "{}", {"Room.SetRaiseEvent"}},
        {"BetEvent", "{}", {"Room.SetBetEvent"}},
        {"BlindEvent", "{}", {"Room.SetBlindEvent"}},
        {"CallEvent", "{}", {"Room.SetCallEvent"}},
        {"CheckEvent", "{}", {"Room.SetCheckEvent"}},
        {"FoldEvent", "{}", {"Room.SetFoldEvent"}},
        {"DealEvent", "{}", {"Room.SetDealEvent"}},
        {"RoundEvent", "{}", {"Room.SetRoundEvent"}},
        {"NextPlayerEvent", "{}", {"Room.SetNextPlayerEvent"}},
        {"ShowHandEvent", "{}", {"Room.SetShowHandEvent"}},
        {"CommunityCardsEvent", "{}", {"Room.SetCommunityCardsEvent"}},
        {"WinnerEvent", "{}", {"Room.SetWinnerEvent"}},
        {"BuyInEvent", "{}", {"Room.BuyInEvent"}},
        {"FlashEvent", "{}", {}},
        {"NoSuchEvent", "{}", {}},
        // A payload that gives no record drops that event alone.
        {"RaiseEvent", "null", {}},
        {"BuyInEvent", "null", {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        stomp->RoomMessage(Batch(Event(c.eventType, c.data)));
        EXPECT_EQ(calls, c.expected) << c.eventType << " " << c.data;
    }
}

// Traced by player: 7 sits out now and gives message 15, 8 sits out next round and gives 13, 9 has
// the status "player" and gives nothing. Player 10 sits in, which is a state update and no
// message, 11 gives 14 for a sit-back with "sitout_now", and 12 gives 13 from a buy-in.
TEST_F(RoomDispatchTest, SitOutSitBackAndBuyInStatusesBecomeSeatMessages) {
    std::vector<std::string> messages;
    provider->EventManager()->OnMessage.Add([&](const EventManager&, const MessageData& m) {
        // The message is recorded as its enum number, so a reordered enum changes the expected
        // texts below.
        messages.push_back(std::to_string(static_cast<int>(m.message)) + " " +
                           std::to_string(m.userId));
    });
    std::vector<std::string> updates;
    provider->EventManager()->OnUserUpdateEvent.Add([&](const std::string& id, PlayerState s) {
        updates.push_back(id + " " + std::to_string(static_cast<int>(s)));
    });
    stomp->RoomMessage(
        Batch(Event("SitOutEvent", R"({"status":"sitout_now","playerId":7})") + "," +
              Event("SitOutEvent", R"({"status":"sitout_next_round","playerId":8})") + "," +
              Event("SitOutEvent", R"({"status":"player","playerId":9})") + "," +
              Event("SitBackEvent", R"({"status":"sitin","playerId":10})") + "," +
              Event("SitBackEvent", R"({"status":"sitout_now","playerId":11})") + "," +
              Event("BuyInEvent", R"({"status":"sitout_next_round","playerId":12})")));
    EXPECT_EQ(messages, (std::vector<std::string>{"15 7", "13 8", "14 11", "13 12"}));
    EXPECT_EQ(
        updates,
        (std::vector<std::string>{"10 " + std::to_string(static_cast<int>(PlayerState::SitIn))}));
    // The buy-in does both: it raises the seat message and also reaches the table. The sit-out and
    // sit-back events do not call the table.
    EXPECT_EQ(calls, Calls{"Room.BuyInEvent"});
    EXPECT_TRUE(Logged("        SitOutEvent  {"));
    EXPECT_TRUE(Logged("        BuyInEvent  {"));
}

// A payload of the wrong type is treated more strictly than a null one: null costs just its own
// event, while a type error also ends the batch. Events before the bad one stay applied.
TEST_F(RoomDispatchTest, ABatchIsAppliedInListOrderAndStopsAtAPayloadOfTheWrongType) {
    stomp->RoomMessage(Batch(""));
    EXPECT_TRUE(calls.empty());
    stomp->RoomMessage(
        Batch(Event("DealEvent") + "," + Event("BlindEvent") + "," + Event("NextPlayerEvent")));
    EXPECT_EQ(calls, (Calls{"Room.SetDealEvent", "Room.SetBlindEvent", "Room.SetNextPlayerEvent"}));
    calls.clear();
    // The raise is applied, "seven" cannot be read as a player id, and the fold behind it is lost
    // although it is well formed.
    stomp->RoomMessage(Batch(Event("RaiseEvent", R"({"playerId":7})") + "," +
                             Event("CallEvent", R"({"playerId":"seven"})") + "," +
                             Event("FoldEvent", R"({"playerId":8})")));
    EXPECT_EQ(calls, Calls{"Room.SetRaiseEvent"});
    EXPECT_TRUE(Logged("the rest of the batch is dropped"));
}

// The table is ready here, so the state alone must be enough to refuse both batches and inbox
// frames.
TEST_F(RoomDispatchTest, RoomFramesOutsideTheRoomStateAreDroppedEvenWithTheTableReady) {
    application->state = ApplicationState::Lobby;
    stomp->RoomMessage(Batch(Event("DealEvent")));
    stomp->RoomMessage(R"({"target":"room_1","eventType":"InboxEvent","data":{"playerId":7}})");
    EXPECT_TRUE(calls.empty());
}

// The gift's value is a JSON text inside the JSON frame, so it has to be parsed a second time to
// get at the picture. The player id comes as the text "7".
TEST_F(RoomDispatchTest, AnInboxFrameHandsTheGiftToTheTable) {
    stomp->RoomMessage(
        R"({"target":"room_1","eventType":"InboxEvent","data":{"playerId":"7","gameId":"g",)"
        R"("value":"{\"type\":\"gift\",\"gift\":{\"id\":3,\"pic\":\"rose\",\"w\":60},)"
        R"(\"sender\":{\"id\":\"8\",\"name\":\"Ann\"}}"}})");
    // A room frame that is neither a batch nor an inbox message adds no call.
    stomp->RoomMessage(R"({"target":"room_1","eventType":"OtherEvent","data":{}})");
    EXPECT_EQ(calls, Calls{"Room.SetInboxEvent 7 rose"});
}

// Order matters more than speed here: as long as one frame is held, later ones queue behind it,
// even if the table has become ready in the meantime.
TEST_F(RoomDispatchTest, AFrameHeldForTheTableKeepsLaterFramesBehindIt) {
    table->roomIsInit = false;
    stomp->RoomMessage(Batch(Event("DealEvent")));
    EXPECT_EQ(stomp->HeldRoomFrames(), 1u);
    Frame();  // the end-of-frame test finds the table not ready
    table->roomIsInit = true;
    stomp->RoomMessage(Batch(Event("BlindEvent")));  // the table is ready, but a frame is held
    // Applying the blind right away would put it before the deal that is still waiting.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(stomp->HeldRoomFrames(), 2u);
    Frame();  // this frame's end finds the table ready
    EXPECT_TRUE(calls.empty());
    // Arrives after the table was found ready but before the held frames were applied, and must
    // still line up as the third.
    stomp->RoomMessage(Batch(Event("NextPlayerEvent")));
    Frame();  // applied at the end of the frame after
    EXPECT_EQ(calls, (Calls{"Room.SetDealEvent", "Room.SetBlindEvent", "Room.SetNextPlayerEvent"}));
    EXPECT_EQ(stomp->HeldRoomFrames(), 0u);
    calls.clear();
    stomp->RoomMessage(Batch(Event("FoldEvent")));  // nothing held: at once
    EXPECT_EQ(calls, Calls{"Room.SetFoldEvent"});
}

// The link's line quotes the payload from the frame's text: a held frame keeps its own copy of
// that text, as the channel's goes once the frame is handed over.
TEST_F(RoomDispatchTest, TheLinkLineQuotesThePayloadAlsoFromAHeldFrame) {
    // The uneven spacing and the 2.50 would not survive parsing and writing out again, so finding
    // this exact text proves that the line quotes the frame.
    const std::string raise = R"({"playerId":7, "amount": 2.50})";
    const std::string held = R"("{\"playerId\":8}")";  // a string holding the payload's JSON
    // The first pass applies the frame at once, the second holds it; the log lines must be the
    // same.
    for (const bool tableReady : {true, false}) {
        logLines.clear();
        table->roomIsInit = tableReady;
        stomp->RoomMessage(Batch(Event("RaiseEvent", raise) + "," + Event("FoldEvent", held) + "," +
                                 Event("FlashEvent", "null")));
        table->roomIsInit = true;
        // The first of the two frames ends with the table found ready, the second applies what was
        // held. The pass that held nothing is not affected.
        Frame();
        Frame();
        EXPECT_TRUE(Logged("        RaiseEvent  " + raise)) << tableReady;
        EXPECT_TRUE(Logged(R"(        FoldEvent  {"playerId":8})")) << tableReady;
        // Compared as a whole line, since a search would also match a line with something after
        // the two spaces. A null payload is quoted as nothing.
        EXPECT_TRUE(std::find(logLines.begin(), logLines.end(), "        FlashEvent  ") !=
                    logLines.end())
            << tableReady;
    }
    // The list is not cleared between the passes, so the raise and the fold appear once for each.
    EXPECT_EQ(calls, (Calls{"Room.SetRaiseEvent", "Room.SetFoldEvent", "Room.SetRaiseEvent",
                            "Room.SetFoldEvent"}));
}

// The end-of-frame test looks at the player's state as well as the table, and gives the held
// frames up once the state is no longer Room.
TEST_F(RoomDispatchTest, HeldFramesAreDroppedWhenThePlayerLeavesTheRoomBeforeTheTableIsReady) {
    table->roomIsInit = false;
    stomp->RoomMessage(Batch(Event("DealEvent")));
    stomp->RoomMessage(Batch(Event("BlindEvent")));
    application->state = ApplicationState::Lobby;
    Frame();
    EXPECT_EQ(stomp->HeldRoomFrames(), 0u);
    // Coming back to a ready table must not revive them. Three frames are more than the two a
    // release needs.
    application->state = ApplicationState::Room;
    table->roomIsInit = true;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("2 room frames dropped"));
}

// Once frames are lost, the table's picture is incomplete, and applying later ones would build on
// the gap. The handler therefore refuses room frames until a new hand or a new snapshot gives it a
// fresh start.
TEST_F(RoomDispatchTest, HeldFramesPastTheirLimitAreDroppedAndSoAreTheRoomsFramesUntilANewHand) {
    // After the lost frames, the room's frames are applied again from the first of these on.
    const std::string join = R"({"gameInfo":{"round":"FLOP"},"roomInfo":{"roomId":"1"}})";
    struct Case {
        const char* what;
        std::string resume;  // a room frame, or a player frame when it starts with "player:"
        Calls applied;
    };
    // In the two batch rows the event before the restart point is skipped: the check before
    // START_GAME and the fold before the deal are missing from the expected calls.
    const Case cases[] = {
        {"a new hand's round, with the rest of its batch",
         Batch(Event("CheckEvent") + "," + Event("RoundEvent", R"({"round":"START_GAME"})") + "," +
               Event("DealEvent") + "," + Event("BlindEvent")),
         {"Room.SetRoundEvent", "Room.SetDealEvent", "Room.SetBlindEvent"}},
        {"a new hand's deal", Batch(Event("FoldEvent") + "," + Event("DealEvent")),
         {"Room.SetDealEvent"}},
        {"a new snapshot of the table from a login", "player:LoginEvent", {}},
        {"a new snapshot of the table from a join", "player:JoinRoomEvent", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        // The row before left the table ready, and frames are held just while it is not.
        table->roomIsInit = false;
        for (std::size_t i = 0; i < StompMessageHandler::kMaxHeldRoomFrames; ++i)
            stomp->RoomMessage(Batch(Event("CheckEvent")));
        EXPECT_EQ(stomp->HeldRoomFrames(), StompMessageHandler::kMaxHeldRoomFrames);
        // The frame one past the limit empties the queue and is not held itself, so the count
        // falls from 64 to 0 and not to 1.
        stomp->RoomMessage(Batch(Event("CheckEvent")));
        EXPECT_EQ(stomp->HeldRoomFrames(), 0u);
        EXPECT_TRUE(Logged("more than 64 room frames held: 64 room frames dropped"));
        // Held anew while the table is built, and once it is ready: these build on what was lost.
        stomp->RoomMessage(Batch(Event("BetEvent") + "," + Event("NextPlayerEvent")));
        table->roomIsInit = true;
        Frame();
        Frame();
        // A round event alone does not end the wait: FLOP is the middle of a hand, unlike the
        // START_GAME in the first row.
        stomp->RoomMessage(Batch(Event("FoldEvent") + "," +
                                 Event("RoundEvent", R"({"round":"FLOP"})")));
        stomp->RoomMessage(R"({"target":"room_1","eventType":"InboxEvent","data":{"playerId":7}})");
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(Logged("RoomEvent frame dropped: the table waits for a new hand"));
        EXPECT_TRUE(Logged("InboxEvent frame dropped: the table waits for a new hand"));

        if (c.resume == "player:LoginEvent") {
            stomp->PlayerMessage(Player("LoginEvent", R"({"userInfo":{"id":5001}})"));
            calls.clear();  // the screen it loads
        } else if (c.resume == "player:JoinRoomEvent") {
            // At the table a join would be ignored and so would bring no new snapshot; the player
            // has to be elsewhere when it comes.
            application->state = ApplicationState::Lobby;
            stomp->PlayerMessage(Player("JoinRoomEvent", join));
            // The join must have put the player back in the room, as otherwise the fold below
            // would be refused for the state and the test would blame the wrong thing.
            ASSERT_EQ(application->state, ApplicationState::Room);
            calls.clear();
        } else {
            stomp->RoomMessage(c.resume);
        }
        EXPECT_EQ(calls, c.applied);
        calls.clear();
        // An ordinary event that starts nothing new: that it is applied shows the wait is really
        // over.
        stomp->RoomMessage(Batch(Event("FoldEvent")));
        EXPECT_EQ(calls, Calls{"Room.SetFoldEvent"});
        calls.clear();
    }
}

// A new snapshot of the table already holds what the frames held before it tell; a frame of
// another room takes no place among the held ones.
TEST_F(RoomDispatchTest, ALoginWhileFramesAreHeldDropsThemAndAnotherRoomsFrameIsNotHeld) {
    table->roomIsInit = false;
    stomp->RoomMessage(Batch(Event("BetEvent")));
    // Refused on arrival and not when the held frames are applied, so the count stays at 1.
    stomp->RoomMessage(RoomFrame("room_2", Event("FoldEvent")));
    EXPECT_EQ(stomp->HeldRoomFrames(), 1u);
    EXPECT_TRUE(Logged("is not the channel room_1"));
    stomp->PlayerMessage(Player("LoginEvent", R"({"userInfo":{"id":5001}})"));
    EXPECT_EQ(stomp->HeldRoomFrames(), 0u);
    EXPECT_TRUE(Logged("a new snapshot of the table: 1 room frames dropped"));
    calls.clear();
    // The table is still not ready after the login, so this frame is held anew. It is the one call
    // expected, which shows that the bet from before the login is gone.
    stomp->RoomMessage(Batch(Event("CheckEvent")));
    table->roomIsInit = true;
    Frame();
    Frame();
    EXPECT_EQ(calls, Calls{"Room.SetCheckEvent"});
}

// The state is checked before a frame is put aside; otherwise frames from the lobby would wait for
// a table the player is not at.
TEST_F(RoomDispatchTest, ARoomFrameOutsideTheRoomIsNotHeld) {
    table->roomIsInit = false;
    application->state = ApplicationState::Lobby;
    stomp->RoomMessage(Batch(Event("DealEvent")));
    EXPECT_EQ(stomp->HeldRoomFrames(), 0u);
}

}  // namespace

namespace {

// The queue belongs to the handler and not to the task that empties it. The deal stays held while
// no task runs, and the next room frame starts one again.
TEST_F(RoomDispatchTest, HeldFramesOutliveAHoldThatEndedWithItsObjectsDeactivation) {
    table->roomIsInit = false;
    stomp->RoomMessage(Batch(Event("DealEvent")));
    stomp->gameObject().SetActive(false);  // ends the hold task
    Frame();
    stomp->gameObject().SetActive(true);
    // Starts the hold again and must queue behind the deal, not replace it.
    stomp->RoomMessage(Batch(Event("BlindEvent")));
    table->roomIsInit = true;
    Frame();
    Frame();
    EXPECT_EQ(calls, (Calls{"Room.SetDealEvent", "Room.SetBlindEvent"}));
}

}  // namespace

// ---- frames of the own channels only ---------------------------------------------------------

namespace {

// The channel's name has to match as a whole: room_10 starts with room_1 and xroom_1 ends with it,
// and both are refused. Events are checked as well, since a frame of the right channel may still
// name another room.
TEST_F(RoomDispatchTest, AFrameOfAnotherRoomOrWithAnEventOfAnotherRoomIsDroppedWhole) {
    const std::string deal = Event("DealEvent", R"({"roomId":"999","players":[]})");
    const std::string bet = Event("BetEvent", R"({"roomId":"999","playerId":7,"amount":300})");
    const std::string chat = Event("ChatMessageEvent", R"({"roomId":"999","message":"hi"})");
    const std::string leave = Event("LeaveRoomEvent", R"({"roomId":"999","playerId":5001})");
    // Valid for room 1, so when it is not applied, the frame around it is the reason. Put before
    // the foreign bet, it shows that the whole batch is checked before its first event is applied.
    const std::string ownFold = Event("FoldEvent", R"({"roomId":"1","playerId":7})");
    struct Case {
        std::string frame;
        const char* logged;
    };
    const Case cases[] = {
        {RoomFrame("room_999", deal), "is not the channel room_1"},
        {RoomFrame("room_999", bet), "is not the channel room_1"},
        {RoomFrame("room_999", chat), "is not the channel room_1"},
        {RoomFrame("room_999", leave), "is not the channel room_1"},
        {RoomFrame("room_10", ownFold), "is not the channel room_1"},
        {RoomFrame("xroom_1", ownFold), "is not the channel room_1"},
        {R"({"target":"room_999","eventType":"InboxEvent","data":{"playerId":7}})",
         "is not the channel room_1"},
        // The own channel, but one of its events names another room: none of them is applied.
        {RoomFrame("room_1", ownFold + "," + bet), "its BetEvent names room 999, not 1"},
        {RoomFrame("room_1", leave), "its LeaveRoomEvent names room 999, not 1"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        stomp->RoomMessage(c.frame);
        EXPECT_TRUE(calls.empty()) << c.frame;
        EXPECT_TRUE(Logged(c.logged)) << c.frame;
    }
    // Events that name the own room, or none, are applied.
    stomp->RoomMessage(RoomFrame("room_1", ownFold + "," + Event("ShowHandEvent", "{}")));
    EXPECT_EQ(calls, (Calls{"Room.SetFoldEvent", "Room.SetShowHandEvent"}));
}

// The room is compared again when a held frame is applied, because the player may have changed
// tables after it was accepted.
TEST_F(RoomDispatchTest, ALateFrameOfThePreviousTableAfterASwitchIsDropped) {
    table->roomIsInit = false;
    stomp->RoomMessage(RoomFrame("room_1", Event("FoldEvent", R"({"roomId":"1"})")));
    PlayerHolder::Instance()->roomInfo->roomId = "2";  // the player moved on before it was applied
    table->roomIsInit = true;
    Frame();
    Frame();
    stomp->RoomMessage(RoomFrame("room_1", Event("CheckEvent", R"({"roomId":"1"})")));
    EXPECT_TRUE(calls.empty());
    stomp->RoomMessage(RoomFrame("room_2", Event("CheckEvent", R"({"roomId":"2"})")));
    EXPECT_EQ(calls, Calls{"Room.SetCheckEvent"});
    PlayerHolder::Instance()->roomInfo->roomId.clear();  // at no room
    logLines.clear();
    // With no room the own channel would be named "room_", which this target equals; an empty room
    // id must match no frame.
    stomp->RoomMessage(RoomFrame("room_", Event("CheckEvent")));
    EXPECT_EQ(calls, Calls{"Room.SetCheckEvent"});
    EXPECT_TRUE(Logged("the player is at no room"));
}

// The limit counts events in one frame, and going over it costs all of them: 256 are applied, and
// of 257 not one is.
TEST_F(RoomDispatchTest, ABatchOfMoreEventsThanATableSendsIsRefusedWhole) {
    const auto batchOf = [&](std::size_t count) {
        std::string events;
        for (std::size_t i = 0; i < count; ++i) {
            // A comma goes before each event but the first, as a trailing one would make the frame
            // invalid JSON.
            if (i) events += ",";
            events += Event("CheckEvent");
        }
        return RoomFrame("room_1", events);
    };
    stomp->RoomMessage(batchOf(RoomFrameGate::kMaxBatchEvents));
    EXPECT_EQ(calls.size(), RoomFrameGate::kMaxBatchEvents);
    calls.clear();
    stomp->RoomMessage(batchOf(RoomFrameGate::kMaxBatchEvents + 1));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("a batch of 257 events (at most 256)"));
}

// An index has to be greater than the last one applied: after 41, both 41 and 40 are dropped.
// Without this a bet delivered twice would be made twice on the table.
TEST_F(RoomDispatchTest, AFrameWhoseIndexWasAppliedAlreadyIsDropped) {
    const std::string bet = Event("BetEvent", R"({"roomId":"1","playerId":7,"amount":300})");
    stomp->RoomMessage(RoomFrame("room_1", bet, 41));
    stomp->RoomMessage(RoomFrame("room_1", bet, 41));  // sent twice
    stomp->RoomMessage(RoomFrame("room_1", bet, 40));  // arrives late
    EXPECT_EQ(calls, Calls{"Room.SetBetEvent"});
    EXPECT_TRUE(Logged("index 41 is not after the last applied, 41"));
    EXPECT_EQ(stomp->LastRoomIndex(), 41);
    calls.clear();
    // Frames without an index are applied as they come.
    stomp->RoomMessage(RoomFrame("room_1", bet));
    stomp->RoomMessage(RoomFrame("room_1", bet));
    // Jumping from 41 to 45 is accepted, so the indexes have to rise but need not be without gaps.
    // The frames without an index in between do not disturb the count.
    stomp->RoomMessage(RoomFrame("room_1", bet, 45));
    EXPECT_EQ(calls, (Calls{"Room.SetBetEvent", "Room.SetBetEvent", "Room.SetBetEvent"}));
    calls.clear();
    // A new snapshot of the table (after a sign-in, say, on a restarted server) starts the
    // numbering again, as does another room.
    stomp->PlayerMessage(Player("LoginEvent", R"({"userInfo":{"id":5001}})"));
    calls.clear();
    stomp->RoomMessage(RoomFrame("room_1", bet, 3));
    PlayerHolder::Instance()->roomInfo->roomId = "2";
    // Index 2 is below the 3 just applied, yet it is accepted because the numbering belongs to the
    // room.
    stomp->RoomMessage(RoomFrame("room_2", Event("CheckEvent"), 2));
    EXPECT_EQ(calls, (Calls{"Room.SetBetEvent", "Room.SetCheckEvent"}));
}

// An ignored join brings no new snapshot, so it must not restart the numbering either. If it did,
// the copy with index 41 would pass as new and the bet would be applied a second time.
TEST_F(RoomDispatchTest, AJoinIgnoredAtTheTableKeepsTheAppliedFramesRefused) {
    const std::string bet = Event("BetEvent", R"({"roomId":"1","playerId":7,"amount":300})");
    stomp->RoomMessage(RoomFrame("room_1", bet, 41));
    const char* const joins[] = {"{}", R"({"gameInfo":{},"roomInfo":{"roomId":"1"}})"};
    for (const char* join : joins) {
        stomp->PlayerMessage(Player("JoinRoomEvent", join));  // already at the table: ignored
        stomp->RoomMessage(RoomFrame("room_1", bet, 41));     // a late copy of the applied bet
        // The list is never cleared, so one entry after both passes means that neither join let
        // the copy through.
        EXPECT_EQ(calls, Calls{"Room.SetBetEvent"}) << join;
        EXPECT_EQ(stomp->LastRoomIndex(), 41) << join;
    }
}

// The target must be the own channel exactly: "player_tok2" merely starts with it, "xplayer_tok"
// ends with it, and the last two carry no token at all.
TEST_F(EnvelopeDispatchTest, AFrameOfAnotherPlayersChannelIsDropped) {
    PlayerHolder::Instance()->roomInfo->roomId = "1";
    // A leave that the own channel would apply, as the end of the test shows, so the target alone
    // decides in the loop.
    const std::string leave = R"({"playerId":5001,"roomId":"1"})";
    for (const char* target : {"player_other", "player_tok2", "xplayer_tok", "player_", "player"}) {
        logLines.clear();
        stomp->PlayerMessage(Player("LeaveRoomEvent", leave, target));
        stomp->PlayerMessage(Player("ErrorEvent", R"({"code":7})", target));
        EXPECT_TRUE(calls.empty()) << target;
        EXPECT_TRUE(Logged("which is not the own player's: dropped")) << target;
    }
    // The own channel's leave of another room than the one the player is at is dropped too.
    stomp->PlayerMessage(Player("LeaveRoomEvent", R"({"playerId":5001,"roomId":"999"})"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("the player left room 999, not the one he is at: dropped"));
    stomp->PlayerMessage(Player("LeaveRoomEvent", leave));
    EXPECT_EQ(calls, Calls{"Room.SetLeaveRoom 1 5001"});
}

}  // namespace
