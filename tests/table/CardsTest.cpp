/*
 * Checks the way from a card's text to its picture on the table: the lookup of a face object, the
 * copying of its sprite onto a card, and the timed flight of a card between two places. Each test
 * builds its objects in a world of its own. The flights run as coroutines, so they move on only
 * when the test runs that world's frames.
 */
#include <gtest/gtest.h>

#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "table/CardsIdent.h"
#include "table/RoomHelper.h"

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::SpriteRenderer;
using engine::ui::Vec2;

// The tests tell sprites apart by name alone, so one pixel is enough.
engine::ui::SpritePtr Picture(const std::string& name) {
    return Sprite::FromPixels(
        name, std::make_shared<const engine::ui::Pixels>(engine::ui::Pixels{1, 1, {0, 0, 0, 255}}));
}

TEST(CardsIdent, CardTextsSelectTheirFaceAndNothingElse) {
    engine::World world;
    CardsIdent cards;
    GameObject& tenOfHearts = world.CreateObject("TEN_HEARTS");
    GameObject& aceOfSpades = world.CreateObject("ACE_SPADES");
    cards.heats.TEN = &tenOfHearts;
    cards.spades.ACE = &aceOfSpades;

    EXPECT_EQ(cards.Find("TEN_HEARTS"), &tenOfHearts);
    EXPECT_EQ(cards.Find("ACE_SPADES"), &aceOfSpades);
    // "ACE_SPADES_X" and "TEN_HEART" come close to cards that are set, so a match by prefix or a
    // looser parse would show here.
    for (const char* text : {"", "10_HEARTS", "TEN-HEARTS", "ten_hearts", "TENHEARTS",
                             "ACE_SPADES_X", "TEN_HEART", "_HEARTS", "TEN_"})
        EXPECT_EQ(cards.Find(text), nullptr) << text;
    // A card the layout did not set gives none.
    EXPECT_EQ(cards.Find("TWO_CLUBS"), nullptr);
}

TEST(RoomHelper, ChangeCardPutsTheFaceOnTheImageBeforeTheSpriteRenderer) {
    engine::World world;
    GameObject& face = world.CreateObject("face");
    face.AddComponent<SpriteRenderer>().sprite = Picture("table/cards/ACE_SPADES");

    GameObject& both = world.CreateObject("both");
    auto& image = both.AddComponent<Image>();
    auto& renderer = both.AddComponent<SpriteRenderer>();
    GameObject& rendererOnly = world.CreateObject("renderer");
    auto& onlyRenderer = rendererOnly.AddComponent<SpriteRenderer>();
    GameObject& bare = world.CreateObject("bare");

    RoomHelper::ChangeCard(&both, &face);
    RoomHelper::ChangeCard(&rendererOnly, &face);
    RoomHelper::ChangeCard(&bare, &face);
    RoomHelper::ChangeCard(nullptr, &face);
    // This comes after the good call on the same object, so the checks below also prove that a
    // missing face leaves the earlier one in place.
    RoomHelper::ChangeCard(&both, nullptr);

    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->name(), "table/cards/ACE_SPADES");
    EXPECT_FALSE(renderer.sprite);
    ASSERT_TRUE(onlyRenderer.sprite);
    EXPECT_EQ(onlyRenderer.sprite->name(), "table/cards/ACE_SPADES");
}

// The world owns the objects; the pointers are good only until their object is destroyed.
struct Flight {
    engine::World world;
    RoomHelper* helper = nullptr;
    RectTransform* start = nullptr;
    RectTransform* finish = nullptr;
    RectTransform* card = nullptr;

    Flight() {
        helper = &world.CreateObject("helper").AddComponent<RoomHelper>();
        start = &world.CreateObject("deck").AddComponent<RectTransform>();
        finish = &world.CreateObject("place").AddComponent<RectTransform>();
        card = &world.CreateObject("card").AddComponent<RectTransform>();
        start->SetPosition({100, 100});
        finish->SetPosition({433, 767});
    }
    void Fly(float time) {
        // The coroutine belongs to the helper, not to the card, so MoveCard itself has to notice
        // when the card goes.
        helper->StartCoroutine(RoomHelper::MoveCard(time, start, finish, &card->gameObject(), true),
                               "MoveCard");
    }
};

TEST(RoomHelper, MoveCardTakesThirtyFourStepsThenSnapsExactlyOntoTheEnd) {
    Flight flight;
    flight.Fly(1.0f);  // a pause of 10 ms per step: one step a frame at 60 frames a second
    EXPECT_EQ(flight.card->Position(), (Vec2{100, 100}));  // the first step runs at once: t = 0
    // Step 1 has already run, so 33 frames bring step 34: 33 × 0.03 = 0.99.
    flight.world.RunFrames(33);
    // The 34th step, t = 0.99, is not yet the end.
    const Vec2 almost = flight.card->Position();
    EXPECT_NEAR(almost.x, 100 + 333 * 0.99f, 0.01f);
    EXPECT_NEAR(almost.y, 100 + 667 * 0.99f, 0.01f);
    flight.world.RunFrames(1);
    EXPECT_EQ(flight.card->Position(), (Vec2{433, 767}));
}

TEST(RoomHelper, MoveCardFollowsAMovingTargetAndEndsWhenTheCardGoes) {
    Flight flight;
    flight.Fly(0.01f);
    flight.world.RunFrames(10);
    flight.finish->SetPosition({-50, 20});
    // 40 frames in all outlast the 34 steps and the snap, which must use the new place.
    flight.world.RunFrames(30);
    EXPECT_EQ(flight.card->Position(), (Vec2{-50, 20}));

    Flight gone;
    gone.Fly(0.01f);
    gone.world.RunFrames(5);
    gone.world.DestroyImmediate(gone.card->gameObject());
    gone.world.RunFrames(40);  // the flight ends without touching the card
}

}  // namespace
