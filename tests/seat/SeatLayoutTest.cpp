#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "support/LogCapture.h"
#include "table/RoomGameManager.h"
#include "table/TableComponents.h"
#include "table/UserViewController.h"
#include "ui/UiComponents.h"

namespace seat_test {
namespace {

std::filesystem::path Assets() {
    const char* dir = std::getenv("POKER_SOURCE_DIR");
    return (dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / "assets";
}

// Every slot of the shipped room carries a seat view with its scene objects in place.
TEST(SeatLayout, EverySlotOfTheRoomHasASeatViewWithItsObjects) {
    testsupport::LogCapture log;
    RegisterUiComponents();
    RegisterTableComponents();
    engine::ui::SpriteRegistry::Instance().ScanFolder(Assets() / "sprites");
    auto& library = engine::ui::LayoutLibrary::Instance();
    const auto previousRoot = library.root();
    library.ClearCache();
    library.SetRoot(Assets() / "layouts");
    engine::World world;
    std::string error;
    auto document = library.Load("CasinoTandrel/Layouts/Root/Room", &error);
    ASSERT_TRUE(document) << error;
    engine::GameObject* root = engine::ui::Instantiate(world, document, nullptr, &error);
    ASSERT_NE(root, nullptr) << error;
    auto* manager = root->GetComponent<RoomGameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->placesGame.size(), 9u);
    for (std::size_t slot = 0; slot < manager->placesGame.size(); ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(manager->placesGame[slot].rootObject);
        // The slots start hidden; the table shows those of the room's places.
        manager->placesGame[slot].rootObject->SetActive(true);
        auto* seat = manager->placesGame[slot].rootObject->GetComponent<UserViewController>();
        ASSERT_NE(seat, nullptr);
        EXPECT_TRUE(seat->myName && seat->money && seat->photo && seat->userPhoto &&
                    seat->photoBg && seat->buttonPlay && seat->UIElements && seat->defaultPhoto);
        EXPECT_TRUE(seat->shape && seat->shapeData && seat->targetChips && seat->chips);
        EXPECT_TRUE(seat->timer && seat->movingText && seat->afkState && seat->winnerAnimator);
        EXPECT_TRUE(seat->dealer && seat->sbIcon && seat->bBIcon && seat->vipIcon &&
                    seat->giftPlace && seat->chatField);
        EXPECT_EQ(seat->movingCards.size(), 4u);
        EXPECT_EQ(seat->cardPositons.size(), 4u);
        EXPECT_EQ(seat->texasCards.size(), 2u);
        EXPECT_EQ(seat->omahaCards.size(), 4u);
        EXPECT_EQ(seat->timer->type, engine::ui::Image::Type::Filled);
        EXPECT_EQ(seat->timer->fillMethod, engine::ui::Image::FillMethod::Radial360);
    }
    library.SetRoot(previousRoot);
    library.ClearCache();
}

}  // namespace
}  // namespace seat_test
