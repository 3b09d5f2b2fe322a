// Another player's profile in a real window: the guest watches the dealer's starter table,
// clicks a computer player's photo with the mouse, and the profile window opens on his profile
// page with his photo, name, flag, level bar, statistics and VIP badge; what the window shows is
// saved as a picture.
#include <gtest/gtest.h>

#include "WindowRoad.h"
#include "core/holders/PlayerHolder.h"
#include "social/ProfilePage.h"
#include "support/StarterTable.h"
#include "table/UserViewController.h"

namespace {

class ProfilePageWindowTest : public WindowRoadTest {
  protected:
    ProfilePageWindowTest() : WindowRoadTest("Poker profile test", {"--seed", "7"}) {}
};

TEST_F(ProfilePageWindowTest, AClickOnAComputerPlayersPhotoShowsHisProfilePage) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    testsupport::WatchStarterTable();
    ASSERT_TRUE(RunUntil([] { return testsupport::ComputerPlayerSeat() != nullptr; })) << log.All();
    engine::Ref<UserViewController> seat = testsupport::ComputerPlayerSeat();
    ASSERT_TRUE(Click(*seat->identity.userPhoto));
    ASSERT_TRUE(RunUntil([] { return testsupport::FilledProfilePage() != nullptr; })) << log.All();
    const Profile_Page& page = *testsupport::FilledProfilePage();
    EXPECT_EQ(PlayerHolder::Instance()->userProfile->info->id, seat->userId);
    EXPECT_TRUE(page.gameObject().activeInHierarchy());
    EXPECT_TRUE(page.vip->activeSelf());
    EXPECT_TRUE(page.flag->gameObject().activeSelf());
    ASSERT_TRUE(page.flag->sprite);
    EXPECT_EQ(page.flag->sprite->name(), "profile/flags/DE");
    // The photo has come in the meantime; a few frames draw the page whole.
    world.RunFrames(10);
    EXPECT_TRUE(SavePicture("profile-page.png"));
}

}  // namespace
