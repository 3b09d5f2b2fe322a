// The older leaderboard screen in a real window, with the mouse, against the development
// server: nothing in the client opens it, so the test builds its layout over the start screen as
// a screen that carries it would. The guest picks the world board, pages it and his buddies on
// with the arrows and closes the screen. What the window shows is saved as a picture.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "WindowRoad.h"
#include "engine/ui/Layout.h"
#include "social/OlderLeaderboard.h"

namespace {

class OlderLeaderboardWindowTest : public WindowRoadTest {
  protected:
    OlderLeaderboardWindowTest() : WindowRoadTest("Poker older leaderboard test") {}

    static VelmoraPoker::Leaderboard* Screen() {
        return engine::World::Current().FindObjectOfType<VelmoraPoker::Leaderboard>();
    }
    static engine::GameObject& InScreen(const std::string& path) {
        engine::GameObject* object = &Screen()->gameObject();
        for (std::size_t from = 0; object;) {
            const std::size_t next = path.find('/', from);
            object = object->FindChild(path.substr(from, next - from));
            if (next == std::string::npos) break;
            from = next + 1;
        }
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    // The board shows that kind at that page, and both carousels stand still.
    static bool Shows(PageType type, int page, int buddyPage) {
        const VelmoraPoker::Leaderboard* screen = Screen();
        return screen && screen->curPageType == type && screen->Board(type) &&
               screen->page() == page && screen->BuddyList() && screen->buddyPage() == buddyPage &&
               !screen->isMoving() && !screen->isBuddyPageMove();
    }
};

TEST_F(OlderLeaderboardWindowTest, TheGuestPagesTheWorldBoardAndHisBuddiesAndClosesTheScreen) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    std::string error;
    auto doc = engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/OlderLeaderboard", &error);
    ASSERT_TRUE(doc) << error;
    ASSERT_NE(engine::ui::Instantiate(world, doc), nullptr);
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::Friends, 0, 0); })) << log.All();
    ASSERT_GT(Screen()->BuddyList()->size(), 4u);

    ASSERT_TRUE(Click(InScreen("World")));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::World, 0, 0); })) << log.All();
    ASSERT_TRUE(Click(InScreen("BoardArrows/Right")));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::World, 1, 0); })) << log.All();
    ASSERT_TRUE(Click(InScreen("BuddyArrows/Right")));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::World, 1, 1); })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("older-leaderboard.png"));

    ASSERT_TRUE(Click(InScreen("Close")));
    EXPECT_TRUE(RunUntil([] { return Screen() == nullptr; })) << log.All();
}

}  // namespace
