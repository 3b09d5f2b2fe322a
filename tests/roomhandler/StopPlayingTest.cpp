/*
 * Checks what a stop does to the player list, the seats, the own user state and the balance, at a
 * cash table and at the two kinds of tournament table. Three places are filled, the last by the
 * own player. The tournament tests run once for each kind and compare where the two differ. Some
 * of them first send a winner event and then let frames pass, because the stop or the greying of a
 * seat depends on whether the result is still being shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RoomFixture.h"
#include "table/Mask.h"

namespace {

using roomtest::kOwnId;

class StopPlayingTest : public roomtest::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // These settings come after the base SetUp, which puts nine places and the user state Room
        // into the same holder. Starting from Play makes the change back to Room visible.
        Holder().roomInfo->maxPlaces = 3;
        Seat(0, 900001, 1500);
        Seat(1, 900002, 1500);
        Seat(2, kOwnId, 1000);
        Holder().userState = UserState::Play;
    }

    // The default differs from the fixture's balance of 10000, so a balance taken over from the
    // wrong player's stop would show.
    void Stop(int playerId, const std::string& balance = "5000") {
        StopPlayingEventObject stop;
        stop.playerId = playerId;
        stop.balance = balance;
        handler->SetStopPlayingEvent(stop);
    }

    bool Listed(int id) const {
        // Read through the singleton because the fixture's Holder() is not const and this method
        // is.
        const auto& players = PlayerHolder::Instance()->gameInfo->players;
        return std::any_of(players.begin(), players.end(),
                           [&](const RoomUser& p) { return p.id == id; });
    }
};

TEST_F(StopPlayingTest, AnotherPlayersStopTakesHimOffTheList) {
    Stop(900001);
    EXPECT_FALSE(Listed(900001));
    EXPECT_EQ(Told(IncomingMessage::StopPlaying), std::vector<std::string>{"900001 0"});
    EXPECT_EQ(Holder().userState, UserState::Play);
    EXPECT_EQ(Holder().info->balance.ToString(), "10000") << "only the own stop sets the balance";
}

TEST_F(StopPlayingTest, TheOwnStopLeavesTheSeatAndTakesTheBalance) {
    Stop(kOwnId, "5000");
    EXPECT_FALSE(Listed(kOwnId));
    EXPECT_EQ(Holder().userState, UserState::Room);
    EXPECT_EQ(Holder().info->balance.ToString(), "5000");
    // The own seat's pointer is dropped along with the seat, so code that runs after the own stop
    // has to expect none.
    EXPECT_FALSE(table->playerController);
    EXPECT_FALSE(table->gameUI->activeSelf());
}

// Each test of this class runs once per kind listed at INSTANTIATE_TEST_SUITE_P, with a fresh
// table each time.
class TournamentStopTest : public StopPlayingTest,
                           public ::testing::WithParamInterface<CurrentRoom> {};

// At a Sit'n'Go table the own stop waits until the result has been shown; at a Spin'n'Go table
// it is applied at once.
TEST_P(TournamentStopTest, TheOwnStopWaitsUntilTheResultHasBeenShownAtASitAndGo) {
    application->currentRoom = GetParam();
    const bool waits = GetParam() == CurrentRoom::SitnGo;
    WinnerEventObject result;
    // The result is shown for 5 - 2 = 3 seconds. The first check at 2.5 s falls inside that time,
    // the second at 3.5 s after it.
    result.pause = 5;
    result.players = Holder().gameInfo->players;
    handler->SetWinnerEvent(result);
    Stop(kOwnId);
    Advance(2.5);
    EXPECT_EQ(Holder().userState, waits ? UserState::Play : UserState::Room);
    // A waiting stop is held back as a whole: neither the user state changes nor is a message told
    // to the seats.
    EXPECT_EQ(Told(IncomingMessage::StopPlaying).size(), waits ? 0u : 1u);
    Advance(1);  // the result display has ended (pause - 2 s)
    EXPECT_EQ(Holder().userState, UserState::Room);
    EXPECT_EQ(Told(IncomingMessage::StopPlaying).size(), 1u) << "applied once";
}

// Once the tournament has started, the own stop hides the empty seats of a Sit'n'Go table; a
// Spin'n'Go table shows them.
TEST_P(TournamentStopTest, TheOwnStopHidesTheEmptySeatsOfAStartedSitAndGo) {
    application->currentRoom = GetParam();
    table->gameIsStarted = true;
    Holder().roomInfo->maxPlaces = 4;  // a fourth place, empty
    const Mask::Table& slots = *Mask::GetMask(4);
    // The places are turned into slots by the mask for four. Each seat is switched on first, so
    // one found hidden afterwards was hidden by the stop.
    for (int place = 0; place < 4; ++place) table->ViewOfSlot(slots[place])->gameObject().SetActive(true);
    Stop(kOwnId);
    int empty = 0;
    for (int place = 0; place < 4; ++place) {
        const UserViewController* seat = table->ViewOfSlot(slots[place]);
        if (seat->userId != 0) continue;
        ++empty;
        EXPECT_EQ(seat->gameObject().activeSelf(), GetParam() == CurrentRoom::SpinNGo) << place;
    }
    // The loop skips taken seats, so without this count it would pass even if it had checked none.
    EXPECT_GT(empty, 0);
}

// At the end of the result a seat without chips turns grey at a Spin'n'Go table, not at a
// Sit'n'Go table.
TEST_P(TournamentStopTest, APlayerWithoutChipsIsGreyedAtTheEndOfTheResultOutsideASitAndGo) {
    application->currentRoom = GetParam();
    UserViewController& broke = *table->GetController(900001);
    WinnerEventObject result;
    result.pause = 3;
    result.players = Holder().gameInfo->players;
    handler->SetWinnerEvent(result);
    // Set after the winner event, so the seat can turn grey only through what runs at the end of
    // the display, here after 3 - 2 = 1 second.
    broke.playerState = PlayerState::NoMoney;
    Advance(1.5);
    EXPECT_EQ(broke.PhotoLook(), GetParam() == CurrentRoom::SpinNGo ? UserImageState::Grayscale
                                                                    : UserImageState::Normal);
}

INSTANTIATE_TEST_SUITE_P(SitAndGoAndSpinAndGo, TournamentStopTest,
                         ::testing::Values(CurrentRoom::SitnGo, CurrentRoom::SpinNGo));

TEST_F(StopPlayingTest, EmptySeatsAreResetWithoutANamelessDealerLine) {
    application->currentRoom = CurrentRoom::SitnGo;
    Holder().roomInfo->gameType = "QZ_POKER_SITNGO";
    Holder().gameInfo->round = "RIVER";
    Stop(900001);
    // By now the seat of 900001 is already empty. Resetting it again must not add a second line
    // with no speaker.
    Stop(kOwnId);
    Advance(3.5);
    std::vector<std::string> stopped;
    // The fixture adds to both lists in the same callback, so one index gives a line and its
    // speaker. A nameless line would show up here as an empty text.
    for (std::size_t i = 0; i < chat.size(); ++i)
        if (chat[i] == "stopped playing") stopped.push_back(speakers[i]);
    EXPECT_EQ(stopped, (std::vector<std::string>{"Player900001", "Player5001"}))
        << "the two seats that were left; none for the seat that was empty";
}

}  // namespace
