// A server restart in a real window: the guest sits at the dealer's heads-up table, the server
// restarts on the same port in the middle of a hand, the connection popup tells what happened
// and offers RETRY, the mouse clicks it, and the player is back at a live table where he sits
// down again. What the window shows is saved as pictures: the popup, and the table after it.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "application/ConnectionLostPanel.h"
#include "application/ConnectionRecovery.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

namespace {

constexpr const char* kHeadsUpRoom = "103";

class RecoveryWindowTest : public WindowRoadTest {
  protected:
    RecoveryWindowTest() : WindowRoadTest("Poker recovery test", {"--seed", "3"}) {}

    static ConnectionLostPanel* ShownPanel() {
        engine::GameObject* shown = PopupViewManager::Instance()->GetOpenedPopup();
        if (!shown || !shown->activeInHierarchy()) return nullptr;
        return shown->GetComponent<ConnectionLostPanel>();
    }
    // The player's own seat at the heads-up table, with the cards of a running hand.
    static bool Seated() {
        const RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit && table->playerController &&
               PlayerHolder::Instance()->roomInfo->roomId == kHeadsUpRoom;
    }
    // A hand runs: the action panel is up for the own turn.
    static bool OwnTurn() {
        const RoomGameManager* table = RoomGameManager::Instance();
        return Seated() && table->userMove && table->isGameUIActive();
    }
};

TEST_F(RecoveryWindowTest, AServerRestartedMidHandEndsBackAtALiveTable) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    Application()->PutInRoom(kHeadsUpRoom, Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil(OwnTurn)) << log.All();

    server.Restart({"--seed", "3"});
    ASSERT_TRUE(RunUntil([] { return ShownPanel() != nullptr; })) << log.All();
    world.RunFrames(3);
    const ConnectionLostPanel& panel = *ShownPanel();
    EXPECT_EQ(panel.message->text, "The connection to the game server was lost.");
    ASSERT_TRUE(panel.retry && panel.retry->activeInHierarchy());
    EXPECT_TRUE(SavePicture("recovery-popup.png"));

    ASSERT_TRUE(Click(*panel.retry));
    ASSERT_TRUE(RunUntil([] {
        const RoomGameManager* table = RoomGameManager::Instance();
        return Application()->state == ApplicationState::Room && table && table->roomIsInit &&
               !ConnectionRecovery::Find(engine::World::Current())->Running();
    })) << log.All();
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, kHeadsUpRoom);
    EXPECT_EQ(PopupViewManager::Instance()->GetOpenedPopup(), nullptr);

    Provider::Instance()->ConnectionManager()->SitDown(Decimal(1000), -1);
    ASSERT_TRUE(RunUntil(OwnTurn)) << log.All();
    world.RunFrames(30);  // the dealt cards settle
    EXPECT_TRUE(SavePicture("recovered.png"));
}

}  // namespace
