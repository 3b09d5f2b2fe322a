// The own profile window's tabs in a real window, with the mouse: the guest opens the Texas lobby,
// opens the menu panel with MENU and his profile with PROFILE, then clicks the ACHIEVEMENTS tab
// (the catalogue's first page, the one he has earned tinted), pages on with the arrow, clicks the
// HANDS tab (his wins with each hand combination and the experience of such a win), the BUDDIES
// tab (his buddies with their remove buttons) and goes back to PROFILE; each click shows its tab
// alone, with its header on and the others off. Last, as a guest, INVITE FRIENDS asks him to
// connect his social network. The achievements and hands tabs are saved as pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowRoad.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "social/AchievementsPage.h"
#include "social/BuddyPage.h"
#include "social/ProfileController.h"
#include "social/ProfilePage.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/MenuButtonController.h"

namespace {

class ProfileTabsWindowTest : public WindowRoadTest {
  protected:
    ProfileTabsWindowTest() : WindowRoadTest("Poker profile tabs test") {}

    static constexpr const char* kTabs[] = {"ProfileTab", "GiftsTab", "AchievementsTab",
                                            "CombinationsTab", "BuddiesTab"};
    static constexpr const char* kPages[] = {"ProfilePage", "GiftsPage", "AchievementsPage",
                                             "CombinationsPage", "BuddiesPage"};

    // Only that tab's page is shown, and only its header is on.
    ::testing::AssertionResult ShowsOnly(int tab) const {
        for (int i = 0; i < 5; ++i) {
            const bool page = At(std::string("ProfileRoot/Panel/Pages/") + kPages[i]).activeSelf();
            const auto* header = At(std::string("ProfileRoot/Panel/Tabs/") + kTabs[i])
                                     .GetComponent<engine::ui::Toggle>();
            if (page != (i == tab)) return ::testing::AssertionFailure() << kPages[i] << " " << page;
            if (!header || header->isOn() != (i == tab))
                return ::testing::AssertionFailure() << kTabs[i] << " is not as it should be";
        }
        return ::testing::AssertionSuccess();
    }

    // The achievements tab shows that page, filled: `tiles` tiles, named.
    bool AchievementsShow(int page, int tiles) const {
        const AchievementsPage* tab = world.FindObjectOfType<AchievementsPage>();
        if (!tab || tab->page != page || tab->blockClick) return false;
        int shown = 0;
        for (const auto& tile : tab->frames)
            if (tile && tile->gameObject().activeSelf() && !tile->my_name->text.empty()) ++shown;
        return shown == tiles;
    }

    // The buddies tab's rows that are shown.
    std::vector<BuddyUserBlock*> BuddyRows() const {
        std::vector<BuddyUserBlock*> rows;
        const BuddyPageController* tab = world.FindObjectOfType<BuddyPageController>();
        if (!tab) return rows;
        for (const auto& frame : tab->frames)
            if (frame && frame->activeSelf())
                if (auto* row = frame->GetComponent<BuddyUserBlock>(); row && !row->user_id.empty())
                    rows.push_back(row);
        return rows;
    }
};

TEST_F(ProfileTabsWindowTest, TheOwnProfileFromTheMenuAndItsAchievementsHandsAndBuddiesTabs) {
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();

    ASSERT_TRUE(ClickOn("Lobby/TopBar/Menu"));
    ASSERT_TRUE(RunUntil([] {
        return MenuButtonController::Instance() && MenuButtonController::Instance()->isActive;
    })) << log.All();
    ASSERT_TRUE(ClickOn("MenuPanel/Panel/OpenProfile"));
    ASSERT_TRUE(RunUntil([] {
        const Profile_Page* page = Profile_Page::Instance();
        return ProfileController::Instance() && page && !page->profileName.empty();
    })) << log.All();
    EXPECT_FALSE(MenuButtonController::Instance()->isActive);
    EXPECT_EQ(PlayerHolder::Instance()->userProfile->info->id, DirectoryHolder::Instance()->user->userId);
    EXPECT_TRUE(ShowsOnly(0));

    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Tabs/AchievementsTab"));
    ASSERT_TRUE(RunUntil([&] { return AchievementsShow(1, 10); })) << log.All();
    EXPECT_TRUE(ShowsOnly(2));
    // The guest has earned the first one: its tile alone keeps its colours.
    const AchievementsPage& achievements = *world.FindObjectOfType<AchievementsPage>();
    for (std::size_t i = 0; i < achievements.frames.size(); ++i) {
        const auto* tile = achievements.frames[i]->GetComponent<engine::ui::Image>();
        EXPECT_EQ(tile->color, i == 0 ? achievements.activeColor : achievements.defaultColor) << i;
    }
    // The icons come in the meantime; a few frames draw the tab whole.
    world.RunFrames(10);
    EXPECT_TRUE(SavePicture("profile-achievements.png"));

    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Pages/AchievementsPage/Right"));
    ASSERT_TRUE(RunUntil([&] { return AchievementsShow(2, 10); })) << log.All();

    // The development server's guest has won hands with four combinations; the configuration
    // gives every combination its experience.
    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Tabs/CombinationsTab"));
    ASSERT_TRUE(RunUntil([&] { return ShowsOnly(3); })) << log.All();
    struct Row {
        const char* code;
        const char* count;
        const char* bonus;
    };
    for (const Row& row : {Row{"HC", "Won: 6", "(+1XP.)"}, Row{"1P", "Won: 7", "(+2XP.)"},
                           Row{"F", "Won: 1", "(+15XP.)"}, Row{"RF", "Won: 0", "(+250XP.)"}}) {
        const std::string path =
            std::string("ProfileRoot/Panel/Pages/CombinationsPage/Row") + row.code;
        EXPECT_EQ(At(path + "/Count").GetComponent<engine::ui::Text>()->text, row.count)
            << row.code;
        EXPECT_EQ(At(path + "/Bonus").GetComponent<engine::ui::Text>()->text, row.bonus)
            << row.code;
    }
    EXPECT_TRUE(SavePicture("profile-hands.png"));

    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Tabs/BuddiesTab"));
    ASSERT_TRUE(RunUntil([&] { return BuddyRows().size() == 10; })) << log.All();
    EXPECT_TRUE(ShowsOnly(4));
    for (const BuddyUserBlock* row : BuddyRows()) {
        EXPECT_FALSE(row->my_name->text.empty()) << row->user_id;
        EXPECT_TRUE(row->deleteButton->activeSelf()) << row->user_id;
    }

    // Back on the profile tab; the achievements tab starts again from its first page.
    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Tabs/ProfileTab"));
    ASSERT_TRUE(RunUntil([&] { return ShowsOnly(0); })) << log.All();
    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Tabs/AchievementsTab"));
    ASSERT_TRUE(RunUntil([&] { return AchievementsShow(1, 10); })) << log.All();
    EXPECT_TRUE(ShowsOnly(2));

    // A guest's INVITE FRIENDS on the buddies tab asks him to connect his social network first.
    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Tabs/BuddiesTab"));
    ASSERT_TRUE(RunUntil([&] { return ShowsOnly(4); })) << log.All();
    ASSERT_TRUE(ClickOn("ProfileRoot/Panel/Pages/BuddiesPage/Invite"));
    EXPECT_TRUE(RunUntil([] {
        const engine::GameObject* shown = PopupViewManager::Instance()->GetOpenedPopup();
        return shown && shown->name() == "ConnectToFacebookPopup" && !ProfileController::Instance();
    })) << log.All();
}

}  // namespace
