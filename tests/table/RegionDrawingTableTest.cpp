// The table drawn region by region shows, frame after frame, what a whole drawing of the same
// frame shows: cards and chips flying over the felt, the seats and the community cards (pictures
// drawn scaled), and a seat's turn clock running.
#include <gtest/gtest.h>

#include <vector>

#include "TableFixture.h"
#include "core/holders/PlayerHolder.h"
#include "engine/render/Draw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "table/RoomHelper.h"
#include "table/UserViewController.h"

namespace {

using engine::GameObject;
using engine::ui::RectOf;
using table_test::ShippedRoom;

// Two targets watch the same world. One keeps its picture from frame to frame and redraws through
// Draw, the other is redrawn through DrawWhole each time, and their pixels must be equal after
// every one of the 45 frames.
TEST(RegionDrawingTable, FlightsAndATurnClockShowWhatAWholeDrawingShows) {
    ShippedRoom table;
    std::vector<RoomUser> players;
    for (int place = 0; place < 9; ++place)
        players.push_back(ShippedRoom::Player(place + 1, place, "player", "12500"));
    table.Build(9, players, "FLOP");
    PlayerHolder::Instance()->roomInfo->autoFold = 30;
    RoomGameManager& manager = *table.manager;
    auto* helper = table.root->GetComponent<RoomHelper>();
    ASSERT_NE(helper, nullptr);
    for (const char* card : {"ACE_SPADES", "TEN_HEARTS", "QUEEN_DIAMONDS"})
        manager.SetCommunityCard(manager.GetCard(card));
    table.world.RunFrames(2);

    engine::render::OffscreenTarget regions(table.world);
    engine::render::OffscreenTarget whole(table.world);
    ASSERT_TRUE(regions.ok());
    // This first drawing comes before any flight starts, so the loop below begins from a picture
    // that already exists and later frames have something to update.
    regions.Draw();

    std::vector<GameObject*> seats;
    for (const PlaceGame& place : manager.placesGame)
        if (place.rootObject && place.rootObject->activeSelf())
            seats.push_back(place.rootObject.Get());
    ASSERT_EQ(seats.size(), 9u);
    for (GameObject* seat : seats) {
        GameObject* backs = seat->FindInChildren("MovingCards");
        GameObject* places = seat->FindInChildren("CardPositons");
        ASSERT_TRUE(backs && places);
        // Each of the two card backs flies to the place with the same index, so both child lists
        // need at least two entries.
        for (std::size_t i = 0; i < 2; ++i) {
            GameObject* back = backs->children()[i];
            back->SetActive(true);
            helper->StartCoroutine(RoomHelper::MoveCard(
                0.01f, manager.cardDeck, RectOf(*places->children()[i]), back, true));
        }
        GameObject& carrier = table.world.CreateObject("carrier", &manager.gameObject());
        carrier.AddComponent<engine::ui::RectTransform>().SetPosition(RectOf(*seat)->Position());
        manager.ViewChips(carrier, Decimal(27500));
        // The carrier starts at its seat and is destroyed when it arrives. The lambda's reference
        // names the world's object, not the loop variable, so it still holds after this pass of
        // the loop ends.
        engine::ui::Tween::MoveTo(carrier, RectOf(*manager.bankChips)->Position(), 0.5,
                                  [&table, &carrier] { table.world.Destroy(carrier); });
    }
    auto* clock = seats[3]->GetComponent<UserViewController>();
    ASSERT_NE(clock, nullptr);
    clock->SetStaticWheel(true);
    clock->SetRadialTimer(30);

    int partial = 0;
    for (int frame = 0; frame < 45; ++frame) {
        table.world.RunFrames(1);
        regions.Draw();
        // A frame counts only if something was drawn and it was less than the full 1280 by 720,
        // which is 921600 pixels. Idle frames and full redraws are left out.
        if (regions.DrewLastFrame() && regions.LastDrawnPixels() < 1280u * 720u) ++partial;
        whole.DrawWhole();
        ASSERT_TRUE(regions.Rgba() == whole.Rgba()) << "frame " << frame;
    }
    // Equal pictures alone would also result from redrawing everything each frame, so at least 11
    // partial frames are required.
    EXPECT_GT(partial, 10) << "the frames were drawn whole";
}

}  // namespace
