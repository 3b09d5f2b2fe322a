// The table's button bar in a real window: the guest joins a table that computer players fill,
// clicks JOIN LIST with the mouse, and the bar shows LEAVE LIST with the waiting count and his
// place beside it; an EXIT that the server turns down keeps him at the table and the dealer chat
// says so. What the window shows is saved as pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "engine/ui/RectTransform.h"
#include "net/ConnectionManager.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/WaitingPositionUpdater.h"
#include "ui/table/ChatButtons.h"
#include "ui/table/DealerChat.h"

namespace {

using State = RightUIController::State;

class TableBarWindowTest : public WindowRoadTest {
  protected:
    TableBarWindowTest() : WindowRoadTest("Poker table bar test") {}

    static bool BarIn(State state) {
        const RightUIController* right = RightUIController::Instance();
        const RoomButtonsController* bar = RoomButtonsController::Instance();
        return right && bar && bar->isActive() && right->state == state;
    }

    // Clicks the object with the mouse and runs frames until the window has taken the click.
    bool ClickAndWait(engine::GameObject& object) {
        if (!Click(object)) return false;
        if (!RunUntil([&] { return MouseReleased(); })) return false;
        world.RunFrames(2);
        return true;
    }

    // Signs the guest in, closes the promotions and joins the room; true once its table is built
    // and the bar is in that state.
    bool JoinTable(const char* roomId, State state) {
        world.LoadSceneNow(1);
        if (!RunUntil(StartScreenFilled) || !ClosePromotions()) return false;
        Provider::Instance()->ConnectionManager()->GetJoinRoom(roomId, "", "poker");
        return RunUntil([state] {
            const RoomGameManager* table = RoomGameManager::Instance();
            return table && table->roomIsInit && BarIn(state);
        });
    }

    static bool Logged(const DealerChat& chat, const std::string& text) {
        for (const std::string& entry : chat.chatText())
            if (entry.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TableBarWindowTest, AClickOnJoinListPutsThePlayerOnTheWaitingList) {
    ASSERT_TRUE(JoinTable("106", State::WaitList)) << log.All();
    world.RunFrames(30);  // the seats' photos and the dealt cards settle

    RoomButtonsController& bar = *RoomButtonsController::Instance();
    RoomButton* join = bar.roomButton[static_cast<std::size_t>(RoomButtonName::JoinWL)].Get();
    ASSERT_NE(join, nullptr);
    ASSERT_TRUE(Click(join->gameObject()));
    ASSERT_TRUE(RunUntil([] { return BarIn(State::InWaitList); })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(bar.IsShown(RoomButtonName::LeaveWL));
    EXPECT_FALSE(bar.IsShown(RoomButtonName::JoinWL));
    EXPECT_EQ(WaitingPositionUpdater::Instance()->yourPosition->text, "YOUR POSITION: 1");

    EXPECT_TRUE(SavePicture("table-bar.png"));
}

// EXIT keeps its place while the buttons beside it come and go: it is where the pointer left it
// when the player sits down and STAND UP and REBUY appear.
TEST_F(TableBarWindowTest, ExitStaysUnderThePointerWhenRebuyAppears) {
    ASSERT_TRUE(JoinTable("101", State::Default)) << log.All();
    world.RunFrames(3);
    RoomButtonsController& bar = *RoomButtonsController::Instance();
    const auto placeOf = [&](RoomButtonName name) {
        return engine::ui::RectOf(bar.roomButton[static_cast<std::size_t>(name)]->gameObject())
            ->WorldRect();
    };
    ASSERT_TRUE(bar.IsShown(RoomButtonName::Exit));
    ASSERT_FALSE(bar.IsShown(RoomButtonName::Rebuy));
    const engine::ui::Rect exit = placeOf(RoomButtonName::Exit);
    const engine::ui::Rect menu = placeOf(RoomButtonName::OpenMenu);

    // Seated with the minimum buy-in: the stack has room for a rebuy.
    Provider::Instance()->ConnectionManager()->SitDown(400, -1);
    ASSERT_TRUE(RunUntil([&] {
        return BarIn(State::Play) && bar.IsShown(RoomButtonName::Rebuy) &&
               bar.IsShown(RoomButtonName::Stop);
    })) << log.All();
    world.RunFrames(3);
    EXPECT_EQ(placeOf(RoomButtonName::Exit), exit);
    EXPECT_EQ(placeOf(RoomButtonName::OpenMenu), menu);
}

// A click on EXIT that the server turns down keeps the guest at his table: EXIT is still there,
// the DEALER button opens the dealer chat, which says the table could not be left, and the next
// click on EXIT takes him to the lobby.
TEST_F(TableBarWindowTest, ARefusedExitKeepsThePlayerAtTheTableAndTheDealerChatSaysSo) {
    ASSERT_TRUE(JoinTable("101", State::Default)) << log.All();
    world.RunFrames(3);
    ASSERT_EQ(Hook("/__control/answer?path=/poker/leave_room&fixture=leave/refused&times=1"), 200);

    RoomButtonsController& bar = *RoomButtonsController::Instance();
    engine::GameObject& exit =
        bar.roomButton[static_cast<std::size_t>(RoomButtonName::Exit)]->gameObject();
    ASSERT_TRUE(ClickAndWait(exit));
    DealerChat& chat = *world.FindObjectOfType<DealerChat>(true);
    ASSERT_TRUE(RunUntil([&] { return Logged(chat, ConnectionManager::kTableNotLeftMessage); }))
        << log.All();
    EXPECT_EQ(Application()->state, ApplicationState::Room);
    ASSERT_NE(RoomGameManager::Instance(), nullptr);
    EXPECT_TRUE(bar.IsShown(RoomButtonName::Exit));

    OpenDealerChatButton* dealer = world.FindObjectOfType<OpenDealerChatButton>();
    ASSERT_NE(dealer, nullptr);
    ASSERT_TRUE(ClickAndWait(dealer->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return chat.isActive(); })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("table-not-left.png"));

    ASSERT_TRUE(ClickAndWait(dealer->gameObject()));
    ASSERT_FALSE(chat.isActive());
    ASSERT_TRUE(ClickAndWait(exit));
    ASSERT_TRUE(RunUntil([] {
        return Application()->state == ApplicationState::Lobby && !RoomGameManager::Instance();
    })) << log.All();
}

}  // namespace
