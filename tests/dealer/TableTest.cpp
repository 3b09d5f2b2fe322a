/*
 * Plays single hands and one whole tournament on a Table and checks the events it sends, the
 * stacks and the bank. A hand test opens a room, deals chosen or random cards, acts for the
 * players in turn and looks up the latest event of a type. Player ids are one above their places:
 * in the first hand player 1 has the button, and with three seats player 2 posts the small blind
 * of 10 and player 3 the big blind of 20. ASSERT guards the steps that later lines build on, since
 * a refused move would leave the hand somewhere else.
 */
#include "TableFixture.h"

using namespace dealertest;

namespace {

// Throws if the key is missing or holds text, so it also checks that the amount is sent as a
// number.
Chips Amount(const Outgoing& e, const char* key) {
    return e.data.at(key).get<Chips>();
}

Chips Sum(const std::vector<Chips>& v) {
    Chips s = 0;
    for (Chips c : v) s += c;
    return s;
}

}  // namespace

TEST_F(TableTest, AHandStartsWithTheRoundTheDealTheBlindsThePreflopRoundAndTheFirstTurn) {
    Open(CashRoom(3), {1000, 1000, 1000});
    // The hand stops at the first preflop turn, so no board is needed.
    Deal(
        {{"ACE_SPADES", "ACE_CLUBS"}, {"KING_SPADES", "KING_CLUBS"}, {"TWO_SPADES", "SEVEN_CLUBS"}},
        {});
    // The hole cards go out between these events on the players' own channels, which RoomTypes
    // leaves out.
    EXPECT_EQ(RoomTypes(),
              (std::vector<std::string>{"RoundEvent", "DealEvent", "BlindEvent", "BlindEvent",
                                        "RoundEvent", "NextPlayerEvent"}));
    EXPECT_EQ(events[0].data["round"], "START_GAME");
    const auto& deal = Last("DealEvent").data;
    EXPECT_EQ(deal["players"][0]["state"]["position"], "dealer");
    EXPECT_EQ(deal["players"][1]["state"]["position"], "SB");
    EXPECT_EQ(deal["players"][2]["state"]["position"], "BB");
    EXPECT_EQ(deal["players"][0]["pocketCards"].size(), 0u) << "no hole cards on the room channel";
    EXPECT_EQ(Count("PocketCardsEvent"), 3);
    // Player 1 sits at place 0 and gets the last card of each round, so a deal that began at
    // another place would give him the wrong cards.
    for (const auto& e : events)
        if (e.eventType == "PocketCardsEvent" && e.playerId == 1) {
            EXPECT_EQ(e.data["pocketCards"], (Json{"ACE_SPADES", "ACE_CLUBS"}));
        }
    const auto& turn = Last("NextPlayerEvent").data;
    EXPECT_EQ(turn["playerId"], 1) << "left of the big blind";
    EXPECT_EQ(Amount(Last("NextPlayerEvent"), "currentBetAmount"), 20);
    // The big blind counts as a bet: it can be called or raised, but a check or a first bet is not
    // possible.
    EXPECT_EQ(turn["actions"], (Json{{"call", true},
                                     {"check", false},
                                     {"raise", true},
                                     {"bet", false},
                                     {"all_in", true},
                                     {"fold", true}}));
}

TEST_F(TableTest, HeadsUpTheButtonPostsTheSmallBlindAndActsFirstOnlyBeforeTheFlop) {
    Open(CashRoom(2), {1000, 1000});
    Deal({{"ACE_SPADES", "ACE_CLUBS"}, {"KING_SPADES", "KING_CLUBS"}},
         {"TWO_HEARTS", "FIVE_CLUBS", "NINE_DIAMONDS"});
    EXPECT_EQ(Last("DealEvent").data["players"][0]["state"]["position"], "dealer_SB");
    EXPECT_EQ(table->PlayerToAct(), 1);
    // The call adds 10 to the small blind. Both bets are now 20, yet the round stays open because
    // player 2 has not acted.
    ASSERT_TRUE(Act(1, Action::Call).ok);
    EXPECT_EQ(table->PlayerToAct(), 2) << "the big blind has the option";
    ASSERT_TRUE(Act(2, Action::Check).ok);
    EXPECT_EQ(Last("RoundEvent").data["round"], "FLOP");
    // 20 from each player, counted when the preflop round closes.
    EXPECT_EQ(Amount(Last("RoundEvent"), "bankAmount"), 40);
    EXPECT_EQ(table->PlayerToAct(), 2) << "after the flop the big blind acts first";
}

TEST_F(TableTest, ARaiseIsAtLeastTheLastRaise) {
    Open(CashRoom(3), {1000, 1000, 1000});
    StartHand();
    // The amount of a raise is what goes on top of the current bet, not the new total. On a bet of
    // 20 the least raise is 20, so 19 is refused and 40 makes the bet 60.
    EXPECT_FALSE(Act(1, Action::Raise, 19).ok) << "below the big blind";
    ASSERT_TRUE(Act(1, Action::Raise, 40).ok);  // to 60
    const auto& raise = Last("RaiseEvent");
    // "amount" is what the player puts in now. Player 1 had posted nothing, so here it equals the
    // whole bet of 60.
    EXPECT_EQ(Amount(raise, "amount"), 60);
    EXPECT_EQ(Amount(raise, "raisedAmount"), 40);
    EXPECT_EQ(Amount(raise, "currentBetAmount"), 60);
    EXPECT_EQ(Amount(Last("NextPlayerEvent"), "lastRaiseAmount"), 40);
    // The raise of 40 is now the least one: 39 is refused and 40 is accepted.
    EXPECT_FALSE(Act(2, Action::Raise, 39).ok);
    EXPECT_FALSE(Act(3, Action::Call).ok) << "not his turn";
    ASSERT_TRUE(Act(2, Action::Raise, 40).ok);  // to 100: 90 more over the small blind
    // The bet goes to 100, of which his small blind of 10 was already in.
    EXPECT_EQ(Amount(Last("RaiseEvent"), "amount"), 90);
    ASSERT_TRUE(Act(3, Action::Raise, 200).ok);  // to 300
    // From 100 to 300 is a raise of 200, so the 100 that player 1 tries next is too small.
    EXPECT_EQ(Amount(Last("NextPlayerEvent"), "lastRaiseAmount"), 200);
    EXPECT_FALSE(Act(1, Action::Raise, 100).ok);
    EXPECT_FALSE(Act(1, Action::Bet, 100).ok) << "no bet once there is one";
}

TEST_F(TableTest, AnAllInBelowAFullRaiseDoesNotReopenTheBetting) {
    // Player 2 has 50 chips and posts 10 of them, so his all-in can bring his bet to 50 at most.
    Open(CashRoom(3), {1000, 50, 1000});
    StartHand();
    ASSERT_TRUE(Act(1, Action::Raise, 20).ok);  // to 40
    ASSERT_TRUE(Act(2, Action::AllIn).ok);      // to 50: ten more, not a full raise
    EXPECT_EQ(Amount(Last("AllInEvent"), "currentBetAmount"), 50);
    // The big blind has not acted yet: he may raise.
    EXPECT_TRUE(Last("NextPlayerEvent").data["actions"]["raise"]);
    // Copied or used at once, event data stays valid; this call adds events, so the actions are
    // looked up again below.
    ASSERT_TRUE(Act(3, Action::Call).ok);
    // The first raiser may only call the ten or fold.
    const auto& actions = Last("NextPlayerEvent").data["actions"];
    EXPECT_EQ(Last("NextPlayerEvent").data["playerId"], 1);
    // Player 1 has acted since the last full raise, and 10 more is less than the 20 that would let
    // him raise again.
    EXPECT_FALSE(actions["raise"]);
    // With 960 chips behind, an all-in would be a raise too, so it is closed along with it.
    EXPECT_FALSE(actions["all_in"]);
    EXPECT_TRUE(actions["call"]);
    EXPECT_FALSE(Act(1, Action::Raise, 40).ok);
    EXPECT_FALSE(Act(1, Action::AllIn).ok);
    ASSERT_TRUE(Act(1, Action::Call).ok);
    EXPECT_EQ(Last("RoundEvent").data["round"], "FLOP");
    // Three bets of 50. Players 1 and 3 still have chips, so the hand stops on the flop for their
    // betting.
    EXPECT_EQ(Amount(Last("RoundEvent"), "bankAmount"), 150);
}

TEST_F(TableTest, AFullSizedAllInReopensTheBetting) {
    // The 80 chips make the difference to the test above: the all-in goes 40 over the bet of 40,
    // and a full raise is 20.
    Open(CashRoom(3), {1000, 80, 1000});
    StartHand();
    ASSERT_TRUE(Act(1, Action::Raise, 20).ok);  // to 40
    ASSERT_TRUE(Act(2, Action::AllIn).ok);      // to 80: a raise of 40
    ASSERT_TRUE(Act(3, Action::Call).ok);
    EXPECT_TRUE(Last("NextPlayerEvent").data["actions"]["raise"]);
    // The all-in also sets the new least raise, so player 1 may go from 80 to 120.
    EXPECT_EQ(Amount(Last("NextPlayerEvent"), "lastRaiseAmount"), 40);
    EXPECT_TRUE(Act(1, Action::Raise, 40).ok);
}

TEST_F(TableTest, AllInPlayersShowAndTheBoardRunsOutIntoSidePots) {
    Open(CashRoom(3), {1000, 100, 300});
    // Place 1 (100 chips) has the best hand, place 2 (300) the second, place 0 the worst.
    Deal(
        {{"TWO_SPADES", "SEVEN_CLUBS"}, {"ACE_SPADES", "ACE_CLUBS"}, {"KING_SPADES", "KING_CLUBS"}},
        {"THREE_HEARTS", "EIGHT_DIAMONDS", "NINE_CLUBS", "JACK_HEARTS", "FOUR_DIAMONDS"});
    ASSERT_TRUE(Act(1, Action::AllIn).ok);
    ASSERT_TRUE(Act(2, Action::AllIn).ok);
    // Nobody can bet after this move, so the same Act deals the whole board, shows the hands and
    // pays the pots.
    ASSERT_TRUE(Act(3, Action::AllIn).ok);
    EXPECT_EQ(Count("ShowHandEvent"), 3);
    EXPECT_EQ(Last("RoundEvent").data["round"], "END_GAME");
    const auto& winner = Last("WinnerEvent").data;
    // False because a showdown decided the hand; a win by folds has it true.
    EXPECT_FALSE(winner["auto"]);
    // The main pot's winner stands in "winners", the side pot's in "rest".
    ASSERT_EQ(winner["winners"].size(), 1u);
    EXPECT_EQ(winner["winners"][0]["playerId"], 2);
    EXPECT_EQ(winner["winners"][0]["amount"], 300);  // the main pot: 100 from each
    EXPECT_EQ(winner["winners"][0]["description"], "Pair of Aces");
    EXPECT_EQ(winner["winners"][0]["comboCards"].size(), 5u);
    ASSERT_EQ(winner["rest"].size(), 1u);
    EXPECT_EQ(winner["rest"][0]["playerId"], 3);
    EXPECT_EQ(winner["rest"][0]["amount"], 400);  // the side pot: 200 from each of two
    // Player 1 is listed here although chips came back to him: returned chips are not a win.
    ASSERT_EQ(winner["loosers"].size(), 1u);
    // Player 1 put in 300 of his 1000; the 700 he bet over player 3's stack came back.
    EXPECT_EQ(table->StackOf(1), 700);
    EXPECT_EQ(table->StackOf(2), 300);
    EXPECT_EQ(table->StackOf(3), 400);
    // All the chips are still there: 1000 + 100 + 300 = 1400.
    EXPECT_EQ(table->StackOf(1) + table->StackOf(2) + table->StackOf(3), 1400);
}

// Each street's round event carries only its new cards, also when the board runs out after an
// all-in; the showdown and the hand's end bring none.
TEST_F(TableTest, EachRoundEventCarriesOnlyTheCardsNewInItsStreet) {
    Open(CashRoom(2), {1000, 1000});
    Deal({{"TWO_SPADES", "SEVEN_CLUBS"}, {"ACE_SPADES", "ACE_CLUBS"}},
         {"THREE_HEARTS", "EIGHT_DIAMONDS", "NINE_CLUBS", "JACK_HEARTS", "FOUR_DIAMONDS"});
    ASSERT_TRUE(Act(1, Action::Call).ok);
    ASSERT_TRUE(Act(2, Action::Check).ok);
    // Player 2 is the big blind and acts first after the flop. Both players have 980 left, so
    // player 1's all-in below just matches his.
    ASSERT_TRUE(Act(2, Action::AllIn).ok);
    ASSERT_TRUE(Act(1, Action::AllIn).ok);
    // Turn, river, showdown and end all come out of the last Act, so the rounds are gathered from
    // the log and not checked one by one.
    std::vector<std::string> rounds;
    for (const Outgoing& e : events)
        if (e.eventType == "RoundEvent") {
            // One line for each round: its name, a colon and its cards. A round without cards ends
            // at the colon, so a repeated card would show.
            std::string line = e.data["round"].get<std::string>() + ":";
            for (const auto& card : e.data["communityCards"])
                line.append(" ").append(card.get<std::string>());
            rounds.push_back(line);
        }
    EXPECT_EQ(rounds, (std::vector<std::string>{
                          "START_GAME:", "PREFLOP:", "FLOP: THREE_HEARTS EIGHT_DIAMONDS NINE_CLUBS",
                          "TURN: JACK_HEARTS", "RIVER: FOUR_DIAMONDS", "SHOWDOWN:", "END_GAME:"}));
}

TEST_F(TableTest, EverybodyFoldingLeavesThePotToTheLastPlayerWithoutAShowdown) {
    Open(CashRoom(3), {1000, 1000, 1000});
    StartHand();
    // The bet goes to 60, 40 above the big blind.
    ASSERT_TRUE(Act(1, Action::Raise, 40).ok);
    ASSERT_TRUE(Act(2, Action::Fold).ok);
    ASSERT_TRUE(Act(3, Action::Fold).ok);
    const auto& winner = Last("WinnerEvent").data;
    EXPECT_TRUE(winner["auto"]);
    EXPECT_EQ(winner["winners"][0]["playerId"], 1);
    // The 40 that nobody called goes back first; the pot is his 20 and both blinds.
    EXPECT_EQ(winner["winners"][0]["amount"], 50);
    // The pause is in seconds, while the test clock counts milliseconds.
    EXPECT_EQ(winner["pause"], kUncontestedPause);
    EXPECT_EQ(Count("ShowHandEvent"), 0);
    // He is down 20 after the 40 comes back, and the pot of 50 brings him from 980 to 1030.
    EXPECT_EQ(table->StackOf(1), 1030);
    ASSERT_TRUE(table->ShowCards(1).ok) << "the winner may show";
    // Player 2 folded, so he has no win to show cards for.
    EXPECT_FALSE(table->ShowCards(2).ok);
}

TEST_F(TableTest, ASplitPotGivesTheOddChipToTheFirstWinnerLeftOfTheButton) {
    RoomSettings room = CashRoom(3);
    // Blinds of 1 and 2 and an ante of 1 make a pot that two winners cannot share evenly.
    room.smallBet = 2;
    room.minBuyIn = 2;
    room.ante = 1;
    Open(room, {1000, 1000, 1000});
    // The board is a straight that places 1 and 2 both play.
    Deal({{"TWO_SPADES", "THREE_CLUBS"},
          {"FOUR_SPADES", "FIVE_CLUBS"},
          {"SIX_HEARTS", "SEVEN_DIAMONDS"}},
         {"TEN_HEARTS", "JACK_DIAMONDS", "QUEEN_CLUBS", "KING_HEARTS", "ACE_DIAMONDS"});
    // The preflop round event comes after the blinds but does not count them yet; they join the
    // pot when the betting round closes.
    EXPECT_EQ(Amount(Last("RoundEvent"), "bankAmount"), 3) << "the antes";
    // His ante stays in, which is what makes the pot odd.
    ASSERT_TRUE(Act(1, Action::Fold).ok);
    ASSERT_TRUE(Act(2, Action::Call).ok);
    ASSERT_TRUE(Act(3, Action::Check).ok);
    // Flop, turn and river. Player 2 sits left of the button, so he checks first on each.
    for (int street = 0; street < 3; ++street) {
        ASSERT_TRUE(Act(2, Action::Check).ok);
        ASSERT_TRUE(Act(3, Action::Check).ok);
    }
    const auto& winner = Last("WinnerEvent").data;
    ASSERT_EQ(winner["winners"].size(), 2u);
    // Pot 3 + 2 + 2 = 7: the small blind's seat, first left of the button, gets 4.
    EXPECT_EQ(winner["winners"][0]["playerId"], 2);
    EXPECT_EQ(winner["winners"][0]["amount"], 4);
    EXPECT_EQ(winner["winners"][1]["playerId"], 3);
    EXPECT_EQ(winner["winners"][1]["amount"], 3);
    EXPECT_EQ(winner["winners"][0]["description"], "Straight, Ace high");
}

TEST_F(TableTest, ATimedOutTurnChecksWhenCheckingIsFreeAndFoldsOtherwise) {
    Open(CashRoom(2), {1000, 1000});
    StartHand();
    ASSERT_EQ(table->PlayerToAct(), 1);
    // The room's autoFold of 10 is in seconds. One millisecond short of it the turn must still be
    // open.
    now += 10'000 - 1;
    table->Advance(now);
    Take();
    EXPECT_EQ(Count("FoldEvent"), 0) << "not before the turn time";
    now += 1;
    table->Advance(now);
    Take();
    EXPECT_EQ(Count("FoldEvent"), 1) << "a call was due";
    // Player 2 has 980 after the blind. The 10 nobody matched comes back, and the pot holds 10
    // from each: 980 + 10 + 20 = 1010.
    EXPECT_EQ(table->StackOf(2), 1010);

    // The next hand is dealt in the Advance that reaches the end of the pause, with no further
    // start delay.
    now += kUncontestedPause * 1000;
    table->Advance(now);
    Take();
    ASSERT_EQ(table->PlayerToAct(), 2);  // the button moved: player 2 posts the small blind
    ASSERT_TRUE(Act(2, Action::Call).ok);
    ASSERT_EQ(table->PlayerToAct(), 1);
    // The turn time counts from player 2's call, the moment player 1's turn began.
    now += 10'000;
    table->Advance(now);
    Take();
    EXPECT_EQ(Count("CheckEvent"), 1) << "the big blind's option is free";
    // The timed-out check is a real move: it closes the preflop round as a player's own check
    // would.
    EXPECT_EQ(Last("RoundEvent").data["round"], "FLOP");
}

TEST_F(TableTest, SittingOutDuringAHandTakesEffectAtTheNextOneAndSittingBackDealsIn) {
    Open(CashRoom(3), {1000, 1000, 1000});
    StartHand();
    ASSERT_TRUE(table->SitOut(3).ok);
    Take();
    // Player 3 holds cards in this hand, so the request is noted and his seat changes state later.
    EXPECT_EQ(Last("SitOutEvent").data["status"], "sitout_next_round");
    // One request is already waiting.
    EXPECT_FALSE(table->SitOut(3).ok);
    // With both others out, player 3 wins this hand although he has asked to sit out.
    ASSERT_TRUE(Act(1, Action::Fold).ok);
    ASSERT_TRUE(Act(2, Action::Fold).ok);
    now += kUncontestedPause * 1000;
    // What Last finds from here on belongs to the next hand.
    events.clear();
    table->Advance(now);
    Take();
    EXPECT_EQ(Last("SitOutEvent").data["status"], "sitout_now");
    const auto& deal = Last("DealEvent").data;
    // He keeps his place in the list of players, marked as sitting out.
    EXPECT_EQ(deal["players"][2]["state"]["status"], "sitout_now");
    EXPECT_EQ(deal["players"][0]["state"]["status"], "player");
    ASSERT_TRUE(table->SitBack(3).ok);
    Take();
    EXPECT_EQ(Last("SitBackEvent").data["status"], "sitin");
}

TEST_F(TableTest, ABrokePlayerHasNoMoneyUntilHeRebuysWithinTheLimits) {
    Open(CashRoom(2), {100, 1000});
    Deal({{"TWO_SPADES", "SEVEN_CLUBS"}, {"ACE_SPADES", "ACE_CLUBS"}},
         {"THREE_HEARTS", "EIGHT_DIAMONDS", "NINE_CLUBS", "JACK_HEARTS", "FOUR_DIAMONDS"});
    // Player 1 has seven and deuce against aces and the board pairs neither hand, so he loses all
    // his 100 chips.
    ASSERT_TRUE(Act(1, Action::AllIn).ok);
    ASSERT_TRUE(Act(2, Action::Call).ok);
    EXPECT_EQ(table->StackOf(1), 0);
    // The event that ends the hand already shows the new state, without waiting for the next deal.
    EXPECT_EQ(Last("WinnerEvent").data["players"][0]["state"]["status"], "no_money");
    EXPECT_FALSE(table->Rebuy(1, 5001).ok) << "above the largest buy-in";
    // The hand is over, so the chips and the event come at once; during a hand they would wait.
    ASSERT_TRUE(table->Rebuy(1, 500).ok);
    Take();
    const auto& buyIn = Last("BuyInEvent");
    EXPECT_EQ(Amount(buyIn, "buyIn"), 500);
    EXPECT_EQ(buyIn.data["status"], "sitin");
    // The first 100 and the new 500 both came from the bank: 100000 - 600 = 99400.
    EXPECT_EQ(Amount(buyIn, "balance"), FakeBank::kStart - 100 - 500);
}

TEST_F(TableTest, ARebuyDuringTheHandComesWithTheNextHand) {
    Open(CashRoom(2), {1000, 1000});
    StartHand();
    // Accepted now but held back, so nobody's stack grows in the middle of a hand.
    ASSERT_TRUE(table->Rebuy(2, 300).ok);
    Take();
    EXPECT_EQ(Count("BuyInEvent"), 0);
    // 1000 less the big blind of 20, without the 300.
    EXPECT_EQ(table->StackOf(2), 980);
    ASSERT_TRUE(Act(1, Action::Fold).ok);
    now += kUncontestedPause * 1000;
    table->Advance(now);
    Take();
    // Starting the next hand brings the chips in and sends the event.
    EXPECT_EQ(Count("BuyInEvent"), 1);
}

TEST_F(TableTest, StandingUpReturnsTheChipsAndSeatsTheFirstPlayerWaiting) {
    // Both places are taken, so others can only wait.
    Open(CashRoom(2), {1000, 1000});
    // More than the room's largest buy-in of 5000.
    EXPECT_FALSE(table->JoinWaitingList(Player(7), 10000).ok);
    ASSERT_TRUE(table->JoinWaitingList(Player(7), 400).ok);
    ASSERT_TRUE(table->JoinWaitingList(Player(8), 400).ok);
    // A player can wait once.
    EXPECT_FALSE(table->JoinWaitingList(Player(8), 400).ok);
    Take();
    // The index counts from 1: player 8 is second, behind player 7.
    EXPECT_EQ(Last("WaitingListUpdateEvent").data["index"], 2);
    // No hand has been played, so player 1 takes back the full 1000 he sat down with.
    ASSERT_TRUE(table->StopPlaying(1, now).ok);
    Take();
    EXPECT_EQ(bank.Balance(1), FakeBank::kStart);
    const auto types = RoomTypes();
    // The joins above sent waiting list events too, so the comparison starts at the stop event.
    // From there the order counts: the place is freed, player 7 leaves the list, then he sits
    // down.
    const auto stop = std::find(types.begin(), types.end(), "StopPlayingEvent");
    ASSERT_NE(stop, types.end());
    EXPECT_EQ(
        std::vector<std::string>(stop, types.end()),
        (std::vector<std::string>{"StopPlayingEvent", "WaitingListUpdateEvent", "SitInEvent"}));
    EXPECT_EQ(Last("SitInEvent").data["playerId"], 7);
    // This event gives the balance as text: 100000 - 400 is "99600".
    EXPECT_EQ(Last("SitInEvent").data["balance"], std::to_string(FakeBank::kStart - 400));
    EXPECT_EQ(Last("WaitingListUpdateEvent").data["action"], "remove");
}

TEST_F(TableTest, LeavingDuringAHandFoldsAndTheChipsInThePotStay) {
    Open(CashRoom(3), {1000, 1000, 1000});
    StartHand();
    ASSERT_TRUE(Act(1, Action::Call).ok);
    ASSERT_TRUE(table->Leave(2, now).ok);  // the small blind leaves out of turn
    Take();
    // He takes 990 off the table; the blind of 10 is lost to him.
    EXPECT_EQ(bank.Balance(2), FakeBank::kStart - 1000 + 990);
    // Two players remain, so the hand goes on and the big blind has his option.
    EXPECT_EQ(table->PlayerToAct(), 3);
    ASSERT_TRUE(Act(3, Action::Check).ok);
    // 20 from each of players 1 and 3, and the 10 left behind.
    EXPECT_EQ(Amount(Last("RoundEvent"), "bankAmount"), 50);
    const auto types = RoomTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), "LeaveRoomEvent"), types.end());
    // His own channel has it too, with his id as text as the player channel gives ids.
    const auto own = std::find_if(events.begin(), events.end(), [](const Outgoing& e) {
        return e.channel == Outgoing::Channel::Player && e.eventType == "LeaveRoomEvent";
    });
    ASSERT_NE(own, events.end());
    EXPECT_EQ(own->playerId, 2);
    // Compares the whole object, so an added field fails the test as well.
    EXPECT_EQ(own->data, (Json{{"playerId", "2"}, {"roomId", table->Settings().roomId}}));
}

TEST_F(TableTest, AnAllInRoomOffersOnlyAllInAndFold) {
    RoomSettings room = CashRoom(2);
    room.allIn = true;
    Open(room, {1000, 1000});
    StartHand();
    EXPECT_EQ(Last("NextPlayerEvent").data["actions"], (Json{{"call", false},
                                                             {"check", false},
                                                             {"raise", false},
                                                             {"bet", false},
                                                             {"all_in", true},
                                                             {"fold", true}}));
    // Refused although 10 more would match the blind: the move must be among the offered actions.
    EXPECT_FALSE(Act(1, Action::Call).ok);
    EXPECT_TRUE(Act(1, Action::AllIn).ok);
}

TEST_F(TableTest, ChatRelaysLinesUpToItsLimit) {
    Open(CashRoom(2), {1000, 1000});
    // The limit itself still passes; one byte more does not.
    EXPECT_TRUE(table->Chat(1, std::string(kMaxChatBytes, 'a')).ok);
    EXPECT_FALSE(table->Chat(1, std::string(kMaxChatBytes + 1, 'a')).ok);
    EXPECT_FALSE(table->Chat(1, "").ok);
    EXPECT_FALSE(table->Chat(99, "hi").ok) << "not in the room";
    Take();
    // Refused lines send nothing, so there is one message from all these calls.
    EXPECT_EQ(Count("ChatMessageEvent"), 1);
    EXPECT_EQ(Last("ChatMessageEvent").data["playerName"], "P1");
}

TEST_F(TableTest, AGiftLandsInTheSeatsInboxAndGoesOutAsAnInboxFrame) {
    Open(CashRoom(2), {1000, 1000});
    const Json gift = {{"id", "1"}, {"name", "Rose"}, {"pic", "rose.png"}, {"w", 160}, {"h", 160}};
    ASSERT_TRUE(table->Gift(Player(1), 2, gift).ok);
    // No player 9 sits at this table.
    EXPECT_FALSE(table->Gift(Player(1), 9, gift).ok);
    Take();
    const auto& frame = Last("InboxEvent");
    // A channel of its own, so RoomTypes would not list this event.
    EXPECT_EQ(frame.channel, Outgoing::Channel::RoomFrame);
    EXPECT_EQ(frame.data["value"]["gift"]["pic"], "rose.png");
    EXPECT_EQ(frame.data["value"]["sender"]["id"], 1);
    // Player 2 sits at place 1. His inbox keeps each entry as JSON text, which has to be parsed
    // again.
    const Json seat = table->GameInfoJson(0)["players"][1];
    ASSERT_EQ(seat["inbox"].size(), 1u);
    EXPECT_EQ(Json::parse(seat["inbox"][0].get<std::string>())["type"], "gift");
}

TEST_F(TableTest, ASitAndGoPlaysToItsWinnerAndPaysThePlaces) {
    RoomSettings room = CashRoom(3);
    room.sitAndGo = true;
    room.payment = 100;
    room.startStack = 300;
    room.prizes = {70, 30};
    // Built without Open, which would idle the computer players that this test needs.
    table = std::make_unique<Table>(room, bank, 9);
    // The chips and place given here do not matter as in a cash room: the payment of 100 is taken
    // from the bank.
    ASSERT_TRUE(table->SitIn(Player(1), 0, -1, now).ok);
    EXPECT_EQ(table->TakenPlaces(), 3) << "computer players fill the tournament";
    EXPECT_EQ(bank.Balance(1), FakeBank::kStart - 100);
    // TournamentRunning is false before the start as well as after the end, so the start event is
    // what tells them apart. The step limit keeps a table that never finishes from hanging the
    // test.
    for (int step = 0;
         step < 20000 && (table->TournamentRunning() || Count("SitNGoStartedEvent") == 0); ++step) {
        if (table->PlayerToAct() == 1)
            table->Act(1, Action::AllIn, 0, now);
        else if (auto deadline = table->NextDeadline())
            table->Advance(now = std::max(now, *deadline));
        Take();
    }
    ASSERT_FALSE(table->TournamentRunning());
    EXPECT_EQ(Count("SitNGoStartedEvent"), 1);
    // Three players paid 100 each.
    EXPECT_EQ(Last("SitNGoStartedEvent").data["prizeFund"], 300);
    std::vector<Chips> prizes;
    std::vector<int> places;
    for (const auto& e : events)
        if (e.eventType == "SitNGoWinnerEvent") {
            places.push_back(e.data["place"]);
            // This event sends the amount as text, unlike those that Amount reads.
            prizes.push_back(std::stoll(e.data["amount"].get<std::string>()));
        }
    // Second place is paid when that player drops out, before the winner is known.
    EXPECT_EQ(places, (std::vector<int>{2, 1}));
    // 30 and 70 percent of the fund of 300.
    EXPECT_EQ(prizes, (std::vector<Chips>{90, 210}));
    EXPECT_EQ(Sum(prizes), 300);
    EXPECT_EQ(table->TakenPlaces(), 0) << "the table is open for the next tournament";
}

TEST_F(TableTest, OmahaPaysTheHandMadeOfTwoHoleCardsAndThreeFromTheBoard) {
    RoomSettings room = CashRoom(2);
    room.variant = Variant::Omaha;
    Open(room, {1000, 1000});
    // Four hearts on the board: player 1's single heart makes no flush in Omaha; player 2's
    // pair of kings makes three of a kind.
    Deal({{"ACE_HEARTS", "TWO_CLUBS", "THREE_DIAMONDS", "EIGHT_SPADES"},
          {"KING_SPADES", "KING_CLUBS", "FOUR_SPADES", "FIVE_CLUBS"}},
         {"KING_HEARTS", "SEVEN_HEARTS", "NINE_HEARTS", "JACK_HEARTS", "QUEEN_DIAMONDS"});
    ASSERT_TRUE(Act(1, Action::Call).ok);
    ASSERT_TRUE(Act(2, Action::Check).ok);
    for (int street = 0; street < 3; ++street) {
        ASSERT_TRUE(Act(2, Action::Check).ok);
        ASSERT_TRUE(Act(1, Action::Check).ok);
    }
    const auto& winner = Last("WinnerEvent").data;
    ASSERT_EQ(winner["winners"].size(), 1u);
    EXPECT_EQ(winner["winners"][0]["playerId"], 2);
    EXPECT_EQ(winner["winners"][0]["description"], "Three of a Kind, Kings");
    // The showdown reveals all four hole cards, not just the two that play.
    EXPECT_EQ(Last("ShowHandEvent").data["pocketCards"].size(), 4u);
}
