// The waiting-list labels as the room's waiting-list records and the game state set them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarFixture.h"
#include "data/records/SeatEvents.h"

namespace {

using bartest::BarFixture;
using roomtest::kOwnId;
using State = RightUIController::State;

// The length is the one after the change: removing the fourth of four players carries index 4 and
// length 3.
UpdateWaitListData Record(const std::string& action, int playerId, int index, int length) {
    UpdateWaitListData data;
    data.action = action;
    data.playerId = playerId;
    data.index = index;
    data.waitingListLength = length;
    data.roomId = "101";
    return data;
}

class WaitingPositionTest : public BarFixture {
  protected:
    void SetUp() override {
        BarFixture::SetUp();
        // Set before Build, so that the bar comes up with no free seat and offers the waiting
        // list, the state the own add starts from.
        Holder().gameInfo->freePlaces = 0;
        Build();
    }
    // Hands the record straight to the room handler, with no connection in between.
    void Send(const UpdateWaitListData& data) { handler->InitWaitList(data); }
};

// Each step: a record through the room handler, then the labels' texts and the own place.
struct Step {
    UpdateWaitListData record;
    std::string waiting;
    std::string position;
    // The own place as the labels hold it; 0 until the own add arrives.
    int startIndex;
};

TEST_F(WaitingPositionTest, TheOwnPlaceFollowsAddsAndRemovalsAheadOfIt) {
    // The steps build on each other, so their order matters. The own player joins at 3. Removing
    // index 4, behind that place, leaves it at 3; removing index 1 twice, ahead of it, brings it
    // to 2 and then 1. The unknown action "moved" changes only the length, to 7, although its
    // index 0 is below the own place.
    const Step steps[] = {
        {Record("add", 900001, 1, 1), "WAITING PLAYERS: 1", "YOUR POSITION: 0", 0},
        {Record("add", 900002, 2, 2), "WAITING PLAYERS: 2", "YOUR POSITION: 0", 0},
        {Record("add", kOwnId, 3, 3), "WAITING PLAYERS: 3", "YOUR POSITION: 3", 3},
        {Record("add", 900004, 4, 4), "WAITING PLAYERS: 4", "YOUR POSITION: 3", 3},
        {Record("remove", 900004, 4, 3), "WAITING PLAYERS: 3", "YOUR POSITION: 3", 3},
        {Record("remove", 900001, 1, 2), "WAITING PLAYERS: 2", "YOUR POSITION: 2", 2},
        {Record("remove", 900002, 1, 1), "WAITING PLAYERS: 1", "YOUR POSITION: 1", 1},
        {Record("moved", 900009, 0, 7), "WAITING PLAYERS: 7", "YOUR POSITION: 1", 1},
    };
    for (const Step& step : steps) {
        Send(step.record);
        SCOPED_TRACE(step.record.action + " " + std::to_string(step.record.playerId));
        // The raw text is read here because Label() gives "-" for an own place of 0, while the
        // text itself still says "YOUR POSITION: 0".
        EXPECT_EQ(labels->waitingPlayers->text, step.waiting);
        EXPECT_EQ(labels->yourPosition->text, step.position);
        EXPECT_EQ(labels->startIndex, step.startIndex);
    }
}

TEST_F(WaitingPositionTest, TheOwnAddPutsTheBarOnTheListAndSaysThePlace) {
    // Without this start the later change to InWaitList would prove nothing.
    ASSERT_EQ(controller->state, State::WaitList);
    Send(Record("add", kOwnId, 3, 3));
    EXPECT_EQ(controller->state, State::InWaitList);
    EXPECT_EQ(Shown(), "OpenMenu Exit LeaveWL");
    EXPECT_EQ(Label(labels->yourPosition), "YOUR POSITION: 3");
    EXPECT_EQ(chat, std::vector<std::string>{"YOUR POSITION: 3"}) << "a red dealer line";
}

TEST_F(WaitingPositionTest, TheOwnRemovalOffersTheListAgainAndKeepsThePlace) {
    Send(Record("add", kOwnId, 2, 2));
    Send(Record("remove", kOwnId, 2, 1));
    EXPECT_EQ(controller->state, State::WaitList);
    EXPECT_EQ(Shown(), "OpenMenu Exit JoinWL");
    EXPECT_EQ(Label(labels->yourPosition), "-");
    // Only the label is withdrawn; the last place, 2, stays stored after the player has left.
    EXPECT_EQ(labels->startIndex, 2);
}

TEST_F(WaitingPositionTest, TheGameStateSetsBothLabels) {
    // A reference into the holder, so each change below is what the next UpdateData reads.
    GameInfo& game = *Holder().gameInfo;
    game.waitingListCount = 5;
    game.waitingListPosition = 4;
    labels->UpdateData();
    EXPECT_EQ(Label(labels->waitingPlayers), "WAITING PLAYERS: 5");
    EXPECT_EQ(Label(labels->yourPosition), "YOUR POSITION: 4");
    // Place 0 means not on the list: the text is still written, but the label no longer counts as
    // showing a place.
    game.waitingListPosition = 0;
    labels->UpdateData();
    EXPECT_EQ(Label(labels->yourPosition), "-");
    EXPECT_EQ(labels->yourPosition->text, "YOUR POSITION: 0");
}

TEST_F(WaitingPositionTest, ADisabledUpdaterIgnoresTheRecords) {
    labels->SetEnabled(false);
    // This record is dropped while the updater is off, so the count stays at 0; the same record
    // sent after enabling is followed again and gives 1.
    Send(Record("add", 900001, 1, 1));
    EXPECT_EQ(labels->waitingPlayers->text, "WAITING PLAYERS: 0");
    labels->SetEnabled(true);
    Send(Record("add", 900001, 1, 1));
    EXPECT_EQ(labels->waitingPlayers->text, "WAITING PLAYERS: 1");
}

}  // namespace
