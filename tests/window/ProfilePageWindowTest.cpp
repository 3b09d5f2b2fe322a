// Another player's profile in a real window: the guest watches the dealer's starter table,
// clicks a computer player's photo with the mouse, and the profile window opens on his profile
// page with his photo, name, flag, level bar, statistics and VIP badge; what the window shows is
// saved as a picture.
#include <gtest/gtest.h>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "social/ProfileController.h"
#include "social/ProfilePage.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"

namespace {

class ProfilePageWindowTest : public WindowRoadTest {
  protected:
    ProfilePageWindowTest() : WindowRoadTest("Poker profile test", {"--seed", "7"}) {}

    static UserViewController* BotSeat() {
        RoomGameManager* table = RoomGameManager::Instance();
        if (!table) return nullptr;
        for (std::size_t slot = 0; slot < table->placesGame.size(); ++slot) {
            UserViewController* view = table->ViewOfSlot(static_cast<int>(slot));
            if (view && view->userId >= 900001 && view->gameObject().activeInHierarchy())
                return view;
        }
        return nullptr;
    }
};

TEST_F(ProfilePageWindowTest, AClickOnAComputerPlayersPhotoShowsHisProfilePage) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom("101", "", "poker");
    ASSERT_TRUE(RunUntil([] { return BotSeat() != nullptr; })) << log.All();
    engine::Ref<UserViewController> seat = BotSeat();
    ASSERT_TRUE(Click(*seat->userPhoto));
    ASSERT_TRUE(RunUntil([] {
        const Profile_Page* page = Profile_Page::Instance();
        return ProfileController::Instance() && page && !page->profileName.empty();
    })) << log.All();
    const Profile_Page& page = *Profile_Page::Instance();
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
