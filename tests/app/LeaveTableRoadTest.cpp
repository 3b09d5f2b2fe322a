// Leaving the dealer's tables and coming back, on the client's own scenes over loopback against
// the development server, headless: what the table showed (the Sit'n'Go notice, the chat panels,
// the hand rankings, the dealer chat's lines) is gone from the lobby and the start screen; a gift
// on a seat is on that seat again when the player comes back; a player whom his login seats
// again is offered the chat button.
#include <gtest/gtest.h>

#include <string>

#include "application/ApplicationManager.h"
#include "application/RestartControls.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/RectTransform.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "support/ControlHooks.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"
#include "ui/TableInterfaces.h"
#include "ui/table/DealerChat.h"

namespace {

class LeaveTableRoadTest : public testsupport::ClientRoadTest {
  protected:
    // Joins the room as a watcher and waits for its table to be built.
    bool Watch(const std::string& roomId, const std::string& kind = "poker") {
        Connection().GetJoinRoom(roomId, "", kind);
        return RunUntil([] {
            const RoomGameManager* table = RoomGameManager::Instance();
            const RoomButtonsController* bar = RoomButtonsController::Instance();
            return table && table->roomIsInit && bar && bar->IsShown(RoomButtonName::Exit);
        });
    }

    static void TapExit() {
        RoomButtonsController::Instance()
            ->roomButton[static_cast<std::size_t>(RoomButtonName::Exit)]
            ->button()
            ->Click();
    }

    // Leaves through the bar's exit and waits for the lobby.
    bool Exit() {
        TapExit();
        return RunUntil([] {
            return Application()->state == ApplicationState::Lobby && !RoomGameManager::Instance();
        });
    }

    static const DealerChat& TheDealerChat() {
        return *engine::World::Current().FindObjectOfType<DealerChat>(true);
    }
    static const PlayerChatPanel& PlayerChat() {
        return *engine::World::Current().FindObjectOfType<PlayerChatPanel>(true);
    }

    static ConnectionManager& Connection() { return *Provider::Instance()->ConnectionManager(); }
};

enum class Away { ExitToTheLobby, BackToTheStartScreen };

class LeaveTableOverlaysTest : public LeaveTableRoadTest,
                               public ::testing::WithParamInterface<Away> {};

TEST_P(LeaveTableOverlaysTest, WhatTheTableShowedStaysBehind) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    // A tournament nobody has entered yet: its notice waits for the players.
    ASSERT_TRUE(Watch("401", "sitngo")) << log.All();
    PopupViewManager& popups = *PopupViewManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(popups.sitNgoMessage); })) << log.All();
    EXPECT_EQ(Application()->currentRoom, CurrentRoom::SitnGo);
    const engine::Ref<engine::GameObject> notice = popups.sitNgoMessage;
    // What the table's buttons open, and a line of the table.
    popups.ShowDealerChat();
    popups.ShowPlayerChat();
    popups.OpenHandRankings();
    Provider::Instance()->EventManager()->SendChatMsg(ChatData("Eve wins 400", TextColor::empty));
    world.RunFrames(1);
    ASSERT_TRUE(TheDealerChat().isActive() && PlayerChat().isActive() && popups.handRankings);
    ASSERT_FALSE(TheDealerChat().chatText().empty());

    if (GetParam() == Away::ExitToTheLobby) {
        ASSERT_TRUE(Exit()) << log.All();
    } else {
        world.CreateObject("BackButton").AddComponent<GoToSplashScreen>().Click();
        ASSERT_TRUE(RunUntil([] {
            return Application()->state == ApplicationState::StartScreen &&
                   !RoomGameManager::Instance();
        })) << log.All();
    }
    world.RunFrames(2);
    EXPECT_FALSE(popups.sitNgoMessage);
    EXPECT_FALSE(notice) << "the notice is destroyed";
    EXPECT_FALSE(TheDealerChat().isActive());
    EXPECT_FALSE(PlayerChat().isActive());
    EXPECT_FALSE(popups.handRankings);
    EXPECT_TRUE(TheDealerChat().chatText().empty());
}

INSTANTIATE_TEST_SUITE_P(LeaveTable, LeaveTableOverlaysTest,
                         ::testing::Values(Away::ExitToTheLobby, Away::BackToTheStartScreen),
                         [](const ::testing::TestParamInfo<Away>& info) {
                             return info.param == Away::ExitToTheLobby ? "ExitToTheLobby"
                                                                       : "BackToTheStartScreen";
                         });

// A leave that the server turns down, or answers with nothing readable, keeps the player at his
// table: the dealer chat tells him, the exit is still there, and its next tap leaves.
TEST_F(LeaveTableRoadTest, ALeaveNotTakenKeepsThePlayerAtHisTableAndTellsHim) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    for (const char* fixture : {"leave/refused", "leave/unreadable", "leave/empty"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(Watch("101")) << log.All();
        ASSERT_EQ(Hook(std::string("/__control/answer?path=/poker/leave_room&fixture=") +
                       fixture + "&times=1"),
                  200);
        TapExit();
        ASSERT_TRUE(RunUntil([] {
            for (const std::string& line : TheDealerChat().chatText())
                if (line.find(ConnectionManager::kTableNotLeftMessage) != std::string::npos)
                    return true;
            return false;
        })) << log.All();
        world.RunFrames(2);
        EXPECT_EQ(Application()->state, ApplicationState::Room);
        ASSERT_NE(RoomGameManager::Instance(), nullptr);
        EXPECT_TRUE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Exit));
        ASSERT_TRUE(Exit()) << log.All();
    }
}

TEST_F(LeaveTableRoadTest, AGiftOnASeatIsOnItAgainWhenThePlayerComesBack) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(Watch("101")) << log.All();
    const int own = PlayerHolder::Instance()->userInfo()->id;
    int receiverId = 0;
    for (const RoomUser& player : PlayerHolder::Instance()->gameInfo->players)
        if (player.id != own) receiverId = player.id;
    ASSERT_NE(receiverId, 0) << "the table has computer players";
    Connection().SendGift(std::to_string(receiverId), "1",
                          PlayerHolder::Instance()->gameInfo->gameId);
    ASSERT_TRUE(RunUntil([&] {
        const UserViewController* seat = RoomGameManager::Instance()->GetController(receiverId);
        return seat && !seat->identity.giftPlace->children().empty() &&
               RoomGameManager::Instance()->giftsInFlight.empty();
    })) << log.All();

    ASSERT_TRUE(Exit()) << log.All();
    ASSERT_TRUE(Watch("101")) << log.All();
    const UserViewController* seat = RoomGameManager::Instance()->GetController(receiverId);
    ASSERT_NE(seat, nullptr);
    ASSERT_EQ(seat->identity.giftPlace->children().size(), 1u) << "the gift came with the table";
    const engine::GameObject& gift = *seat->identity.giftPlace->children().front();
    const engine::ui::Vec2 at = engine::ui::RectOf(gift)->Position();
    const engine::ui::Vec2 place = engine::ui::RectOf(*seat->identity.giftPlace)->Position();
    EXPECT_NEAR(at.x, place.x, 0.5);
    EXPECT_NEAR(at.y, place.y, 0.5);
}

TEST_F(LeaveTableRoadTest, APlayerSeatedAgainByHisLoginIsOfferedTheChat) {
    ASSERT_EQ(
        testsupport::AskHook(server.Port(), "POST", "/__control/player/login?at=table").status,
        200);
    StoreGuestLogin();
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil([] {
        const RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit && table->playerController;
    })) << log.All();
    const RightUIController& bar = *RightUIController::Instance();
    ASSERT_TRUE(bar.chatButton);
    EXPECT_TRUE(bar.chatButton->activeInHierarchy());
}

}  // namespace
