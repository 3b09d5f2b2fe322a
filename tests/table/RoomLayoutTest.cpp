#include <gtest/gtest.h>

#include "TableFixture.h"
#include "engine/render/Draw.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "table/UserViewController.h"

namespace table_test {
namespace {

using engine::ui::Rect;

TEST(RoomLayout, GivesTheManagerNineSlotsTheCardsAndThePot) {
    ShippedRoom room;
    ASSERT_NE(room.manager, nullptr);
    RoomGameManager& manager = *room.manager;
    ASSERT_EQ(manager.placesGame.size(), 9u);
    for (const PlaceGame& place : manager.placesGame) EXPECT_TRUE(place.rootObject);
    EXPECT_EQ(manager.communityCards.size(), 5u);
    for (const char* suit : {"SPADES", "CLUBS", "DIAMONDS", "HEARTS"})
        for (const char* rank : {"TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE",
                                 "TEN", "JACK", "QUEEN", "KING", "ACE"}) {
            const std::string card = std::string(rank) + "_" + suit;
            const engine::ui::SpritePtr face = manager.GetCardSprite(card);
            ASSERT_TRUE(face) << card;
            EXPECT_EQ(face->name(), "table/cards/" + card);
        }
    EXPECT_TRUE(manager.defaultCard);
    EXPECT_TRUE(manager.shape && manager.shapeData && manager.bankChips && manager.cardDeck);
    EXPECT_TRUE(manager.gameUI && manager.waitUi && manager.Call && manager.Check && manager.Bet &&
                manager.AllIn && manager.Fold && manager.Raise);
}

// The nine slots lie round the table inside the screen, none over another.
TEST(RoomLayout, TheNineSlotsSitRoundTheTableApart) {
    ShippedRoom room;
    ASSERT_NE(room.manager, nullptr);
    std::vector<Rect> slots;
    for (const PlaceGame& place : room.manager->placesGame)
        slots.push_back(engine::ui::RectOf(*place.rootObject)->WorldRect());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Rect& a = slots[i];
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, 1280);
        EXPECT_LE(a.y + a.height, 720);
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            const Rect& b = slots[j];
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "slots " << i << " and " << j;
        }
    }
    // The slots of a two-place room face each other across the table.
    EXPECT_NEAR(slots[2].y, slots[6].y, 1);
    EXPECT_NEAR(slots[2].x + slots[6].x + slots[2].width, 1280, 1);
}

// The table drawn with a card in every community slot: the felt in the middle, the community
// row's faces, a picture for the eye.
TEST(RoomLayout, TheTableIsDrawnWithItsCommunityCards) {
    ShippedRoom room;
    ASSERT_NE(room.manager, nullptr);
    room.world.RunFrames(1);
    for (const char* card :
         {"ACE_SPADES", "TEN_HEARTS", "QUEEN_DIAMONDS", "TWO_CLUBS", "NINE_HEARTS"})
        room.manager->SetCommunityCard(room.manager->GetCard(card));
    room.manager->SetShapeData(Decimal(2750));
    engine::render::OffscreenTarget target(room.world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    EXPECT_TRUE(target.SavePng(PictureFolder() / "Room.png"));

    const auto felt = target.PixelAt({640, 250});
    EXPECT_GT(felt.g, felt.r + 0.15f);
    const Rect first = engine::ui::RectOf(*room.manager->communityCards[0])->WorldRect();
    const auto face = target.PixelAt({first.x + first.width / 2, first.y + 6});
    EXPECT_GT(face.r, 0.9f);  // the white of the card's face
    EXPECT_TRUE(room.manager->shape->activeSelf());

    // Half the logical size: the ranks and suits still stand out from their faces.
    engine::render::OffscreenTarget small(room.world, 640, 360);
    ASSERT_TRUE(small.ok());
    small.Draw();
    EXPECT_TRUE(small.SavePng(PictureFolder() / "RoomSmall.png"));
}

// Every seat's dealer button stays clear of the seat's card backs (the four of an Omaha deal,
// where they are shown and where they land) and of its blind marks, bet spot and chips: none of
// them covers it. The seats are drawn with all of those shown, a picture for the eye.
TEST(RoomLayout, NoSeatsCardBacksOrMarksCoverItsDealerButton) {
    ShippedRoom room;
    ASSERT_NE(room.manager, nullptr);
    const auto numbered = [](std::string name, std::size_t i) {
        name += std::to_string(i);
        return name;
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (std::size_t slot = 0; slot < room.manager->placesGame.size(); ++slot) {
        SCOPED_TRACE(numbered("slot ", slot));
        engine::GameObject& seatObject = *room.manager->placesGame[slot].rootObject;
        seatObject.SetActive(true);
        UserViewController& seat = *seatObject.GetComponent<UserViewController>();
        ASSERT_TRUE(seat.dealer);
        seat.SetDealer(true);
        seat.SetCards(true, 4);
        const Rect button = engine::ui::RectOf(*seat.dealer)->WorldRect();
        std::vector<std::pair<std::string, Rect>> others;
        for (std::size_t i = 0; i < seat.cards.movingCards.size(); ++i)
            others.emplace_back(numbered("card back ", i),
                                engine::ui::RectOf(*seat.cards.movingCards[i])->WorldRect());
        for (std::size_t i = 0; i < seat.cards.cardPositions.size(); ++i)
            others.emplace_back(numbered("card place ", i),
                                seat.cards.cardPositions[i]->WorldRect());
        for (const auto& [name, part] :
             {std::pair{"small blind", seat.sbIcon}, std::pair{"big blind", seat.bBIcon},
              std::pair{"bet spot", seat.stack.shape}, std::pair{"chips", seat.stack.chips},
              std::pair{"bet chips", seat.stack.targetChips}})
            others.emplace_back(name, engine::ui::RectOf(*part)->WorldRect());
        for (const auto& [name, part] : others) EXPECT_FALSE(overlap(button, part)) << name;
    }
    room.world.RunFrames(1);
    engine::render::OffscreenTarget target(room.world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    EXPECT_TRUE(target.SavePng(PictureFolder() / "RoomDealerButtons.png"));
}

// Every seat's bet spot and bet pile stay clear of the seat's own card backs (the four of an
// Omaha deal, where they are shown and where they land), its frame, dealer button and blind
// marks, of every other seat's parts and of the community cards and the pot. The seats are drawn
// with a bet and their card backs, a picture for the eye.
TEST(RoomLayout, NoBetSpotCoversCardsMarksOrAnotherSeat) {
    ShippedRoom room;
    ASSERT_NE(room.manager, nullptr);
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const auto rectOf = [](const engine::GameObject& part) {
        return engine::ui::RectOf(part)->WorldRect();
    };
    // What each seat shows beside its bet: name and rectangle.
    std::vector<std::vector<std::pair<std::string, Rect>>> seatParts;
    std::vector<std::pair<Rect, Rect>> bets;  // the bet spot and pile of each seat
    for (const PlaceGame& place : room.manager->placesGame) {
        engine::GameObject& seatObject = *place.rootObject;
        seatObject.SetActive(true);
        UserViewController& seat = *seatObject.GetComponent<UserViewController>();
        seat.SetCards(true, 4);
        seat.SetDealer(true);
        seat.SetShapeData(Decimal(12345));
        std::vector<std::pair<std::string, Rect>> parts{{"frame", rectOf(seatObject)}};
        for (std::size_t i = 0; i < seat.cards.movingCards.size(); ++i)
            parts.emplace_back("card back " + std::to_string(i),
                               rectOf(*seat.cards.movingCards[i]));
        for (std::size_t i = 0; i < seat.cards.cardPositions.size(); ++i)
            parts.emplace_back("card place " + std::to_string(i),
                               seat.cards.cardPositions[i]->WorldRect());
        for (const auto& [name, part] :
             {std::pair{"dealer button", seat.dealer}, std::pair{"small blind", seat.sbIcon},
              std::pair{"big blind", seat.bBIcon}, std::pair{"chips", seat.stack.chips}})
            parts.emplace_back(name, rectOf(*part));
        seatParts.push_back(std::move(parts));
        bets.emplace_back(rectOf(*seat.stack.shape), rectOf(*seat.stack.targetChips));
    }
    std::vector<std::pair<std::string, Rect>> middle;
    for (std::size_t i = 0; i < room.manager->communityCards.size(); ++i)
        middle.emplace_back("community card " + std::to_string(i),
                            rectOf(*room.manager->communityCards[i]));
    middle.emplace_back("pot", rectOf(*room.manager->shape));
    middle.emplace_back("pot chips", rectOf(*room.manager->bankChips));

    for (std::size_t slot = 0; slot < bets.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const auto& [spot, pile] = bets[slot];
        EXPECT_FALSE(overlap(spot, pile)) << "the bet spot and its pile";
        for (std::size_t other = 0; other < bets.size(); ++other) {
            for (const auto& [name, part] : seatParts[other]) {
                EXPECT_FALSE(overlap(spot, part))
                    << "bet spot over slot " << other << "'s " << name;
                EXPECT_FALSE(overlap(pile, part))
                    << "bet pile over slot " << other << "'s " << name;
            }
            if (other == slot) continue;
            EXPECT_FALSE(overlap(spot, bets[other].first) || overlap(spot, bets[other].second) ||
                         overlap(pile, bets[other].first) || overlap(pile, bets[other].second))
                << "the bet of slot " << other;
        }
        for (const auto& [name, part] : middle) {
            EXPECT_FALSE(overlap(spot, part)) << "bet spot over the " << name;
            EXPECT_FALSE(overlap(pile, part)) << "bet pile over the " << name;
        }
    }
    room.world.RunFrames(1);
    engine::render::OffscreenTarget target(room.world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    EXPECT_TRUE(target.SavePng(PictureFolder() / "RoomBetSpots.png"));
}

}  // namespace
}  // namespace table_test
