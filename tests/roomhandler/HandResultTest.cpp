/*
 * Hands results of finished hands to the room handler and checks the captions, sounds, requests,
 * stacks and table state that follow. Part of this happens inside SetWinnerEvent itself; the own
 * sound and the end steps wait for the clock, which the tests move with Advance. A START_GAME
 * round event ends the wait early: it runs end steps that are still pending before the new hand
 * begins. Table, messages, steps and requests last through a test, so loops over cases reset them
 * or compare against an earlier count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RoomFixture.h"
#include "support/Payouts.h"

namespace {

using roomtest::kOwnId;
using testsupport::Payout;

class HandResultTest : public roomtest::RoomFixture {
  protected:
    // The base fixture must be set up before anyone is seated. Neither of these two players is the
    // own one, so the client starts as a watcher, and tests that need the own player seat kOwnId
    // in slot 2.
    void SetUp() override {
        RoomFixture::SetUp();
        Seat(0, 900001, 1500);
        Seat(1, 900002, 1500);
    }

    // Lists everyone now in the game info, leaving winners and other payouts empty for the test to
    // fill. The default pause of 7 puts the end steps 5 s after the result.
    WinnerEventObject Result(int pause = 7) {
        WinnerEventObject result;
        result.pause = pause;
        for (const RoomUser& player : Holder().gameInfo->players) result.players.push_back(player);
        return result;
    }

    std::vector<std::string> PlayedClips() const { return sounds->Played(); }
};

TEST_F(HandResultTest, WinnersAndOtherPayoutsGetTheirCaptions) {
    struct Case {
        bool autoResult;
        Winner winner;
        Winner rest;
        const char* wins;
        const char* gets;
    };
    // An ordinary result names the combination and its cards after the amount; an automatic one
    // leaves them out even though the payout carries them. A payout without a combination shows
    // just the amount, and an amount of 0 still gets its caption.
    const Case cases[] = {
        {false, Payout(900001, 3000, "Flush"), Payout(900002, 50, "Flush"),
         "900001 0 wins 3,000 with Flush (A♥K♥9♥6♥2♥)", "900002 0 gets 50 gets Flush (A♥K♥9♥6♥2♥)"},
        {true, Payout(900001, 3000, "Flush"), Payout(900002, 50, "Flush"),
         "900001 0 wins 3,000", "900002 0 gets 50"},
        {false, Payout(900001, 1500), Payout(900002, 0), "900001 0 wins 1,500", "900002 0 gets 0"},
    };
    for (const Case& c : cases) {
        // The checks below expect exactly one caption of each kind, so those of the previous case
        // must be gone.
        messages.clear();
        WinnerEventObject result = Result();
        result.auto_ = c.autoResult;
        result.winners = {c.winner};
        result.rest = {c.rest};
        handler->SetWinnerEvent(result);
        EXPECT_EQ(Told(IncomingMessage::Winner), std::vector<std::string>{c.wins});
        EXPECT_EQ(Told(IncomingMessage::Gets), std::vector<std::string>{c.gets});
    }
}

// The jackpot popup waits for them: they are the hand's winners until the next hand begins.
TEST_F(HandResultTest, TheHandsWinnersAreKeptUntilTheNextHand) {
    EXPECT_FALSE(table->winners.has_value());
    WinnerEventObject result = Result();
    result.winners = {Payout(900001, 3000, "Full House")};
    result.winners[0].shortDescription = "FH";
    result.rest = {Payout(900002, 50)};
    handler->SetWinnerEvent(result);
    ASSERT_TRUE(table->winners.has_value());
    ASSERT_EQ(table->winners->size(), 1u) << "the winners, not the other payouts";
    EXPECT_EQ(table->winners->front().playerId, 900001);
    EXPECT_EQ(table->winners->front().shortDescription, "FH");

    RoundEventObject round;
    // The end of the hand keeps the winners; the START_GAME further down is what drops them.
    round.round = "END_GAME";
    handler->SetRoundEvent(round);
    EXPECT_TRUE(table->winners.has_value()) << "the hand's end comes with its result";
    round.round = "START_GAME";
    round.gameId = "g-2";
    handler->SetRoundEvent(round);
    EXPECT_FALSE(table->winners.has_value());
    // A result without winners leaves none.
    handler->SetWinnerEvent(Result());
    // Checks for no value at all: an empty list stored in the optional would still make
    // has_value() true.
    EXPECT_FALSE(table->winners.has_value());
}

TEST_F(HandResultTest, TheOwnSoundFollowsWhetherTheOwnPlayerWasPaid) {
    struct Case {
        bool seated;
        bool ownWins;
        bool ownGets;
        const char* sound;  // 2 s after the result
    };
    // For a seated player the clip depends on where the payment stands: among the winners, in the
    // rest, or nowhere. A watcher hears the general clip whoever wins.
    const Case cases[] = {
        {false, false, false, "SomeWin"},  // a watcher
        {true, false, false, "Qz_poker_Looser"},
        {true, false, true, "SomeWin"},  // paid from a side pot: the seat's own sound
        {true, true, false, "Qz_poker_Winner"},
    };
    for (const Case& c : cases) {
        // Undoes the previous case: without this, the own player seated in slot 2 would still be
        // there for the next one.
        table->playerController = {};
        Holder().gameInfo->players.resize(2);
        if (c.seated) Seat(2, kOwnId, 1000);
        sounds->Clear();
        WinnerEventObject result = Result();
        result.winners = {Payout(c.ownWins ? kOwnId : 900001, 1000)};
        if (c.ownGets) result.rest = {Payout(kOwnId, 100)};
        handler->SetWinnerEvent(result);
        // Goes just past the 2 s at which the sound is due.
        Advance(2.1);
        // Tests all three clips, so a second sound played beside the expected one fails too.
        for (const char* clip : {"SomeWin", "Qz_poker_Looser", "Qz_poker_Winner"}) {
            EXPECT_EQ(Played(clip), std::string(c.sound) == clip)
                << clip << " seated " << c.seated << " wins " << c.ownWins << " gets " << c.ownGets;
        }
    }
}

TEST_F(HandResultTest, AnOwnWinAtTheRiverShowsTheCardsUnlessShowMuckIsOn) {
    Seat(2, kOwnId, 1000);
    struct Case {
        const char* round;
        bool showMuck;
        std::size_t requests;
    };
    // Winning at the river with the setting off sends one request; switching the setting on, or
    // winning at the showdown, sends none.
    const Case cases[] = {{"RIVER", false, 1}, {"RIVER", true, 0}, {"SHOWDOWN", false, 0}};
    for (const Case& c : cases) {
        // Sent requests pile up over the cases, so each case is measured by the difference. The
        // clock is not moved before the comparison: the request has to leave within
        // SetWinnerEvent.
        const std::size_t before = http.Sent().size();
        Holder().gameInfo->round = c.round;
        table->showMuck = c.showMuck;
        WinnerEventObject result = Result();
        result.winners = {Payout(kOwnId, 1000)};
        handler->SetWinnerEvent(result);
        EXPECT_EQ(http.Sent().size() - before, c.requests) << c.round << " " << c.showMuck;
        if (c.requests) {
            EXPECT_EQ(Requests().back(), "show_muck");
        }
    }
}

TEST_F(HandResultTest, TheResultSetsTheServersStacksAndItsEndStepsRunTwoSecondsEarly) {
    Holder().gameInfo->bankAmount = 3100;
    Holder().gameInfo->communityCards = {"KING_SPADES"};
    WinnerEventObject result = Result(7);
    // 4600 is the seated 1500 plus the bank of 3100. It must show at once, together with the
    // emptied bank and board, before any time passes.
    result.players[0].stack->value = 4600;
    result.winners = {Payout(900001, 3100)};
    handler->SetWinnerEvent(result);

    EXPECT_EQ(table->ViewOfSlot(0)->GetUserStack().ToString(), "4600");
    EXPECT_TRUE(Holder().gameInfo->bankAmount.IsZero());
    EXPECT_TRUE(Holder().gameInfo->communityCards.empty());
    EXPECT_EQ(table->winnerState, WinnerState::WinnerShow);
    EXPECT_TRUE(table->gameState == GameState::ViewResult);
    EXPECT_EQ(steps.back(), PlayStep::Winner);

    // With a pause of 7 the end steps are due at 7 - 2 = 5 s: at 4.9 s the winner is still shown,
    // at 5.1 s the steps have run.
    Advance(4.9);
    EXPECT_EQ(table->winnerState, WinnerState::WinnerShow);
    Advance(0.2);
    EXPECT_EQ(table->winnerState, WinnerState::WinnerShowEnd);
    EXPECT_EQ(table->winnerCheckState, WinnerCheckState::TableToDefault);
    EXPECT_EQ(steps.back(), PlayStep::CheckState);
}

TEST_F(HandResultTest, LeavingBeforeTheEndStepsCancelsThem) {
    handler->SetWinnerEvent(Result(7));
    Advance(1);
    handler->StopAllIEnumerator();
    // Brings the clock to 7 s, well past the 5 s at which the end steps were due; the state stays
    // as the result left it because the stop cancelled them.
    Advance(6);
    EXPECT_EQ(table->winnerState, WinnerState::WinnerShow);
    EXPECT_NE(table->winnerCheckState, WinnerCheckState::TableToDefault);
}

TEST_F(HandResultTest, ANewHandRunsThePreviousHandsEndStepsOnceAndALongPauseIsRefused) {
    handler->SetWinnerEvent(Result(7));
    Advance(1);
    RoundEventObject start;
    start.round = "START_GAME";
    handler->SetRoundEvent(start);
    // Passes the 5 s mark of the old result, where a timer left running would add a second
    // CheckState.
    Advance(6);
    EXPECT_EQ(table->winnerState, WinnerState::None);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), PlayStep::CheckState), 1)
        << "run by the hand's start, never again by the stopped steps";

    // The longest allowed pause is itself accepted and one second more is refused. Refusal is
    // asked directly, so these results are not played on the table.
    const std::pair<int, bool> pauses[] = {{RoomHandler::kMaxResultPauseSeconds, false},
                                           {RoomHandler::kMaxResultPauseSeconds + 1, true}};
    for (const auto& [pause, refused] : pauses)
        EXPECT_EQ(handler->Refusal(RoomEventRecord{Result(pause)}).has_value(), refused) << pause;
}

// A new hand whose start comes before the last hand's end steps have run (the client's clock
// held back, or the result and the start in one batch) starts from the table they would have
// left: the board cleared, the paid share off the bet spot, the sitting-out seat marked, the
// sub-state reset (the bar's block: ButtonBarTest). The stopped steps never run into the new
// hand.
TEST_F(HandResultTest, ANewHandBeforeTheEndStepsStartsFromTheTableTheyWouldHaveLeft) {
    UserViewController& sitter = *table->GetController(900002);
    // The mark starts hidden, so finding it active later proves that the new hand's start showed
    // it.
    sitter.afkState = &world.CreateObject("Afk", &sitter.gameObject());
    sitter.afkState->SetActive(false);
    engine::GameObject& room = table->gameObject();
    table->bankChips = &world.CreateObject("BankChips", &room);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& card = world.CreateObject("Card" + std::to_string(i), &room);
        table->communityCards.emplace_back(&card);  // the last hand's board, laid
    }

    WinnerEventObject result = Result(7);
    result.winners = {Payout(900001, 3000)};
    handler->SetWinnerEvent(result);
    // At 3 s the end steps, due at 5 s, are still pending, while the 3000 already lies on the bet
    // spot for them to clear.
    Advance(3);  // the share has landed on the winner's bet spot
    ASSERT_EQ(table->GetController(900001)->GetShapeData(), Decimal(3000));
    // The player sits out while the result is still on show, which leaves the mark for the end
    // steps to bring up.
    MessageData sitOut(IncomingMessage::SitOut, 900002);
    provider->EventManager()->SendIncomingMessage(sitOut);
    // Leaves only what the hand's start adds, so the list below can be compared whole.
    steps.clear();

    RoundEventObject start;
    start.round = "START_GAME";
    start.gameId = "g-2";
    handler->SetRoundEvent(start);
    for (const auto& card : table->communityCards) EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(table->GetController(900001)->GetShapeData().IsZero());
    EXPECT_EQ(table->winnerCheckState, WinnerCheckState::TableToDefault);
    // The order matters: clearing the old table after StartGame would wipe what the new hand had
    // already set up.
    EXPECT_EQ(steps, (std::vector<PlayStep>{PlayStep::CheckState, PlayStep::StartGame}));
    EXPECT_EQ(table->winnerState, WinnerState::None);
    Frame();
    EXPECT_TRUE(sitter.afkState->activeSelf()) << "the sitting out is shown as the hand starts";

    // The new hand lays its flop; the old steps' time passes.
    table->communityCards[0]->SetActive(true);
    steps.clear();
    // Reaches 9 s after the result, beyond the old 5 s mark; a late clearing would hide the flop
    // card just laid.
    Advance(6);
    EXPECT_TRUE(table->communityCards[0]->activeSelf());
    EXPECT_TRUE(std::find(steps.begin(), steps.end(), PlayStep::CheckState) == steps.end());
    EXPECT_EQ(table->winnerState, WinnerState::None);
}

// The result brings the players it lists up to date; it neither removes the players it leaves
// out nor adds a stranger, so the list and the seats keep showing the same players.
TEST_F(HandResultTest, AnEmptyOrPartialResultListKeepsTheListAndTheSeatsTheSame) {
    // Reads the ids from the game info anew at each call and in list order, so a reordering would
    // fail as well as a loss or an addition.
    const auto listed = [&] {
        std::vector<int> ids;
        for (const RoomUser& player : Holder().gameInfo->players) ids.push_back(player.id);
        return ids;
    };
    // Built without Result(), so it lists no players; both seated ones must remain.
    WinnerEventObject result;
    result.pause = 1;  // below 2 s: the steps run at the next frame
    handler->SetWinnerEvent(result);
    EXPECT_EQ(listed(), (std::vector<int>{900001, 900002}));
    Advance(0.1);
    EXPECT_EQ(table->winnerState, WinnerState::WinnerShowEnd);

    WinnerEventObject partial = Result(1);
    // Keeps 900001 with a new stack, leaves out 900002 and adds a copy under the unknown id 777.
    // Afterwards 900001 has 2100, 900002 still has 1500, and 777 gets neither a list entry nor a
    // controller, just a log line.
    partial.players.resize(1);
    partial.players[0].stack->value = 2100;
    RoomUser stranger = partial.players[0];
    stranger.id = 777;
    stranger.placeId = 5;
    partial.players.push_back(stranger);
    handler->SetWinnerEvent(partial);
    EXPECT_EQ(listed(), (std::vector<int>{900001, 900002}));
    EXPECT_EQ(Holder().gameInfo->players[0].stack->value, Decimal(2100));
    EXPECT_EQ(table->GetController(900001)->GetUserStack(), Decimal(2100));
    EXPECT_EQ(table->GetController(900002)->GetUserStack(), Decimal(1500));
    EXPECT_EQ(table->GetController(777), nullptr);
    EXPECT_TRUE(Logged("player 777 is not at the table: ignored"));
}

}  // namespace
