#include <gtest/gtest.h>

#include "TableFixture.h"
#include "core/holders/PlayerHolder.h"
#include "table/UserViewController.h"

namespace table_test {
namespace {

int ShownBacks(const UserViewController& seat) {
    int shown = 0;
    for (const auto& back : seat.cards.movingCards) shown += back && back->activeSelf() ? 1 : 0;
    return shown;
}

// The number of hole cards comes from the room's own poker type, whatever variant the lobby was
// last left on; only players in the hand are dealt to; the deal needs a blind since the last one.
TEST(CardsDeal, EachPlayerInTheHandGetsTheHoleCardsOfTheRoomsPokerType) {
    struct Case {
        const char* roomType;
        const char* lobbyVariant;
        int holeCards;
    };
    for (const Case c : {Case{"texas", "omaha", 2}, Case{"omaha", "texas", 4},
                         Case{"texas", "texas", 2}, Case{"omaha", "omaha", 4}}) {
        SCOPED_TRACE(c.roomType);
        ShippedRoom room;
        room.Build(4,
                   {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 1, "sitin"),
                    ShippedRoom::Player(3, 2), ShippedRoom::Player(4, 3, "sitout_now")},
                   "PREFLOP", c.roomType);
        PlayerHolder::Instance()->SetPokerType(c.lobbyVariant);
        RoomGameManager& manager = *room.manager;
        // Players in a running hand show their backs as soon as the table is built: the deal's
        // own backs are counted from none.
        for (int id : {1, 2, 3, 4}) manager.GetController(id)->SetCards(false, 0);

        manager.CardsDeal();  // no blind shown yet
        for (int id : {1, 2, 3, 4}) EXPECT_EQ(ShownBacks(*manager.GetController(id)), 0) << id;

        manager.AddUserToSequence(1);
        manager.AddUserToSequence(3);
        manager.CardsDeal();
        EXPECT_EQ(ShownBacks(*manager.GetController(1)), c.holeCards);
        EXPECT_EQ(ShownBacks(*manager.GetController(2)), 0);
        EXPECT_EQ(ShownBacks(*manager.GetController(3)), c.holeCards);
        EXPECT_EQ(ShownBacks(*manager.GetController(4)), 0);
        EXPECT_TRUE(manager.userSequence.empty());
        EXPECT_EQ(manager.HoleCardCount(), c.holeCards);
    }
}

// The backs fly from the deck to the seat's card places, seats in slot order at n × 0.075 ×
// (k + 2) seconds; the own seat shows no backs (its cards come face up).
TEST(CardsDeal, BacksLandOnTheirPlacesAndTheOwnSeatShowsNone) {
    ShippedRoom room;
    room.Build(4, {ShippedRoom::Player(1, 0), ShippedRoom::Player(ShippedRoom::kOwnId, 1)},
               "PREFLOP", "texas");
    RoomGameManager& manager = *room.manager;
    UserViewController& other = *manager.GetController(1);
    UserViewController& own = *manager.GetController(ShippedRoom::kOwnId);
    ASSERT_EQ(manager.playerController.Get(), &own);
    manager.AddUserToSequence(1);
    manager.CardsDeal();
    const auto deck = manager.cardDeck->Position();
    EXPECT_EQ(engine::ui::RectOf(*other.cards.movingCards[0])->Position(), deck);

    room.world.AdvanceSeconds(2);
    EXPECT_EQ(ShownBacks(own), 0);
    EXPECT_EQ(ShownBacks(other), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            engine::ui::RectOf(*other.cards.movingCards[static_cast<std::size_t>(i)])->Position(),
            other.cards.cardPositions[static_cast<std::size_t>(i)]->Position());
}

// The table draws what its state is told, whoever tells it: a street lays its cards and shows
// the server's pot, a fold flies the seat's bet into the pot.
TEST(CardsDeal, TheTableLaysAStreetAndFliesAFoldedBetAsItsStateTakesThem) {
    ShippedRoom room;
    room.Build(2, {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 1)}, "PREFLOP");
    RoomGameManager& manager = *room.manager;
    manager.State().Street({"ACE_SPADES", "TEN_HEARTS", "TWO_CLUBS"}, Decimal(40));
    manager.State().Street({"ACE_SPADES", "TEN_HEARTS", "TWO_CLUBS", "FOUR_CLUBS"}, Decimal(60));
    room.world.RunFrames(2);
    std::vector<bool> laid;
    for (const auto& slot : manager.communityCards) laid.push_back(slot->activeSelf());
    EXPECT_EQ(laid, (std::vector<bool>{true, true, true, true, false}))
        << "the second street carried the whole board: only its new card is laid";
    EXPECT_EQ(manager.GetShapeData(), Decimal(60));

    UserViewController& seat = *manager.GetController(2);
    seat.SetShapeData(Decimal(30));
    manager.State().Fold(2);
    EXPECT_EQ(seat.GetShapeData(), Decimal(0)) << "the bet left its spot";
    room.world.AdvanceSeconds(1.1);
    EXPECT_EQ(manager.shapeData->text, "90");
}

TEST(CardsDeal, RoundCardsFillTheFiveCommunitySlotsInArrivalOrderAndTheResetClearsThem) {
    ShippedRoom room;
    room.Build(2, {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 1)}, "PREFLOP");
    RoomGameManager& manager = *room.manager;
    manager.StartCoroutine(manager.Flop({"ACE_SPADES", "TEN_HEARTS", "bad"}, Decimal(40)));
    manager.StartCoroutine(manager.Flop({"TWO_CLUBS"}, Decimal(60)));
    manager.StartCoroutine(manager.Flop({"THREE_CLUBS", "FOUR_CLUBS"}, Decimal(80)));
    room.world.RunFrames(2);
    std::vector<std::string> faces;
    for (const auto& slot : manager.communityCards) {
        ASSERT_TRUE(slot->activeSelf());
        faces.push_back(slot->GetComponent<engine::ui::Image>()->sprite->name());
    }
    // The malformed card is no card; the sixth finds no free slot.
    const std::vector<std::string> expected = {"table/cards/ACE_SPADES", "table/cards/TEN_HEARTS",
                                               "table/cards/TWO_CLUBS", "table/cards/THREE_CLUBS",
                                               "table/cards/FOUR_CLUBS"};
    EXPECT_EQ(faces, expected);
    EXPECT_EQ(manager.GetShapeData(), Decimal(80));

    manager.AllCardToDefaults();
    for (const auto& slot : manager.communityCards) {
        EXPECT_FALSE(slot->activeSelf());
        EXPECT_EQ(slot->GetComponent<engine::ui::Image>()->sprite->name(), "table/cards/back");
    }
    EXPECT_FALSE(manager.shape->activeSelf());
}

}  // namespace
}  // namespace table_test
