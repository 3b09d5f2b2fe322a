// Hostile and faulty room frames sent through the envelope dispatch to a table with seated
// players: frames of another room, bad amounts, sit-downs on taken places and lists longer than
// the table holds are dropped or refused with a log line, and the table keeps its state.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RoomFixture.h"
#include "net/StompMessageHandler.h"

namespace {

using roomtest::kOwnId;

// Each test writes its events as JSON text, hands them to the dispatch through Send, and then
// compares two views of the table: Seats reads what the seat views show, and Listed reads the
// player list in the holder. A refused frame has to leave both as they were, so most tests check
// both.
class HostileFramesTest : public roomtest::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        stomp = &world.CreateObject("Stomp").AddComponent<StompMessageHandler>(popups_);
        stomp->Init();
        // The id matches the default target "room_7" of Send, so a frame sent without a target is
        // addressed to this room.
        Holder().roomInfo->roomId = "7";
        table->roomIsInit = true;
    }

    // The events text is pasted between the brackets as it stands, so several events joined with
    // commas make one batch in a single frame.
    void Send(const std::string& events, const std::string& target = "room_7") {
        stomp->RoomMessage(R"({"target":")" + target +
                           R"(","eventType":"RoomEvent","data":{"events":[)" + events + "]}}");
    }
    // The data goes in without quotes or escaping, so it has to be complete JSON already.
    static std::string Ev(const std::string& eventType, const std::string& data) {
        return R"({"eventType":")" + eventType + R"(","data":)" + data + "}";
    }
    // The place is written unchecked, which lets the tests ask for places such as -1 or 9.
    static std::string Player(int id, int place, int stack = 1000) {
        return R"({"id":)" + std::to_string(id) + R"(,"placeId":)" + std::to_string(place) +
               R"(,"stack":{"value":)" + std::to_string(stack) + R"(},"state":{"status":"player"}})";
    }
    // Ids count up from firstId and places repeat after nine. Up to nine players therefore get
    // places of their own, while the tenth (i = 9) gets place 0 again.
    static std::string Players(int count, int firstId = 800001) {
        std::string list;
        for (int i = 0; i < count; ++i) list += (i ? "," : "") + Player(firstId + i, i % 9);
        return "[" + list + "]";
    }

    // Each occupied seat as "id:stack", in slot order.
    std::vector<std::string> Seats() const {
        std::vector<std::string> seats;
        // A slot counts only if it has a view, a player id other than 0 and an active object. A
        // player whose stack is 0 is still reported.
        for (int slot = 0; slot < Mask::kMaxPlaces; ++slot) {
            const UserViewController* seat = table->ViewOfSlot(slot);
            if (seat && seat->userId != 0 && seat->gameObject().activeInHierarchy())
                seats.push_back(std::to_string(seat->userId) + ":" +
                                seat->GetUserStack().ToString());
        }
        return seats;
    }
    std::vector<int> Listed() {
        std::vector<int> ids;
        for (const RoomUser& player : Holder().gameInfo->players) ids.push_back(player.id);
        return ids;
    }
    // Fills all nine slots: players 900001 to 900008 take slots 0 to 7 and the own player takes
    // slot 8.
    void SeatNine() {
        for (int slot = 0; slot < 8; ++slot) Seat(slot, 900001 + slot, 1500);
        Seat(8, kOwnId, 1500);
    }

    StompMessageHandler* stomp = nullptr;

  private:
    // Writes into the inherited calls, which is how a test can tell that nothing was asked of the
    // popups.
    nettest::RecordingPlayerPopups popups_{calls};
};

TEST_F(HostileFramesTest, FramesOfAnotherRoomLeaveTheNineSeatedPlayersAsTheyAre) {
    SeatNine();
    const std::vector<std::string> seats = Seats();
    const std::vector<int> listed = Listed();
    // With "room_999" the target itself names another room. With "room_7" the target is right and
    // only the roomId inside the data is foreign, so that id has to be checked as well.
    for (const std::string target : {"room_999", "room_7"}) {
        Send(Ev("DealEvent", R"({"roomId":"999","gameId":"g","players":)" +
                                 std::string("[") + Player(777, 0) + "]}"),
             target);
        Send(Ev("BetEvent", R"({"roomId":"999","playerId":900001,"amount":300})"), target);
        Send(Ev("ChatMessageEvent", R"({"roomId":"999","playerId":900001,"message":"stranger"})"),
             target);
        // The leave names the own player, the one whose leaving would end the stay in this room.
        Send(Ev("LeaveRoomEvent", R"({"roomId":"999","playerId":)" + std::to_string(kOwnId) + "}"),
             target);
        EXPECT_EQ(Seats(), seats) << target;
        EXPECT_EQ(Listed(), listed) << target;
        EXPECT_TRUE(chat.empty()) << target;
        EXPECT_TRUE(calls.empty()) << target;  // no way back to the lobby
    }
}

TEST_F(HostileFramesTest, AnAmountBelowZeroOrBeyondTheStackIsRefusedAndTheTableKeepsItsState) {
    Seat(0, 900001, 1500);
    Seat(1, kOwnId, 1000);
    // The amounts lie just outside the range where that matters: 1500.01 and 1501 against a stack
    // of 1500, and -1 below zero. The two raises break one field each, first raisedAmount and then
    // amount, so neither check can stand in for the other.
    const char* cases[] = {
        R"({"eventType":"BetEvent","data":{"playerId":900001,"amount":-500}})",
        R"({"eventType":"BetEvent","data":{"playerId":900001,"amount":1500.01}})",
        R"({"eventType":"CallEvent","data":{"playerId":900001,"amount":-1}})",
        R"({"eventType":"CallEvent","data":{"playerId":900001,"amount":1501}})",
        R"({"eventType":"RaiseEvent","data":{"playerId":900001,"amount":200,"raisedAmount":-100}})",
        R"({"eventType":"RaiseEvent","data":{"playerId":900001,"amount":2000,"raisedAmount":100}})",
        R"({"eventType":"BlindEvent","data":{"playerId":900001,"amount":-50}})",
        R"({"eventType":"AllInEvent","data":{"playerId":900001,"amount":-1500}})",
        R"({"eventType":"AllInEvent","data":{"playerId":900001,"amount":1600}})",
        R"({"eventType":"BuyInEvent","data":{"playerId":900001,"buyIn":-5000,"balance":"100"}})",
        R"({"eventType":"BuyInEvent","data":{"playerId":5001,"buyIn":500,"balance":"-100"}})",
        R"({"eventType":"RoundEvent","data":{"round":"FLOP","bankAmount":-10}})",
        R"({"eventType":"DealEvent","data":{"ante":-5,"players":[]}})",
        R"({"eventType":"WinnerEvent","data":{"winners":[{"playerId":900001,"amount":-300}]}})",
    };
    for (const char* event : cases) {
        // Cleared before each event, otherwise the refusal logged for an earlier one would satisfy
        // the check for this one.
        logLines.clear();
        messages.clear();
        Send(event);
        EXPECT_EQ(Seats(), (std::vector<std::string>{"900001:1500", "5001:1000"})) << event;
        // The buy-in cases carry balances of "100" and "-100"; either would show here if part of a
        // refused event were applied.
        EXPECT_EQ(Holder().userInfo()->balance, Decimal(10000)) << event;
        EXPECT_TRUE(messages.empty()) << event;
        EXPECT_TRUE(Logged("refused as malformed")) << event;
    }
    // The whole stack is within it.
    Send(Ev("BetEvent", R"({"playerId":900001,"amount":1500})"));
    // 1500 - 1500 = 0: a bet equal to the stack is accepted, and the seat stays occupied with
    // nothing left.
    EXPECT_EQ(Seats(), (std::vector<std::string>{"900001:0", "5001:1000"}));
}

TEST_F(HostileFramesTest, ASitDownOnATakenPlaceIsRefusedUnlessTheOldPlayerLeavesInTheSameBatch) {
    Seat(0, 900001, 1500);
    // The same event text is sent twice, alone and then behind a leave, so only the state of place
    // 0 decides the outcome.
    const std::string sitIn =
        Ev("SitInEvent", R"({"playerId":900003,"amount":800,"player":)" + Player(900003, 0, 800) + "}");
    Send(sitIn);
    EXPECT_EQ(Seats(), std::vector<std::string>{"900001:1500"});
    EXPECT_EQ(Listed(), std::vector<int>{900001});
    EXPECT_TRUE(Logged("SitInEvent refused as malformed: place 0 is taken by player 900001"));
    // A place outside the room's nine.
    Send(Ev("SitInEvent", R"({"playerId":900004,"player":)" + Player(900004, 9) + "}"));
    // Places count from 0, so 9 is the first one outside a room of nine.
    EXPECT_EQ(Listed(), std::vector<int>{900001});
    EXPECT_TRUE(Logged("player 900004 at place 9 of a room of 9"));

    // The leave stands first in the batch and frees place 0 before the sit-down is handled.
    Send(Ev("LeaveRoomEvent", R"({"roomId":"7","playerId":900001})") + "," + sitIn);
    EXPECT_EQ(Seats(), std::vector<std::string>{"900003:800"});
    EXPECT_EQ(Listed(), std::vector<int>{900003});
}

TEST_F(HostileFramesTest, ASitDownWhosePlayerIsNotTheOneItNamesIsRefused) {
    Seat(0, 900001, 1500);
    // Both directions are tried: the own id named with a stranger's record, and a stranger named
    // with the own record. Place 2 is free, so a taken place cannot be the reason for the refusal.
    const std::pair<int, int> cases[] = {{kOwnId, 900005}, {900005, kOwnId}};
    for (const auto& [named, carried] : cases) {
        logLines.clear();
        Send(Ev("SitInEvent", R"({"playerId":)" + std::to_string(named) +
                                  R"(,"amount":800,"balance":"1","player":)" +
                                  Player(carried, 2, 800) + "}"));
        EXPECT_EQ(Listed(), std::vector<int>{900001}) << named;
        // The event carries a balance of "1", which must not replace the own 10000.
        EXPECT_EQ(Holder().userInfo()->balance, Decimal(10000)) << named;
        EXPECT_TRUE(Logged("SitInEvent refused as malformed: the sit-down of player " +
                           std::to_string(named) + " carries player " + std::to_string(carried)))
            << named;
    }
}

TEST_F(HostileFramesTest, ListsLongerThanTheTableHoldsAreRefused) {
    struct Case {
        std::string event;
        const char* refusal;  // none: taken
    };
    const std::string fivePocket =
        R"(["ACE_SPADES","TEN_HEARTS","TWO_CLUBS","KING_HEARTS","SIX_CLUBS"])";
    const std::string sixBoard =
        R"(["ACE_SPADES","TEN_HEARTS","TWO_CLUBS","KING_HEARTS","SIX_CLUBS","SIX_HEARTS"])";
    // Nobody is seated beforehand and the only accepted deal comes last, because the loop expects
    // an empty player list after each refusal. A new refused case belongs above it. The ten-player
    // deal also repeats place 0, yet the expected text names the count, so the length is judged
    // before the places. The two deals after it break one rule each: one id on two places, then
    // two ids on one place.
    const Case cases[] = {
        {Ev("DealEvent", R"({"players":)" + Players(30000) + "}"),
         "30000 players (at most 9) at the table"},
        {Ev("DealEvent", R"({"players":)" + Players(10) + "}"),
         "10 players (at most 9) at the table"},
        {Ev("DealEvent", R"({"players":[)" + Player(800001, 0) + "," + Player(800001, 1) + "]}"),
         "player 800001 is listed twice"},
        {Ev("DealEvent", R"({"players":[)" + Player(800001, 0) + "," + Player(800002, 0) + "]}"),
         "place 0 is given twice"},
        {Ev("DealEvent", R"({"players":[)" + Player(800001, -1) + "]}"), "at place -1"},
        {Ev("ShowHandEvent", R"({"playerId":800001,"pocketCards":)" + fivePocket + "}"),
         "5 pocket cards (at most 4)"},
        {Ev("RoundEvent", R"({"round":"RIVER","communityCards":)" + sixBoard + "}"),
         "6 community cards (at most 5)"},
        {Ev("CommunityCardsEvent", R"({"communityCards":)" + sixBoard + "}"),
         "6 community cards (at most 5)"},
        {Ev("DealEvent", R"({"players":)" + Players(9) + "}"), nullptr},
    };
    for (const Case& c : cases) {
        logLines.clear();
        Send(c.event);
        // Checks both directions: a refusal is logged when one is expected and none when refusal
        // is null. The text is cut to 200 characters because the first case holds 30000 players.
        EXPECT_EQ(Logged("refused as malformed"), c.refusal != nullptr) << c.event.substr(0, 200);
        if (c.refusal) {
            EXPECT_TRUE(Logged(c.refusal)) << c.event.substr(0, 200);
            EXPECT_TRUE(Listed().empty());
        }
    }
    // The deal at the limit seats its nine players.
    EXPECT_EQ(Listed().size(), 9u);
    EXPECT_EQ(Seats().size(), 9u);
    // A room of six holds six.
    Holder().gameInfo->players.clear();
    // The limit follows the room's maxPlaces rather than a fixed nine, so seven players are now
    // one too many.
    Holder().roomInfo->maxPlaces = 6;
    logLines.clear();
    Send(Ev("DealEvent", R"({"players":)" + Players(7, 700001) + "}"));
    EXPECT_TRUE(Logged("7 players (at most 6) at the table"));
}

}  // namespace
