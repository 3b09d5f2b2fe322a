/*
 * Feeds the room handler hand-built server events and checks what they leave behind: the stored
 * game info, the messages told to the seats on the bus, the dealer-chat lines and the play steps.
 * The fixture builds the table and records the bus, and the helpers here wrap the round and blind
 * events. The handler carries state from one event to the next, so the order of calls inside a
 * test is part of what it checks: a blind is labelled by what was posted before it in its hand,
 * and a bad balance is judged against the last good one.
 */
#include <gtest/gtest.h>

#include <string>

#include "RoomFixture.h"

namespace {

using roomtest::kOwnId;

class RoomEventsTest : public roomtest::RoomFixture {
  protected:
    // The id counter rises with each round told, not with each hand, so the first call of a test
    // sends "g-1", the second "g-2", and so on. A test that checks a game id has to count the
    // calls before it.
    void Round(const std::string& round, std::vector<std::string> cards = {}) {
        RoundEventObject event;
        event.round = round;
        event.gameId = "g-" + std::to_string(++hand_);
        event.communityCards = std::move(cards);
        handler->SetRoundEvent(event);
    }
    void Blind(int playerId, int amount) {
        BlindEventObject blind;
        blind.playerId = playerId;
        blind.amount = amount;
        handler->SetBlindEvent(blind);
    }
    // The blinds' labels as the seats are told them: "S" small, "B" big.
    std::string BlindLabels() const {
        // The recorded messages are never cleared here, so the labels pile up over the whole test:
        // two hands of two blinds read "SBSB".
        std::string labels;
        for (const MessageData& m : messages) {
            if (m.message == IncomingMessage::SmallBlind) labels += "S";
            if (m.message == IncomingMessage::BigBlind) labels += "B";
        }
        return labels;
    }

  private:
    int hand_ = 0;
};

TEST_F(RoomEventsTest, ADealListsThePlayersMarksTheDealerAndAnnouncesTheAnte) {
    DealEventObject deal;
    deal.gameId = "104-1";
    deal.smallBet = 50;
    int place = 0;
    // The places 0, 1 and 2 follow the order of this list. The own player is dealt in with the
    // status "sitin", the other two with "player", which matters for the count of taken places
    // below.
    for (auto [id, position, status] : {std::tuple{900001, "dealer", "player"},
                                        {900002, "SB", "player"},
                                        {kOwnId, "BB", "sitin"}}) {
        RoomUser player;
        player.id = id;
        player.placeId = place++;
        player.state = RoomUser::State{{}, position, status};
        deal.players.push_back(player);
    }
    handler->SetDealEvent(deal);
    // The same players are dealt a second time, now with an ante, so one test shows both that the
    // list does not grow and that the start line changes.
    deal.ante = 10;
    handler->SetDealEvent(deal);

    const GameInfo& game = *Holder().gameInfo;
    EXPECT_EQ(game.players.size(), 3u) << "the list is replaced, not appended to";
    // Three players are listed, but the one with the status "sitin" does not count as taking a
    // place.
    EXPECT_EQ(game.takenPlaces, 2);
    EXPECT_EQ(game.gameId, "104-1");
    EXPECT_EQ(game.smallBet.ToString(), "50");
    // One entry for each of the two deals. The 0 is the message's amount, which Told writes out
    // even where a message carries none.
    EXPECT_EQ(Told(IncomingMessage::Dealer), (std::vector<std::string>{"900001 0", "900001 0"}));
    // The joining line comes from the first deal. The second finds the same players at the table
    // and adds just its own start line, with the ante appended because it is not zero.
    EXPECT_EQ(chat, (std::vector<std::string>{"New Game Started. ", "joined the game",
                                              "New Game Started. Ante is 10"}));
    // The players the first deal brought sit at their places.
    for (const RoomUser& player : deal.players)
        EXPECT_EQ(table->GetController(player.id), table->ViewOfSlot(player.placeId)) << player.id;
}

// The stack has one owner, the table's state: what a deal, a buy-in and a bet make of it is what
// the seat reads and draws, with no second count kept by the seat.
TEST_F(RoomEventsTest, TheSeatsStackIsTheTableStatesThroughADealABuyInAndABet) {
    // The seat starts at 1,000 while the deal brings 1,200, so a seat that kept its own count
    // would be caught by the first check.
    UserViewController& seat = Seat(0, 900001, 1000);
    DealEventObject deal;
    deal.gameId = "104-2";
    RoomUser dealt;
    dealt.id = 900001;
    dealt.placeId = 0;
    dealt.stack = RoomUser::UserStack{Decimal(1200)};  // the server's count, not the seat's
    dealt.state = RoomUser::State{{}, "", "player"};
    deal.players.push_back(dealt);
    handler->SetDealEvent(deal);
    EXPECT_EQ(seat.GetUserStack(), Decimal(1200));

    BuyInEventObject buyIn;
    buyIn.playerId = 900001;
    buyIn.buyIn = 300;
    buyIn.balance = "0";
    handler->BuyInEvent(buyIn);
    // The buy-in is added to the stack, it does not replace it: 1200 + 300 = 1500. The drawn text
    // groups the thousands.
    EXPECT_EQ(seat.GetUserStack(), Decimal(1500));
    EXPECT_EQ(seat.stack.money->text, "1,500");

    RaiseEventObject bet;
    bet.playerId = 900001;
    bet.amount = 100;
    handler->SetBetEvent(bet);
    // The bet is taken off the same count, 1500 - 100 = 1400, and the state, the seat's getter and
    // the drawn text have to agree on it.
    EXPECT_EQ(table->State().SeatOf(900001)->stack, Decimal(1400));
    EXPECT_EQ(seat.GetUserStack(), Decimal(1400));
    EXPECT_EQ(seat.stack.money->text, "1,400");
}

TEST_F(RoomEventsTest, EachHandsFirstBlindIsTheSmallOneEvenAfterAHandWithoutADeal) {
    Seat(0, 900001, 2500);
    Seat(1, 900002, 2500);
    Round("START_GAME");
    Round("PREFLOP");
    Blind(900001, 25);
    Blind(900002, 50);
    EXPECT_EQ(BlindLabels(), "SB");

    // No PREFLOP follows, so whatever resets the blinds has to hang on the start of a hand. If it
    // hung on the deal, the next hand's first blind would be taken for a later one.
    Round("START_GAME");  // this hand ends before its deal, its blinds posted
    Blind(900001, 25);
    Blind(900002, 50);
    Round("START_GAME");
    Round("PREFLOP");
    // The player who posted the big blind before now posts first and gets the small label: the
    // order of posting decides, not the player or the amount.
    Blind(900002, 25);
    EXPECT_EQ(BlindLabels(), "SBSBS") << "no blind of the hand before is left behind";
}

TEST_F(RoomEventsTest, StreetsRaiseTheirPlayStepsAndANewHandClearsThePreSelection) {
    engine::GameObject& box = world.CreateObject("Box");
    auto& toggle = box.AddComponent<engine::ui::Toggle>();
    auto& button = box.AddComponent<CheckBoxButton>();
    button.state = CheckBoxState::Fold;
    HandContext(button);
    boxes->boxes.push_back(&toggle);
    // Ticking the toggle is what makes the choice in the group. Without it the check for None
    // after START_GAME would hold even if nothing had been cleared.
    toggle.SetIsOn(true);

    Round("START_GAME");
    EXPECT_EQ(boxes->checkBoxState, CheckBoxState::None);
    EXPECT_EQ(chat.back(), "GameID: g-1");
    // START_GAME has gone out already, so these seven rounds should add six steps. XYZ adds none,
    // which is why the expected list has seven entries in total.
    for (const char* round : {"PREFLOP", "FLOP", "TURN", "RIVER", "SHOWDOWN", "END_GAME", "XYZ"})
        Round(round);
    EXPECT_EQ(steps, (std::vector<PlayStep>{PlayStep::StartGame, PlayStep::Preflop, PlayStep::Flop,
                                            PlayStep::Turn, PlayStep::River, PlayStep::Showdown,
                                            PlayStep::Endgame}));
    EXPECT_EQ(Holder().gameInfo->round, "XYZ") << "an unknown round is only stored";
    EXPECT_TRUE(table->gameState == GameState::PlayGame);
}

TEST_F(RoomEventsTest, AStartedTournamentCountsSpinAndGoAsSitAndGo) {
    for (CurrentRoom kind : {CurrentRoom::Public, CurrentRoom::SitnGo, CurrentRoom::SpinNGo}) {
        // The three kinds share one table, so the flag is put back before each. Otherwise a start
        // counted for one kind would carry over into the next.
        table->gameIsStarted = false;
        application->currentRoom = kind;
        Round("START_GAME");
        EXPECT_EQ(table->gameIsStarted, kind != CurrentRoom::Public) << static_cast<int>(kind);
    }
}

TEST_F(RoomEventsTest, AnOwnBalanceThatIsMissingOrNoNumberStaysAsItWas) {
    struct Case {
        const char* balance;
        const char* expected;
    };
    // The cases run in order and build on each other. 998000 replaces the 10000 of the fixture,
    // the empty text and "12,5" leave it, 950.50 replaces it, and "lots" then has to leave 950.50.
    const Case cases[] = {{"998000", "998000"},
                          {"", "998000"},
                          {"12,5", "998000"},
                          {"950.50", "950.50"},
                          {"lots", "950.50"}};
    for (const Case& c : cases) {
        SetInEventObject sitIn;
        sitIn.playerId = kOwnId;
        sitIn.balance = c.balance;
        sitIn.player = RoomUser{};
        sitIn.player->id = kOwnId;
        // The list is emptied so that each pass is the sit-in of a player who is not listed yet; a
        // repeated sit-in of a listed player is ignored.
        Holder().gameInfo->players.clear();
        handler->SetInEvent(sitIn);
        EXPECT_EQ(Holder().info->balance.ToString(), c.expected) << "sit-in with " << c.balance;
        // The balance can be read from the user info or through the holder, and both have to give
        // the same number.
        EXPECT_EQ(Holder().Balance().ToString(), c.expected);

        // The stop brings the same text as the sit-in before it, so both ways in which an own
        // balance arrives are held to the same rule.
        StopPlayingEventObject stop;
        stop.playerId = kOwnId;
        stop.balance = c.balance;
        handler->SetStopPlayingEvent(stop);
        EXPECT_EQ(Holder().info->balance.ToString(), c.expected) << "stop with " << c.balance;
    }
    EXPECT_TRUE(Logged("balance \"lots\" is missing or no number"));
}

TEST_F(RoomEventsTest, ShownHandsOfTwoOrFourCardsReachTheSeat) {
    std::vector<std::string> shown;
    provider->EventManager()->OnShowHand.Add([&](int id, int index, const std::string& card) {
        shown.push_back(std::to_string(id) + ":" + std::to_string(index) + ":" + card);
    });
    ShowHandEventObject hand;
    hand.playerId = 7;
    // Hands of one, two and three cards are sent, and just the pair gets through. The other two
    // are dropped whole, not cut down to a pair, so the listener is called twice, once for each
    // card with its index from 0.
    for (std::vector<std::string> cards : {std::vector<std::string>{"ACE_SPADES"},
                                           {"ACE_SPADES", "TEN_HEARTS"},
                                           {"TWO_CLUBS", "THREE_CLUBS", "FOUR_CLUBS"}}) {
        hand.pocketCards = cards;
        handler->SetShowHandEvent(hand);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7:0:ACE_SPADES", "7:1:TEN_HEARTS"}));
}

TEST_F(RoomEventsTest, ContainUserComparesIdsAsText) {
    // Asked before anyone is seated, so the lookup has to cope with an empty list. Seat then adds
    // to the same list the handler searches.
    EXPECT_FALSE(handler->ContainUser("15")) << "an empty list";
    Seat(0, 14, 100);
    EXPECT_FALSE(handler->ContainUser("15"));
    Seat(1, 15, 100);
    EXPECT_TRUE(handler->ContainUser("15"));
}

TEST_F(RoomEventsTest, ASecondSitInOfAListedPlayerIsIgnored) {
    SetInEventObject sitIn;
    sitIn.playerId = 900003;
    sitIn.player = RoomUser{};
    sitIn.player->id = 900003;
    handler->SetInEvent(sitIn);
    // The very same event again: the player's id is already listed, so the list has to stay at one
    // entry.
    handler->SetInEvent(sitIn);
    EXPECT_EQ(Holder().gameInfo->players.size(), 1u);
}

}  // namespace
