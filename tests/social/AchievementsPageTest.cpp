/*
 * Tests the paging, filling, tinting and descriptions of the achievements tab in a world built by
 * hand, without a layout. Build puts the catalogue and the player's profile into the shared
 * holders and then shows the page, which fills its tiles over several frames. A test therefore
 * calls Filled after each page change before it reads the tiles, because arrows are locked until
 * then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "social/AchievementsPage.h"
#include "support/LogCapture.h"

namespace {

using engine::ui::Color;

const Color kDefault{0.5f, 0.5f, 0.5f, 1.0f};
const Color kEarned{1.0f, 0.8f, 0.2f, 1.0f};

// The achievements tab with its ten tiles over a catalogue of `entries` achievements of this game
// (ids 1 to `entries`) and one of another game; the shown player has earned 2 and 12.
class AchievementsPageTest : public ::testing::Test {
  protected:
    void Build(int entries) {
        // The old world goes before the new one is made, so two providers and two pages never
        // exist together. The pointer is cleared first because the page it names dies with that
        // world.
        page = nullptr;
        world_.reset();
        world_ = std::make_unique<engine::World>();
        engine::World& world = *world_;
        world.CreateObject("Provider").AddComponent<Provider>();
        Achievements catalogue;
        catalogue.success = true;
        for (int id = 1; id <= entries; ++id) {
            Achievements::Achievement& entry = catalogue.achievements.emplace_back();
            entry.id = id;
            entry.name = "Achievement " + std::to_string(id);
            entry.game = AchievementsPage::kGame;
            // The other game's entry sits right after id 3, in the middle of the first page, so a
            // missing filter would shift each later tile and not just add one at the end.
            if (id == 3) {
                Achievements::Achievement other = entry;
                other.id = 900;
                other.game = "QZ_SLOTS";
                catalogue.achievements.push_back(other);
            }
        }
        DirectoryHolder::Instance()->achievements = catalogue;
        UserProfile profile;
        for (int id : {2, 12}) profile.achievements.emplace_back().achievement.emplace().id = id;
        PlayerHolder::Instance()->userProfile = profile;

        engine::GameObject& root = world.CreateObject("Achievements");
        // The page stays inactive while its colours and tiles are set, so that it is first shown
        // with all of them in place.
        root.SetActive(false);
        page = &root.AddComponent<AchievementsPage>();
        page->defaultColor = kDefault;
        page->activeColor = kEarned;
        for (int i = 0; i < AchievementsPage::kPerPage; ++i) {
            engine::GameObject& object = world.CreateObject("Tile", &root);
            auto& tile = object.AddComponent<AchievementFrame>();
            tile.frameButton = &object.AddComponent<engine::ui::Button>();
            tile.my_name = &world.CreateObject("Name", &object).AddComponent<engine::ui::Text>();
            tile.photo = &world.CreateObject("Photo", &object).AddComponent<engine::ui::Image>();
            tile.descriptionObject = &world.CreateObject("Description", &object);
            page->frames.emplace_back(&tile);
        }
        root.SetActive(true);
    }

    // The ids of the tiles shown.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& tile : page->frames)
            if (tile->gameObject().activeSelf()) ids.push_back(tile->id);
        return ids;
    }
    // Runs the frames a page takes to fill.
    void Filled() {
        // One tile is filled a frame, so ten tiles need ten frames; the two more leave room for
        // the start and the end of the fill.
        world_->RunFrames(AchievementsPage::kPerPage + 2);
        ASSERT_FALSE(page->blockClick);
    }
    static std::vector<int> Ids(int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    }

    testsupport::LogCapture log;
    std::unique_ptr<engine::World> world_;
    AchievementsPage* page = nullptr;
};

TEST_F(AchievementsPageTest, PagesOfTenTilesAndTheArrowsStopAtTheEnds) {
    struct Case {
        int entries;
        std::vector<std::vector<int>> pages;
    };
    // An empty catalogue still has one page, with no tile shown: its inner list is empty but
    // present, so pages[0] and back() are valid.
    const Case cases[] = {
        {25, {Ids(1, 10), Ids(11, 20), Ids(21, 25)}},
        {20, {Ids(1, 10), Ids(11, 20)}},
        {0, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        Build(c.entries);
        Filled();
        EXPECT_EQ(page->achievements.size(), static_cast<std::size_t>(c.entries))
            << "another game's entry is not listed";
        EXPECT_EQ(Shown(), c.pages[0]);
        for (std::size_t next = 1; next < c.pages.size(); ++next) {
            page->RightClick();
            Filled();
            EXPECT_EQ(Shown(), c.pages[next]);
        }
        const int last = page->page;
        page->RightClick();
        Filled();
        EXPECT_EQ(page->page, last) << "no page after the last";
        EXPECT_EQ(Shown(), c.pages.back());
        // Walks back to page 1: with three pages the index goes 2, 1, which makes two left clicks.
        // The extra click after the loop then tests the lower end.
        for (std::size_t back = c.pages.size() - 1; back > 0; --back) page->LeftClick(), Filled();
        page->LeftClick();
        Filled();
        EXPECT_EQ(page->page, 1) << "no page before the first";
    }
}

TEST_F(AchievementsPageTest, ATileAFrameWithTheArrowsLockedAndTheEarnedOnesTinted) {
    Build(25);
    world_->RunFrames(1);
    EXPECT_LT(Shown().size(), 10u) << "one tile a frame";
    page->blockClick = true;  // as an arrow leaves it while its page fills
    page->RightClick();
    EXPECT_EQ(page->page, 1) << "an arrow does nothing while a page fills";
    Filled();
    for (const auto& tile : page->frames) {
        // Only ids 1 to 10 are on this page, so of the two earned achievements just number 2 can
        // be tinted here.
        const Color expected = tile->id == 2 ? kEarned : kDefault;
        EXPECT_EQ(tile->photo->color, expected) << tile->id;
        EXPECT_EQ(tile->my_name->text, "Achievement " + std::to_string(tile->id));
    }
    page->RightClick();
    EXPECT_TRUE(page->blockClick);
    page->LeftClick();
    EXPECT_EQ(page->page, 2) << "locked until the page is filled";
    Filled();
    // Page 2 starts at id 11, so index 1 holds id 12. This tile showed the earned number 2 before,
    // at the same index.
    EXPECT_EQ(page->frames[1]->photo->color, kEarned) << "achievement 12";

    // Shown again, the tab is back at its first page.
    page->gameObject().SetActive(false);
    page->gameObject().SetActive(true);
    Filled();
    EXPECT_EQ(page->page, 1);
    EXPECT_EQ(Shown(), Ids(1, 10));
}

TEST_F(AchievementsPageTest, ATilesDescriptionShowsForTwoSecondsWithoutTakingASecondTap) {
    Build(5);
    Filled();
    AchievementFrame& tile = *page->frames[0];
    tile.ShowDescription();
    world_->RunFrames(1);
    EXPECT_TRUE(tile.descriptionObject->activeSelf());
    EXPECT_FALSE(tile.frameButton->interactable) << "a second tap is not taken";
    // Counts the description's time at 60 frames a second, with two frames to spare for the frame
    // that ends it.
    world_->RunFrames(static_cast<int>(AchievementFrame::kDescriptionSeconds * 60) + 2);
    EXPECT_FALSE(tile.descriptionObject->activeSelf());
    EXPECT_TRUE(tile.frameButton->interactable);
}

}  // namespace
