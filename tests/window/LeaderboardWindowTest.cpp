// The live leaderboard in a real window, with the mouse: the guest opens it from the start
// screen, picks the world board, slides it on by one entry with the arrow and closes it. What the
// window shows is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardList.h"

namespace {

class LeaderboardWindowTest : public WindowRoadTest {
  protected:
    LeaderboardWindowTest() : WindowRoadTest("Poker leaderboard test") {}

    // An object of the open board, by its path below the popup's root.
    static engine::GameObject& InBoard(const std::string& path) {
        return Below(Board()->gameObject(), path);
    }
    static LeaderBoardController* Board() {
        return engine::World::Current().FindObjectOfType<LeaderBoardController>();
    }
    static bool Shows(PageType type, int index) {
        const LeaderBoardController* board = Board();
        return board && board->curPageType == type && board->userIndex == index &&
               board->countInCurrentPage > 0 && !board->userList->isMoving();
    }
};

TEST_F(LeaderboardWindowTest, TheGuestOpensTheWorldBoardSlidesItAndClosesIt) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    ASSERT_TRUE(Click(At("StartScreen/Buttons/Leaderboard")));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::Friends, 3); })) << log.All();
    world.RunFrames(2);
    ASSERT_TRUE(Click(InBoard("Board/Tabs/World")));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::World, 3); })) << log.All();
    ASSERT_TRUE(Click(InBoard("Board/Arrows/Right")));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::World, 4); })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("leaderboard.png"));

    ASSERT_TRUE(Click(InBoard("Board/Close")));
    EXPECT_TRUE(RunUntil([] { return Board() == nullptr; })) << log.All();
}

}  // namespace
