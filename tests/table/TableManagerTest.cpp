/*
 * Checks how the room manager turns the room and game in the player holder into a table: which of
 * the nine slots show, who sits where, what a running hand displays, and which events and rebuy
 * requests follow. Most tests go through ShippedRoom::Build; those that need values Build does not
 * take fill the holder themselves and call InitPlace. Events are raised while the manager works,
 * so listeners are added before the call under test and removed before the results are compared.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "table/UserViewController.h"

namespace table_test {
namespace {

using Seats = std::vector<int>;

TEST(TableManager, EachRoomSizeLaysItsPlayersOnTheirSlots) {
    struct Case {
        int places;
        std::vector<int> placeIds;  // seated players, ids 1, 2, ... in order
        Seats shown;
        Seats users;  // user id by slot, 0 for an empty seat
    };
    // A place id counts along the shown slots. With four places these are 1, 3, 5 and 7, so place
    // 3 lands on slot 7; with eight places slot 4 is left out, so places 4 and 5 land on slots 5
    // and 6.
    const std::vector<Case> cases = {
        {1, {0}, {0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {0, 1}, {2, 6}, {0, 0, 1, 0, 0, 0, 2, 0, 0}},
        {4, {3}, {1, 3, 5, 7}, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {8, {4, 5}, {0, 1, 2, 3, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 1, 2, 0, 0}},
        {9, {0, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 0, 0, 0, 0, 0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places);
        ShippedRoom room;
        // Stops the test before Build, which uses the manager without checking it.
        ASSERT_NE(room.manager, nullptr);
        std::vector<RoomUser> players;
        // Ids start at 1 because 0 marks an empty seat in the expected lists.
        for (std::size_t i = 0; i < c.placeIds.size(); ++i)
            players.push_back(ShippedRoom::Player(static_cast<int>(i) + 1, c.placeIds[i]));
        room.Build(c.places, players);
        EXPECT_EQ(room.ShownSlots(), c.shown);
        EXPECT_EQ(room.SlotUsers(), c.users);
        EXPECT_TRUE(room.manager->roomIsInit);
    }
}

// A room size the seat tables do not know builds no seat and says so, instead of reading past
// the tables.
TEST(TableManager, ARoomSizeOutsideOneToNineBuildsNoSeats) {
    // 0 and 10 are the nearest sizes on either side of the valid range, and -3 stands for the
    // negative ones.
    for (int places : {0, -3, 10}) {
        SCOPED_TRACE(places);
        ShippedRoom room;
        // A player is given all the same, so the empty slot list comes from the room size and not
        // from an empty game.
        room.Build(places, {ShippedRoom::Player(1, 0)});
        EXPECT_EQ(room.ShownSlots(), Seats{});
        EXPECT_TRUE(room.log.Contains("has no seat table"));
        // The flag tells that InitPlace ran to its end, not that there are seats.
        EXPECT_TRUE(room.manager->roomIsInit);
    }
}

TEST(TableManager, FreeSeatsOfAFullTournamentAreHiddenAndOfAnOrdinaryRoomOffered) {
    for (CurrentRoom kind : {CurrentRoom::SitnGo, CurrentRoom::SpinNGo, CurrentRoom::Public}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ShippedRoom room;
        room.application->currentRoom = kind;
        // Two of three places taken, and no place free as the server counts them (the last
        // player is on his way in).
        PlayerHolder::Instance()->roomInfo->freePlaces = 0;
        std::vector<RoomUser> players = {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 1)};
        // The room is written by hand because Build would count 3 - 2 = 1 free place, while this
        // case needs zero free places beside an empty seat.
        RoomInfo room3;
        room3.maxPlaces = 3;
        room3.freePlaces = 0;
        room3.roomType = "texas";
        PlayerHolder::Instance()->roomInfo = room3;
        GameInfo game;
        game.round = "START_GAME";
        game.players = players;
        PlayerHolder::Instance()->gameInfo = game;
        room.manager->InitPlace(3);
        const bool tournament = kind != CurrentRoom::Public;
        // Places 0, 1 and 2 of a three-place room lie on slots 2, 4 and 6. The two players hold 2
        // and 4, so slot 6 is the one that depends on the kind of room.
        EXPECT_EQ(room.ShownSlots(), tournament ? (Seats{2, 4}) : (Seats{2, 4, 6}));
        UserViewController* free = room.manager->ViewOfSlot(6);
        // A hidden slot still has its view, so the play button can be checked in the tournament
        // cases too.
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(free->identity.buttonPlay->activeSelf(), !tournament);
    }
}

TEST(TableManager, OnceTheOwnPlayerSitsEveryEmptySeatIsHidden) {
    ShippedRoom room;
    room.Build(4, {ShippedRoom::Player(7, 0)}, "START_GAME");
    EXPECT_EQ(room.ShownSlots(), (Seats{1, 3, 5, 7}));
    // With only player 7 seated nobody is the own player yet, which is why the three empty seats
    // are still on offer above.
    EXPECT_FALSE(room.manager->HasPlayerController());

    room.manager->SitDownUser(ShippedRoom::Player(ShippedRoom::kOwnId, 2, "sitin"));
    // Place 2 of four is slot 5, so the own player's seat and that of player 7 on slot 1 remain,
    // and the empty slots 3 and 7 go.
    EXPECT_EQ(room.ShownSlots(), (Seats{1, 5}));
    ASSERT_TRUE(room.manager->HasPlayerController());
    EXPECT_EQ(room.manager->playerController->placeId, 2);
    // The own chips are read from the seat just filled, whose stack is the fixture's default of
    // 1000.
    EXPECT_EQ(room.manager->GetUserChips(), Decimal(1000));
}

// The seat is filled from the state's sitting down, whoever tells the state of it.
TEST(TableManager, APlayerSittingDownInTheStateFillsHisSeat) {
    ShippedRoom room;
    room.Build(4, {ShippedRoom::Player(7, 0)}, "START_GAME");
    RoomUser player = ShippedRoom::Player(8, 2, "player", "1200");
    player.userName = "Eight";
    // The sitting down goes to the state and not to SitDownUser, so the seat fills only if the
    // manager follows the state's change.
    room.manager->State().SitDown(player);
    UserViewController* seat = room.manager->GetController(8);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->placeId, 2);
    EXPECT_EQ(seat->identity.ShownName(), "Eight");
    EXPECT_EQ(seat->GetUserStack(), Decimal(1200));
    EXPECT_TRUE(seat->gameObject().activeSelf());
}

TEST(TableManager, ASitDownAtAPlaceOutsideTheRoomIsRefusedWithALogLine) {
    ShippedRoom room;
    room.Build(2, {ShippedRoom::Player(1, 0)}, "START_GAME");
    // The whole seating is kept for comparison, so a refused sit-down that displaced player 1 or
    // landed on another slot would show.
    const Seats before = room.SlotUsers();
    // A room of two has places 0 and 1. Place 2 is the first one beyond it, 8 would still be a
    // valid slot index, 9 is past the slots too, and -1 lies below them.
    for (int place : {2, 8, 9, -1}) {
        room.manager->SitDownUser(ShippedRoom::Player(5, place));
        EXPECT_EQ(room.SlotUsers(), before) << place;
    }
    EXPECT_TRUE(room.log.Contains("is not a place of a room of 2"));
}

TEST(TableManager, ATableBuiltBetweenHandsShowsNoHandState) {
    ShippedRoom room;
    RoomUser dealer = ShippedRoom::Player(1, 0);
    // The dealer carries a position, a bet and face-up cards, so there is something to show, and
    // the END_GAME round must keep his mark and cards hidden.
    dealer.state->position = "dealer_SB";
    dealer.betChips = RoomUser::BetChips{Decimal(20)};
    dealer.pocketCards = {"ACE_SPADES", "KING_SPADES"};
    PlayerHolder::Instance()->gameInfo->communityCards = {"TWO_CLUBS"};
    room.Build(2, {dealer, ShippedRoom::Player(2, 1)}, "END_GAME");
    EXPECT_EQ(room.manager->gameState, GameState::EndGame);
    EXPECT_FALSE(room.manager->isEnableWaitUI());
    for (const auto& card : room.manager->communityCards) EXPECT_FALSE(card->activeSelf());
    UserViewController* seat = room.manager->GetController(1);
    ASSERT_NE(seat, nullptr);
    EXPECT_FALSE(seat->dealer->activeSelf());
    EXPECT_FALSE(seat->cards.texasCards[0]->activeSelf());
}

// The status table as the seats hear it: the status, then the last command.
TEST(TableManager, StatusesAndLastCommandsAreRaisedAsSeatStates) {
    ShippedRoom room;
    // The room has no players: the statuses below are raised as events for ids that have no seat.
    room.Build(2, {}, "START_GAME");
    std::vector<std::pair<std::string, PlayerState>> heard;
    EventManager* bus = Provider::Instance()->EventManager();
    auto token = bus->OnUserUpdateEvent.Add(
        [&](const std::string& id, PlayerState state) { heard.emplace_back(id, state); });
    RoomUser folded = ShippedRoom::Player(3, 0, "player");
    // Only the last command counts: "call" before "fold" raises nothing of its own, so player 3 is
    // heard as Play and then Fold.
    folded.state->commands = {"call", "fold"};
    room.manager->UpdateUserStatus(folded);
    RoomUser allIn = ShippedRoom::Player(4, 1, "player");
    allIn.state->commands = {"all_in"};
    room.manager->UpdateUserStatus(allIn);
    // A watching player raises no seat state, so id 5 is missing from the expected list.
    room.manager->UpdateUserStatus(ShippedRoom::Player(5, 1, "watching"));
    bus->OnUserUpdateEvent.Remove(token);
    const std::vector<std::pair<std::string, PlayerState>> expected = {{"3", PlayerState::Play},
                                                                       {"3", PlayerState::Fold},
                                                                       {"4", PlayerState::Play},
                                                                       {"4", PlayerState::AllIn}};
    EXPECT_EQ(heard, expected);
}

TEST(TableManager, TheAutomaticRebuyFillsTheStackWithinTheBalance) {
    struct Case {
        const char* balance;
        const char* stack;
        const char* amount;
    };
    // Maximum buy-in 2000.
    for (const Case c : {Case{"500", "1000", "500"}, Case{"5000", "1500", "500"},
                         Case{"1000", "1000", "1000"}, Case{"3000", "0", "2000"}}) {
        // The amount is the smaller of the balance and the gap up to the maximum. A stack of 1000
        // leaves a gap of 1000, but a balance of 500 allows only 500; a stack of 1500 leaves 500,
        // however large the balance.
        EXPECT_EQ(RoomGameManager::AutoRebuyAmount(Decimal::Parse(c.balance),
                                                   Decimal::Parse(c.stack), Decimal(2000)),
                  Decimal::Parse(c.amount))
            << c.balance << " " << c.stack;
    }
}

// A Spin'n'Go table is a tournament like a Sit'n'Go table: no Rebuy button and no automatic
// rebuy; an ordinary table sends it once per call.
TEST(TableManager, TournamentTablesNeitherShowRebuyNorRebuyAutomatically) {
    for (CurrentRoom kind : {CurrentRoom::SitnGo, CurrentRoom::SpinNGo, CurrentRoom::Public}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ShippedRoom room;
        room.application->currentRoom = kind;
        // The own player sits between hands with 5 chips, less than the small bet of 10, so an
        // automatic rebuy is due wherever the kind of room permits one.
        room.Build(2, {ShippedRoom::Player(ShippedRoom::kOwnId, 0, "player", "5")}, "END_GAME");
        room.manager->SetAutoRebuyState(true);
        room.manager->SetRebuyButton(true);
        // The setting is kept in a tournament as well; what the kind of room holds back is the
        // button and the request.
        EXPECT_TRUE(room.manager->GetAutoRebuy());
        room.world.RunFrames(1);
        const bool tournament = kind != CurrentRoom::Public;
        EXPECT_EQ(room.manager->rebuyButton->activeSelf(), !tournament);
        const auto rebuys = room.Sent("/game/rebuy");
        // This has to stop the test on a wrong count, since the first request is read below.
        ASSERT_EQ(rebuys.size(), tournament ? 0u : 1u);
        if (!tournament) {
            std::string amount;
            for (const auto& [key, value] : rebuys[0].request.form)
                if (key == "buyIn") amount = value;
            EXPECT_EQ(amount, "1995");  // the maximum buy-in 2000 less the stack of 5
        }
    }
}

// A table joined during a hand shows the hand: the seats are told their bets and the dealer and
// blind marks, the players' face-up cards, the community cards and the pot are laid.
TEST(TableManager, ATableBuiltDuringAHandShowsItsBetsMarksCardsAndPot) {
    ShippedRoom room;
    RoomUser dealer = ShippedRoom::Player(1, 0);
    // One position text carries two marks, so this player is expected to receive both the dealer
    // and the small blind message.
    dealer.state->position = "dealer_SB";
    dealer.betChips = RoomUser::BetChips{Decimal(20)};
    dealer.pocketCards = {"ACE_SPADES", "KING_SPADES"};
    RoomUser bigBlind = ShippedRoom::Player(2, 1);
    bigBlind.state->position = "BB";
    // Build takes neither community cards nor a pot, so the room and the game are put into the
    // holder directly.
    RoomInfo info;
    info.roomType = "texas";
    info.maxPlaces = 2;
    info.takenPlaces = 2;
    PlayerHolder::Instance()->roomInfo = info;
    GameInfo game;
    game.round = "FLOP";
    game.players = {dealer, bigBlind};
    game.communityCards = {"TWO_CLUBS", "THREE_CLUBS", "FOUR_CLUBS"};
    game.bankAmount = Decimal(300);
    PlayerHolder::Instance()->gameInfo = game;
    PlayerHolder::Instance()->SetPokerType("texas");
    std::vector<std::string> told;
    EventManager* bus = Provider::Instance()->EventManager();
    // Each message becomes one line of code, user id and amount, so a single comparison covers the
    // content and the order.
    auto token = bus->OnMessage.Add([&](const EventManager&, const MessageData& data) {
        told.push_back(std::to_string(static_cast<int>(data.message)) + " " +
                       std::to_string(data.userId) + " " + data.amount.ToString());
    });
    room.manager->InitPlace(2);
    // The listener stays on for one more frame, so a message sent only then would still be
    // counted.
    room.world.RunFrames(1);
    bus->OnMessage.Remove(token);

    EXPECT_EQ(room.manager->gameState, GameState::PlayGame);
    UserViewController* first = room.manager->GetController(1);
    UserViewController* second = room.manager->GetController(2);
    ASSERT_TRUE(first && second);
    // The order matters: the bet comes before the marks, and player 1's messages come before
    // player 2's. The second player has no bet, so the big blind mark is all he gets.
    const std::vector<std::string> expected = {
        "24 1 20",  // SetUserShape: the bet in front of the dealer
        "12 1 0",   // Dealer
        "26 1 0",   // SmallBlindIcon: "dealer_SB" holds "SB"
        "25 2 0",   // BigBlindIcon
    };
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(first->cards.texasCards[0]->activeSelf() &&
                first->cards.texasCards[1]->activeSelf());
    // The cards are counted rather than picked by index: three were dealt, so any further card
    // objects must stay hidden.
    int shown = 0;
    for (const auto& card : room.manager->communityCards) shown += card->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    // The pot is the bank amount alone; the 20 lying in front of the dealer is not added to the
    // 300.
    EXPECT_EQ(room.manager->GetShapeData(), Decimal(300));
}

}  // namespace
}  // namespace table_test
