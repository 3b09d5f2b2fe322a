// The live leaderboard in a real window, with the mouse: the guest opens it from the start
// screen, picks the world board, slides it on by one entry with the arrow and closes it; on the
// friends board he sends a friend free chips and opens another friend's profile with the buttons
// of their frames. What the window shows is saved as pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowRoad.h"
#include "core/holders/PlayerHolder.h"
#include "economy/ShopScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardFrame.h"
#include "social/LeaderboardList.h"
#include "support/ControlHooks.h"
#include "ui/PopupViewManager.h"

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
    static std::string Opened() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup ? popup->name() : std::string();
    }
    static engine::ui::Rect RectOf(const engine::GameObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->WorldRect();
    }
    static bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    // The frames in view that show another player, left to right.
    static std::vector<LeaderboardFrame*> OtherPlayersInView() {
        std::vector<LeaderboardFrame*> frames;
        for (const auto& frame : Board()->userList->Frames())
            if (frame && frame->gameObject().activeInHierarchy() && !frame->user_id.empty() &&
                frame->user_id != std::to_string(PlayerHolder::Instance()->userInfo()->id) &&
                RectOf(frame->gameObject()).x < 1030)
                frames.push_back(frame.Get());
        return frames;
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

TEST_F(LeaderboardWindowTest, AFriendsFrameSendsHimFreeChipsAndOpensHisProfile) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(Click(At("StartScreen/Buttons/Leaderboard")));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::Friends, 3); })) << log.All();
    world.RunFrames(3);

    // Each frame's rank, name and balance stand clear of its buttons.
    std::vector<LeaderboardFrame*> friends = OtherPlayersInView();
    ASSERT_GE(friends.size(), 2u);
    for (LeaderboardFrame* frame : friends) {
        for (const engine::GameObject* text : {&frame->level->gameObject(),
                                               &frame->my_name->gameObject(),
                                               &frame->balance->gameObject()})
            for (const engine::GameObject* button : {frame->bragButton.Get(),
                                                     &frame->sendChipsButton->gameObject(),
                                                     frame->sendGiftButton.Get()})
                EXPECT_FALSE(button->activeInHierarchy() &&
                             Overlap(RectOf(*text), RectOf(*button)))
                    << text->name() << " under " << button->name() << " of " << frame->user_id;
    }
    // The photos in, without their loading spinners.
    ASSERT_TRUE(RunUntil([&] {
        for (LeaderboardFrame* frame : friends)
            if (!frame->photo->children().empty()) return false;
        return true;
    })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("leaderboard-friends.png"));

    // FREE CHIPS asks for the allowance and offers the transfer; SEND sends it.
    const std::string receiver = friends[0]->user_id;
    ASSERT_TRUE(Click(friends[0]->sendChipsButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Opened() == "SendChips"; })) << log.All();
    world.RunFrames(3);
    const auto* offer = world.FindObjectOfType<SendChipsPopUp>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->user_id, receiver);
    EXPECT_EQ(offer->topText->text, "500 Chips");
    // The texts stand below the popup's header and clear of each other.
    const engine::GameObject& header = At("SendChips/Panel/Header");
    const std::vector<const engine::GameObject*> texts = {
        &offer->topText->gameObject(), &offer->middleText->gameObject(),
        &offer->limitsText->gameObject()};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(Overlap(RectOf(*texts[i]), RectOf(header))) << texts[i]->name();
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(RectOf(*texts[i]), RectOf(*texts[j])))
                << texts[i]->name() << " and " << texts[j]->name();
    }
    EXPECT_TRUE(SavePicture("leaderboard-free-chips.png"));
    ASSERT_TRUE(ClickOn("SendChips/Panel/Send"));
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        return ++frames % 8 == 0 &&
               testsupport::AskHook(server.Port(), "GET", "/__control/shop/log").body ==
                   "free transfer to " + receiver + "\n";
    })) << log.All();
    // The board comes back when the transfer's popup has closed.
    ASSERT_TRUE(RunUntil([] { return Board() && Board()->gameObject().activeInHierarchy(); }));
    world.RunFrames(3);

    // A finger drawn to the left over a frame slides the board on by one entry.
    const engine::ui::Rect middle = RectOf(friends[1]->gameObject());
    const int x = static_cast<int>(middle.x + middle.width / 2);
    const int y = kHeight - static_cast<int>(middle.y + middle.height * 0.55f);
    ASSERT_TRUE(WindowTool("mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) +
                           " mousedown 1"));
    ASSERT_TRUE(RunUntil([&] { return ui.input().TouchCount() == 1; }));
    ASSERT_TRUE(WindowTool("mousemove --window %1 " + std::to_string(x - 200) + " " +
                           std::to_string(y) + " mouseup 1"));
    ASSERT_TRUE(RunUntil([] { return Shows(PageType::Friends, 4); })) << log.All();
    friends = OtherPlayersInView();

    // A click on a friend's photo opens his profile.
    ASSERT_TRUE(Click(*friends[1]->photo));
    EXPECT_TRUE(RunUntil([] { return Opened() == "ProfileRoot"; })) << log.All();
}

}  // namespace
