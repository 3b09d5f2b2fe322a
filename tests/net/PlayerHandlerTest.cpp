// The player-channel events: where the login and join snapshots lead, the notifications, the
// hole cards, the time bonus and the start screen's player panel.
#include "PlayerChannelFixture.h"
#include "core/AntiSpamManager.h"
#include "core/config/ConfigurationData.h"
#include "data/json/JsonReader.h"
#include "engine/ui/RichText.h"
#include "net/ConstantData.h"

namespace {

using nettest::Calls;
using nettest::PlayerChannelFixture;

// Builds one entry of the "players" array; Seat(7, "player") gives
// {"id":7,"state":{"status":"player"}}.
std::string Seat(int id, const std::string& status) {
    return R"({"id":)" + std::to_string(id) + R"(,"state":{"status":")" + status + R"("}})";
}

// A login or join payload at a table.
std::string AtTable(const std::string& round, const std::string& players, const std::string& room) {
    // The result is a list of fields without outer braces, so the caller adds the braces or puts a
    // comma in front. The bank is 120.50 in every payload, which lets a test notice when a round
    // resets it.
    return R"("gameInfo":{"round":")" + round + R"(","bankAmount":120.50,"players":[)" + players +
           R"(]},"roomInfo":)" + room;
}

// This too is a bare field for use inside an object. The id 5001 is the one the tests look for
// among the seats, and the name is long enough to be cut.
const std::string kUser =
    R"("userInfo":{"userName":"A very long player name here","id":5001,"balance":1000})";

class PlayerHandlerTest : public PlayerChannelFixture {
  protected:
    PlayerHolder& holder() { return *PlayerHolder::Instance(); }
    // The extra fields land directly behind the user record, so a non-empty argument has to begin
    // with a comma.
    void Login(const std::string& rest = "") {
        stomp->PlayerMessage(Player("LoginEvent", "{" + kUser + rest + "}"));
    }
    // The form fields of every request sent to that path, in order.
    std::vector<engine::HttpFields> PostsTo(std::string_view path) const {
        // Only the end of the URL is compared, so the result does not depend on the server address
        // in front of it.
        std::vector<engine::HttpFields> posts;
        for (const auto& sent : http.Sent())
            if (sent.request.url.ends_with(path)) posts.push_back(sent.request.form);
        return posts;
    }
};

// The state stored before the login decides the path. From the lobby the start screen loads within
// the call; from a table the loader comes up first and the start screen follows after a delay.
TEST_F(PlayerHandlerTest, ALoginAtNoTableLoadsTheStartScreenAtOnceUnlessThePlayerWasAtATable) {
    holder().userState = UserState::Lobby;
    Login();
    EXPECT_EQ(application->currentState, CurrentState::Play);
    // Only the first word and the space behind it are left of "A very long player name here".
    EXPECT_EQ(holder().userInfo()->userName, "A ");  // cut for display
    EXPECT_EQ(holder().Balance(), Decimal(1000));
    EXPECT_EQ(calls, Calls{"App.LoadStartScreen"});

    calls.clear();
    holder().userState = UserState::Play;
    Login();
    EXPECT_EQ(calls, Calls{"App.SendLoader true"});
    // The delay is longer than 0.3 seconds and no longer than 0.6: the first of the two frames
    // adds no call, the second one loads the start screen.
    Frame(0.3);
    EXPECT_EQ(calls.size(), 1u);
    Frame(0.3);
    EXPECT_EQ(calls, (Calls{"App.SendLoader true", "App.LoadStartScreen"}));
}

// The handler looks for the player's own id among the seats and turns its status into his state.
// With no seat of his own he is only in the room, as the last row shows with seat 7 alone.
TEST_F(PlayerHandlerTest, ALoginAtATableSeatsThePlayerBackWithTheVariantOfTheRoom) {
    struct Case {
        const char* round;
        std::string players;
        UserState state;
        Decimal bank;
    };
    // The payload's bank is 120.50 each time. It is kept for FLOP and RIVER and stored as zero for
    // START_GAME and END_GAME, where no pot carries over from the snapshot.
    const Case cases[] = {
        {"FLOP", Seat(7, "player") + "," + Seat(5001, "no_money"), UserState::NoMoney,
         Decimal::Parse("120.50")},
        {"START_GAME", Seat(5001, "player"), UserState::Play, Decimal()},
        {"END_GAME", Seat(5001, "sitout_now"), UserState::SitIn, Decimal()},
        {"RIVER", Seat(7, "player"), UserState::Room, Decimal::Parse("120.50")},
    };
    for (const Case& c : cases) {
        // Without this the "omaha" stored by one row would satisfy the check of the next, and the
        // test would not show that the variant comes from the room.
        engine::Prefs::Get().DeleteKey("pokerType");  // as after a fresh install
        calls.clear();
        Login("," + AtTable(c.round, c.players,
                            R"({"roomType":"omaha","gameType":"QZ_POKER","creatorId":-1})"));
        EXPECT_EQ(holder().userState, c.state) << c.round;
        EXPECT_EQ(holder().gameInfo->bankAmount, c.bank) << c.round;
        EXPECT_EQ(holder().pokerType(), "omaha") << c.round;
        // The room's "QZ_POKER" is stored as "poker", the form that the table request paths use.
        EXPECT_EQ(holder().gameType, "poker");
        EXPECT_EQ(calls, Calls{"App.SetRoom"}) << c.round;
    }
}

// The rows show the order of the decision. The sit'n'go game type settles it first, even with
// creator -1; then creator -1 means public and 12 means private; with creator 0 the vip flag
// chooses between vip and high roller.
TEST_F(PlayerHandlerTest, TheLoginSnapshotSetsTheRoomKind) {
    struct Case {
        const char* room;
        CurrentRoom expected;
    };
    const Case cases[] = {
        {R"({"gameType":"QZ_POKER_SITNGO","creatorId":-1})", CurrentRoom::SitnGo},
        {R"({"gameType":"QZ_POKER","creatorId":-1})", CurrentRoom::Public},
        {R"({"gameType":"QZ_POKER","creatorId":12})", CurrentRoom::Private},
        {R"({"gameType":"QZ_POKER","creatorId":0,"vip":true})", CurrentRoom::Vip},
        {R"({"gameType":"QZ_POKER","creatorId":0,"vip":false})", CurrentRoom::Highroller},
    };
    for (const Case& c : cases) {
        // The kind is set back before each login, so a row cannot pass on the result of the row
        // before it.
        application->currentRoom = CurrentRoom::Highroller;
        std::string payload = ",";
        payload += AtTable("FLOP", "", c.room);
        Login(payload);
        EXPECT_EQ(application->currentRoom, c.expected) << c.room;
    }
}

// No table can arrive as an empty string, as null or as an empty object. One usable half is not
// enough either: the last row has a readable game but no room and still leads to the start screen.
TEST_F(PlayerHandlerTest, ALoginWithAnEmptyOrNullTableLoadsTheStartScreen) {
    const char* const tables[] = {
        R"("gameInfo":"","roomInfo":{})",
        R"("gameInfo":null,"roomInfo":null)",
        R"("gameInfo":"","roomInfo":"")",
        R"("gameInfo":{"round":"FLOP"},"roomInfo":null)",
    };
    for (const char* table : tables) {
        calls.clear();
        // The lobby state picks the path without a delay, so the call is there to check right
        // after the login.
        holder().userState = UserState::Lobby;
        Login(std::string(",") + table);
        // The player's record is stored even though the table parts of the same payload are
        // unusable.
        EXPECT_TRUE(holder().userInfo()) << table;
        EXPECT_EQ(calls, Calls{"App.LoadStartScreen"}) << table;
    }
}

// Without the player's record there is no screen to build: the connection error offers the way
// on instead of the login's loader staying up.
TEST_F(PlayerHandlerTest, ALoginWithoutAReadablePlayerRecordOpensTheConnectionError) {
    // The record can be absent, null, of the wrong type, or an object whose id is not a number.
    // All four count as no record at all.
    const char* const logins[] = {
        R"({})",
        R"({"userInfo":null})",
        R"({"userInfo":[5001]})",
        R"({"userInfo":{"userName":"Guest","id":"five","balance":1000}})",
    };
    for (const char* login : logins) {
        calls.clear();
        popups.opened.clear();
        // From this state a good login would load the start screen at once, so its absence below
        // is a result of the bad record and not of a delay.
        holder().userState = UserState::Lobby;
        stomp->PlayerMessage(Player("LoginEvent", login));
        EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"}) << login;
        // Only the start screen is ruled out here; other calls to the screens are left open.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "App.LoadStartScreen"), 0) << login;
    }
}

// The room's fields choose the kind: the vip flag, the sit'n'go game type, and that type together
// with the flag "sng:random" for spin'n'go. A plain poker room without a vip field, as in the last
// row, leaves the current kind as it was.
TEST_F(PlayerHandlerTest, AJoinStoresTheRoomAndEntersItUnlessAlreadyThere) {
    SignIn();
    struct Case {
        const char* room;
        CurrentRoom expected;
        const char* variant;
    };
    const Case cases[] = {
        {R"({"roomType":"texas","gameType":"QZ_POKER","vip":true})", CurrentRoom::Vip, "texas"},
        {R"({"roomType":"omaha","gameType":"QZ_POKER_SITNGO","flags":"sng:random"})",
         CurrentRoom::SpinNGo, "omaha"},
        {R"({"roomType":"texas","gameType":"QZ_POKER_SITNGO"})", CurrentRoom::SitnGo, "texas"},
        {R"({"roomType":"texas","gameType":"QZ_POKER"})", CurrentRoom::PvpAccept, "texas"},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Each row starts outside the room, because the join before it has already moved the
        // application there.
        application->state = ApplicationState::Lobby;
        application->currentRoom = CurrentRoom::PvpAccept;
        stomp->PlayerMessage(Player("JoinRoomEvent", "{" + AtTable("FLOP", "", c.room) + "}"));
        EXPECT_EQ(application->currentRoom, c.expected) << c.room;
        EXPECT_EQ(holder().pokerType(), c.variant) << c.room;
        EXPECT_EQ(holder().userState, UserState::Room);
        EXPECT_EQ(calls, Calls{"App.SetApplicationState 6"});
    }
    calls.clear();
    // The state is deliberately not put back to the lobby, so this join finds the player already
    // in the room and must not switch screens a second time.
    stomp->PlayerMessage(
        Player("JoinRoomEvent", "{" + AtTable("FLOP", "", R"({"vip":false})") + "}"));
    EXPECT_TRUE(calls.empty());
}

// A join needs both the game and the room as readable objects. If either is missing or has the
// wrong type, the player stays where he is, the refusal is raised once and the listeners of the
// join are dropped.
TEST_F(PlayerHandlerTest, AJoinWithoutAReadableTableStaysOutAndEndsTheJoinsWait) {
    SignIn();
    // The previous table is still stored.
    stomp->PlayerMessage(Player(
        "JoinRoomEvent", "{" + AtTable("FLOP", "", R"({"id":"old","roomType":"texas"})") + "}"));
    // The table stored above is complete, so a row passes only if the handler judges the new
    // payload itself and does not fill the missing half from the earlier room.
    const char* const payloads[] = {
        R"({"roomInfo":{"id":"new"}})",
        R"({"gameInfo":{"round":"FLOP"}})",
        R"({"gameInfo":{"round":"FLOP"},"roomInfo":5})",
        R"({"gameInfo":[1],"roomInfo":{"id":"new"}})",
        R"({"gameInfo":"","roomInfo":{"id":"new"}})",
    };
    for (const char* payload : payloads) {
        calls.clear();
        // The join above has entered the room, so the state is set back to make an unwanted entry
        // visible.
        application->state = ApplicationState::Lobby;
        int refused = 0;
        // The listener does nothing and only has to be there, so that the count of zero below
        // proves it was removed.
        connection->JoinRoomEvent.Add([](RequestStatus) {});
        const engine::EventToken token = connection->JoinRoomRefused.Add([&refused] { ++refused; });
        stomp->PlayerMessage(Player("JoinRoomEvent", payload));
        EXPECT_TRUE(calls.empty()) << payload;
        EXPECT_EQ(application->state, ApplicationState::Lobby) << payload;
        EXPECT_EQ(refused, 1) << payload;
        EXPECT_EQ(connection->JoinRoomEvent.Count(), 0u) << payload;
        // The listener refers to a counter that lives for one row only, so it must be removed
        // before the row ends.
        connection->JoinRoomRefused.Remove(token);
    }
}

// Requests are told apart by the sender's id, whether it comes as a number or as text. A repeat
// within the 60 seconds opens no popup and writes no chat line; it is refused on the server
// instead.
TEST_F(PlayerHandlerTest, BuddyRequestsOfOnePlayerAreShownOncePer60Seconds) {
    SignIn();
    // The id as a number, or as its text.
    auto request = [&](const std::string& id, const std::string& idJson) {
        stomp->PlayerMessage(Player(
            "NotificationEvent", R"({"type":"buddy_request","details":{"sender":{"id":)" + idJson +
                                     R"(,"name":"P)" + id + R"(","photo":"p)" + id + R"("}}})"));
    };
    std::vector<std::string> chat;
    provider->EventManager()->OnSendChatMsg.Add(
        [&](const EventManager&, const ChatData& line) { chat.push_back(line.text); });
    // The order is mixed on purpose: each player's repeat comes after the other's request and in
    // the other spelling of the id. Remembering only the last sender, or comparing the raw JSON,
    // would let a repeat through.
    request("7", "7");
    request("8", "\"8\"");
    request("7", "\"7\"");
    request("8", "8");
    EXPECT_EQ(calls, (Calls{"Popups.Buddy_Request p7|p.png|7|Guest 5001|P7",
                            "Popups.Buddy_Request p8|p.png|8|Guest 5001|P8"}));
    EXPECT_EQ(chat, (std::vector<std::string>{"P7 has send you a buddy request invitation.",
                                              "P8 has send you a buddy request invitation."}));
    // The two refusals belong to the third and the fourth request, and the id is the last field of
    // each form.
    const auto refusals = PostsTo("/api/v1/users/refuse");
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].back(), (std::pair<std::string, std::string>{"id", "7"}));
    EXPECT_EQ(refusals[1].back(), (std::pair<std::string, std::string>{"id", "8"}));
    // The long frame takes the time past the 60 seconds and the short one lets a waiting routine
    // finish. The calls are then cleared so that only the new request is counted.
    Frame(61);
    Frame();
    calls.clear();
    request("7", "7");
    EXPECT_EQ(calls.size(), 1u);
}

// All notifications run in one go through the same handler, and the recorded popups, events and
// server reports are compared afterwards as complete lists. A new line here therefore has to be
// added to every list it affects, in the right place.
TEST_F(PlayerHandlerTest, NotificationsOpenTheirPopupsAndRaiseTheirEvents) {
    SignIn();
    std::vector<std::string> events;
    EventManager& bus = *provider->EventManager();
    bus.OnBuddyStateUpdate.Add([&](const std::string& p, const std::string& t, bool add) {
        events.push_back("buddy " + p + " " + t + (add ? " add" : " remove"));
    });
    bus.OnUpdateBalance.Add([&](const Decimal& b) { events.push_back("balance " + b.ToString()); });
    bus.OnUserBalanceUpdate.Add([&](const std::string& id, const Decimal& amount) {
        events.push_back("other " + id + " " + amount.ToString());
    });
    bus.OnUserVipUpdate.Add([&](const std::string& id, const std::string& vip) {
        events.push_back("vip " + id + " " + vip);
    });
    int wallPosts = 0;
    players->OnVipWallPost.Add([&] { ++wallPosts; });
    auto notify = [&](const std::string& type, const std::string& details,
                      const std::string& more = "") {
        // The details are inserted without quotes, so a caller can pass an object or a JSON
        // string. The last argument adds fields beside the details, such as the "playerId" of a
        // balance update.
        stomp->PlayerMessage(Player(
            "NotificationEvent", R"({"type":")" + type + R"(","details":)" + details + more + "}"));
    };
    const std::string receiver = R"({"receiver":{"id":9,"name":"Bo","photo":"b.png"}})";
    notify("buddy_accepted", receiver);
    notify("buddy_refused", receiver);
    notify("buddy_delete", receiver);
    // These details are an object written as text inside a JSON string, and they must be read like
    // a plain object. The empty string two calls further down holds nothing to read and leads to
    // no popup.
    notify("gift", R"("{\"gift\":{\"id\":\"4\",\"name\":\"Rose\",\"pic\":\"rose\"},)"
                   R"(\"sender\":{\"id\":9,\"name\":\"Bo\",\"photo\":\"b.png\"}}")");
    notify("gift_accepted", R"({"gift":{"id":4}})");
    notify("gift", R"("")");
    // This update carries the balance 0 and the amount 500, and the expected result is 1000 + 500
    // = 1500.
    notify(
        "balance_update",
        R"({"id":"e1","amount":500,"balance":0,"why":"gift","sender":{"name":"Bo","photo":"b.png"}})",
        R"(,"playerId":5001)");
    // Here the payload has a balance of 1200 and that figure is taken as it stands; the 500 is not
    // added on top of it.
    notify("balance_update", R"({"id":"e2","amount":500,"balance":1200})", R"(,"playerId":"5001")");
    // Another player's id raises the event for that player with the amount alone. The next update
    // names no player and raises nothing.
    notify("balance_update", R"({"id":"e3","amount":300})", R"(,"playerId":"9")");
    notify("balance_update", R"({"id":"e4","amount":300})");
    // The level may be a number or text, and so may the buyer's id. All three updates raise the
    // event, the one with level 0 included.
    notify("vip_update", R"({"id":"e5","vip":3,"buyer":{"id":9}})");
    notify("vip_update", R"({"id":"e6","vip":"2","buyer":{"id":"5001"}})");
    notify("vip_update", R"({"id":"e7","vip":"0","buyer":{"id":"5001"}})");
    EXPECT_EQ(calls,
              (Calls{"Popups.Buddy_Notification Buddy_Accepted b.png|p.png||Bo",
                     "Popups.Buddy_Notification Buddy_Declined b.png|p.png||Bo",
                     "Popups.RemoveBuddyRequestPopup 9", "Popups.NewGift b.png|Bo|rose|Rose|4",
                     "Popups.NewChips Bo|b.png|500"}));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "buddy 9 9 add", "buddy 9 9 remove", "buddy 9 9 remove", "balance 1500",
                          "balance 1200", "other 9 300", "vip 9 3", "vip 5001 2", "vip 5001 0"}));
    // Three vip updates were sent, and just one of them leads to a wall post.
    EXPECT_EQ(wallPosts, 1);
    std::vector<std::string> readEvents;
    for (const auto& fields : PostsTo("/api/v1/users/read_event"))
        readEvents.push_back(fields.back().second);
    // Of the seven events that carry an id, only the chips that came as a gift and the vip update
    // bought by player 9 are reported as read.
    EXPECT_EQ(readEvents, (std::vector<std::string>{"e1", "e5"}));
}

// The name holds a colour tag and a closing "noparse", which could end a stretch of text that is
// marked as literal. The line has to survive both.
TEST_F(PlayerHandlerTest, ASendersNameInADealerChatLineIsNeverReadAsMarkup) {
    SignIn();
    std::vector<std::string> chat;
    provider->EventManager()->OnSendChatMsg.Add(
        [&](const EventManager&, const ChatData& line) { chat.push_back(line.text); });
    stomp->PlayerMessage(Player("NotificationEvent",
                                R"({"type":"gift","details":{"gift":{"id":1},)"
                                R"("sender":{"id":9,"name":"<color=red>Eve</noparse>"}}})"));
    ASSERT_EQ(chat.size(), 1u);
    // Stripping takes out whatever would act as markup. If the name's tags were live, only "Eve"
    // would be left of it; finding every character of the name shows that they are plain text.
    EXPECT_EQ(engine::ui::StripRichText(chat[0]), "<color=red>Eve</noparse> has send you a gift");
}

// The cards arrive before there is a place to show them, so they are held until a table exists and
// the player's own seat on it is ready.
TEST_F(PlayerHandlerTest, PocketCardsWaitForTheOwnSeatAndFillTheVariantsSlots) {
    SignIn();
    application->state = ApplicationState::Room;
    struct Case {
        const char* variant;
        const char* cards;
        Calls expected;
    };
    // The list may be an array or the same array written as text. Two cards are fine for omaha,
    // they just fill the first two slots. With no variant known the dealt cards are hidden but no
    // slot is filled, while an unreadable list leaves the table untouched.
    const Case cases[] = {
        {"texas",
         R"(["ACE_SPADES","TEN_HEARTS"])",
         {"Table.HideDealtCards", "Table.Texas 0 ACE_SPADES", "Table.Texas 1 TEN_HEARTS"}},
        {"omaha",
         R"("[\"TWO_CLUBS\",\"KING_HEARTS\"]")",
         {"Table.HideDealtCards", "Table.Omaha 0 TWO_CLUBS", "Table.Omaha 1 KING_HEARTS"}},
        {"", R"(["ACE_SPADES","TEN_HEARTS"])", {"Table.HideDealtCards"}},
        {"texas", R"({"a":1})", {}},
        // More cards than a hand of the variant holds: refused, the dealt cards stay.
        {"texas", R"(["ACE_SPADES","TEN_HEARTS","TWO_CLUBS"])", {}},
        {"omaha", R"(["ACE_SPADES","TEN_HEARTS","TWO_CLUBS","KING_HEARTS","SIX_CLUBS"])", {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        // The room has no poker type of its own in this test, so the stored variant is the one
        // that counts.
        engine::Prefs::Get().SetString("pokerType", c.variant);
        stomp->PlayerMessage(
            Player("PocketCardsEvent", std::string(R"({"pocketCards":)") + c.cards + "}"));
        // The three steps are one frame with no table, one with a table but no seat, and one with
        // both. Nothing may be shown before the last.
        Frame();
        auto& table = AddTable();
        Frame();
        EXPECT_TRUE(calls.empty()) << c.variant;
        table.playerController = true;
        Frame();
        EXPECT_EQ(calls, c.expected) << c.variant << " " << c.cards;
        // The table has to go, or the next row's cards would find a finished seat at once and the
        // waiting would not be tested.
        world.DestroyImmediate(table.gameObject());
    }
}

// The room's own poker type decides the slots, whatever variant the lobby was last left on.
TEST_F(PlayerHandlerTest, PocketCardsGoToTheSlotsOfTheRoomsOwnPokerType) {
    SignIn();
    // The stored variant and the room disagree here. Two cards fit a hand of either one, so only
    // the slot name in the recorded calls tells which was used.
    engine::Prefs::Get().SetString("pokerType", "omaha");
    holder().roomInfo->roomType = "texas";
    auto& table = AddTable();
    table.playerController = true;
    calls.clear();
    stomp->PlayerMessage(
        Player("PocketCardsEvent", R"({"pocketCards":["ACE_SPADES","TEN_HEARTS"]})"));
    Frame();
    const Calls expected = {"Table.HideDealtCards", "Table.Texas 0 ACE_SPADES",
                            "Table.Texas 1 TEN_HEARTS"};
    EXPECT_EQ(calls, expected);
}

// Cards show only at the table of their room: those of a room the player left, or that came while
// he was in no room, show at no table he sits at later.
TEST_F(PlayerHandlerTest, PocketCardsOfAnotherRoomOrFromOutsideARoomShowNowhere) {
    SignIn();
    holder().roomInfo->roomType = "texas";
    holder().roomInfo->roomId = "B";
    // A row separates the moment the cards come from the moment the player sits down: the state
    // applies to the first, and by the second he is always in room B.
    struct Case {
        const char* what;
        ApplicationState state;  // when the cards come
        const char* room;        // the event's "roomId", none for nullptr
        Calls expected;
    };
    const Case cases[] = {
        {"room A's cards, seated at B", ApplicationState::Room, "A", {}},
        {"cards that came in the lobby, then seated at B", ApplicationState::Lobby, nullptr, {}},
        {"room B's own cards", ApplicationState::Room, "B",
         {"Table.HideDealtCards", "Table.Texas 0 ACE_SPADES", "Table.Texas 1 TEN_HEARTS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        application->state = c.state;
        std::string event = R"({"pocketCards":["ACE_SPADES","TEN_HEARTS"])";
        // Without a room the field is left out altogether, so the lobby row has no id that could
        // be compared and is decided by the state alone.
        if (c.room) event += R"(,"roomId":")" + std::string(c.room) + "\"";
        stomp->PlayerMessage(Player("PocketCardsEvent", event + "}"));
        Frame();
        // The player is in the room from here on, with his seat ready. Cards that were wrongly
        // kept would now have everything they need to appear.
        application->state = ApplicationState::Room;
        auto& table = AddTable();
        table.playerController = true;
        // A second frame catches cards that would show up one frame late.
        Frame();
        Frame();
        EXPECT_EQ(calls, c.expected);
        world.DestroyImmediate(table.gameObject());
    }
}

// The routine waits for two things in turn, the table and then its seats, and lays out the places
// only after both.
TEST_F(PlayerHandlerTest, TheSeatLayoutWaitsForTheTableAndItsSeats) {
    SignIn();
    // The layout is made for this number of places, which comes back as "InitPlace 6" below; the
    // free places are zero and do not change it.
    holder().roomInfo->maxPlaces = 6;
    holder().roomInfo->freePlaces = 0;
    players->StartCoroutine(players->WaitInitPlace());
    auto& table = AddTable();
    Frame();
    EXPECT_TRUE(calls.empty());
    table.places = true;
    // The seats are ready now, but the layout comes one frame later. The empty list here fixes
    // that extra frame as part of the order.
    Frame();
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_EQ(calls, (Calls{"Table.SetGameIsStarted", "Table.InitPlace 6"}));
}

// The first call has no stored bonus to update: it writes a log line and stops before crediting
// anything. The same call succeeds once the record exists.
TEST_F(PlayerHandlerTest, ATimeBonusIsAppliedStepByStep) {
    SignIn();
    AddPanel();
    int timeBonusEvents = 0;
    provider->EventManager()->OnUpdateTimeBonus.Add([&] { ++timeBonusEvents; });
    auto bonus = core::json::Read<Collect_TimeBonus>(std::string_view(
        R"({"amount":500,"bonus":{"ready":false,"seconds":3600},"success":true})"));
    ASSERT_TRUE(bonus);
    players->GetTimeBonus(*bonus);
    EXPECT_TRUE(calls.empty());  // no user data yet
    EXPECT_TRUE(Logged("GetTimeBonusError"));

    // Both nested optionals are created here, as the handler does not create them. The flag starts
    // as true so that the change to false can be seen.
    DirectoryHolder::Instance()->userData->bonuses.emplace().time_bonus.emplace().ready = true;
    players->GetTimeBonus(*bonus);
    // The stored record takes over the countdown and the flag from the reply, the balance becomes
    // 1000 + 500 = 1500, and the panel's text is set before the popup opens.
    EXPECT_EQ(DirectoryHolder::Instance()->userData->bonuses->time_bonus->seconds, 3600);
    EXPECT_FALSE(DirectoryHolder::Instance()->userData->bonuses->time_bonus->ready);
    EXPECT_EQ(holder().userInfo()->balance, Decimal(1500));
    EXPECT_EQ(calls, (Calls{"Panel.SetMoneyText $ 1,500", "Popups.GetTimeBonus 500"}));
    // The handler was called twice, so a count of 1 shows that the failed first call raised no
    // event.
    EXPECT_EQ(timeBonusEvents, 1);
}

// Only an explicit "success":true counts. The second reply has no such field and is refused like
// the first, although both name an amount of 500.
TEST_F(PlayerHandlerTest, ARefusedTimeBonusCollectCreditsNothingAndOpensNoPopup) {
    SignIn();
    AddPanel();
    // The record is in place, so the missing credit below is due to the refusal and not to the
    // early stop for missing data.
    DirectoryHolder::Instance()->userData->bonuses.emplace().time_bonus.emplace().ready = true;
    int timeBonusEvents = 0;
    provider->EventManager()->OnUpdateTimeBonus.Add([&] { ++timeBonusEvents; });
    for (const char* reply :
         {R"({"amount":500,"bonus":{"ready":false,"seconds":3600},"success":false})",
          R"({"amount":500,"bonus":{"ready":false,"seconds":3600}})"}) {
        SCOPED_TRACE(reply);
        auto bonus = core::json::Read<Collect_TimeBonus>(std::string_view(reply));
        ASSERT_TRUE(bonus);
        players->GetTimeBonus(*bonus);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(holder().userInfo()->balance, Decimal(1000));
        // The flag in the reply is false, so finding true here shows that the stored record was
        // not overwritten.
        EXPECT_TRUE(DirectoryHolder::Instance()->userData->bonuses->time_bonus->ready);
    }
    EXPECT_EQ(timeBonusEvents, 0);
}

class StartScreenPanelTest : public PlayerChannelFixture {
  protected:
    void SetUp() override {
        PlayerChannelFixture::SetUp();
        auto levels = std::make_shared<config::Levels>();
        // Levels are found by their position, since every id is 0: level 1 is the first entry, and
        // the experience needed next is in the entry after it. The zero of the third entry is
        // there to test a threshold that must not be divided by.
        for (auto [xp, name] : {std::pair{0, "Rookie"}, {100, "Player"}, {0, "Shark"}})
            levels->levels.push_back({.id = 0, .xp = xp, .maxBet = 0, .name = name});
        auto configuration = std::make_shared<config::PokerConfiguration>();
        configuration->levels = levels;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
    }
    void TearDown() override {
        // The configuration is held by a shared instance that outlives the test, so it is taken
        // out again before the base is torn down.
        ConfigurationData::Instance()->pokerConfiguration.reset();
        PlayerChannelFixture::TearDown();
    }

    // Logs the player in, starts the routine that fills the panel while there is no panel yet,
    // then adds one and lets the next frame fill it. The balance is passed as text and put into
    // the JSON unquoted, so its spelling, such as "15000.50", is kept.
    nettest::FakePanel& Fill(
        int level, int xp,
        StartScreenPanel::LevelForm form = StartScreenPanel::LevelForm::NumberAndName,
        const std::string& balance = "0") {
        stomp->PlayerMessage(Player(
            "LoginEvent", R"({"userInfo":{"userName":"Guest 5001 of the night","id":5001,)"
                          R"("photo":"p.png","vip":2,"balance":)" +
                              balance + R"(,"xp":)" + std::to_string(xp) +
                              R"(,"level":)" + std::to_string(level) + "}}"));
        // The login's own calls are dropped here, so a test sees only what filling the panel has
        // caused.
        calls.clear();
        players->StartCoroutine(players->InitStartScreenData());
        Frame();
        auto& panel = AddPanel();
        // The form is set before the next frame, because that frame reads it to build the level
        // text.
        panel.form = form;
        Frame();
        return panel;
    }
};

TEST_F(StartScreenPanelTest, TheLevelAndExperienceCheckTheLevelListAndAZeroThreshold) {
    using Form = StartScreenPanel::LevelForm;
    struct Case {
        int level;
        int xp;
        Form form;
        const char* levelText;
        float bar;
        const char* xpText;
    };
    // At level 1 the next threshold is 100, so 50 points fill half the bar. The top level shows a
    // full bar and the bare points. A zero threshold, or a level outside the list, gives an empty
    // bar and no fraction; the name is then empty outside the list, while the number is still
    // shown.
    const Case cases[] = {
        {1, 50, Form::NumberAndName, "1  Rookie", 0.5f, "50/100"},
        {1, 50, Form::Name, "Rookie", 0.5f, "50/100"},
        {1, 50, Form::Number, "1", 0.5f, "50/100"},
        {3, 900, Form::NumberAndName, "3  Shark", 1.0f, "900"},  // the top level
        {2, 150, Form::Name, "Player", 0.0f, "150"},             // next threshold 0
        {7, 20, Form::NumberAndName, "7  ", 0.0f, "20"},         // beyond the list
        {0, 20, Form::Name, "", 0.0f, "20"},
        {-1, 20, Form::Number, "-1", 0.0f, "20"},
    };
    for (const Case& c : cases) {
        auto& panel = Fill(c.level, c.xp, c.form);
        EXPECT_EQ(panel.shown.level, c.levelText) << c.level;
        EXPECT_FLOAT_EQ(panel.shown.xpBar, c.bar) << c.level;
        EXPECT_EQ(panel.shown.xpText, c.xpText) << c.level;
        // The panel is removed so that the next call of Fill again begins without one.
        world.DestroyImmediate(panel.gameObject());
    }
}

// The formatter reads whole chips: a balance with cents shows its chips, not the cents' text.
TEST_F(StartScreenPanelTest, ABalanceWithCentsShowsItsWholeChips) {
    // Half a chip is dropped and not rounded up, and a scale of zeros makes no difference: all
    // three spellings end as the same text.
    for (const char* balance : {"15000.50", "15000.0", "15000"}) {
        auto& panel = Fill(1, 50, StartScreenPanel::LevelForm::NumberAndName, balance);
        EXPECT_EQ(panel.shown.money, "$ 15,000") << balance;
        world.DestroyImmediate(panel.gameObject());
    }
}

TEST_F(StartScreenPanelTest, ThePanelShowsThePlayerThenTheCountryAndLetsTheOpeningPopupsRun) {
    engine::Prefs::Get().SetInt("LoginType", 2);
    // The user data is taken away so that the panel has to come up without the country, which can
    // then be seen arriving on its own.
    DirectoryHolder::Instance()->userData.reset();
    auto& panel = Fill(1, 50);
    EXPECT_TRUE(panel.shown.showSocialLogin);
    EXPECT_EQ(panel.shown.name, "Guest ");
    EXPECT_EQ(panel.shown.photo, "p.png");
    EXPECT_EQ(panel.shown.money, "$ 0");
    EXPECT_EQ(panel.shown.vip, 2);
    // So far the panel has only been shown. Neither the country nor the signal for the popups may
    // come before the user data is there.
    EXPECT_EQ(calls, Calls{"Panel.Show"});
    UseData data;
    data.country = "US|Texas";
    DirectoryHolder::Instance()->userData = data;
    Frame();
    // The part before the bar is dropped, and the shortened country is written back to the stored
    // data as well as shown on the panel.
    EXPECT_EQ(DirectoryHolder::Instance()->userData->country, "Texas");
    // The signal to the application comes last, after the country has been set, and it is sent
    // once.
    EXPECT_EQ(calls, (Calls{"Panel.Show", "Panel.SetCountry Texas", "App.SendAllDataInitEvent"}));
}

}  // namespace
