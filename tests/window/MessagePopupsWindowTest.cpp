// The message popups as a player meets them, in a real window with the mouse: the start screen's
// JACKPOT shows the jackpot window; the game server's shutdown notice on the lobby channel opens
// the server reload message; in the Texas lobby the VIP tab of a player without VIP opens the VIP
// message, whose BUY VIP opens the shop in its place; a second shutdown notice's RELOAD starts the
// main scene again, which signs the player in once more. What the window shows is saved as
// pictures.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "support/ControlHooks.h"
#include "ui/PopupViewManager.h"
#include "ui/popups/MessagePopups.h"

namespace {

class MessagePopupsWindowTest : public WindowRoadTest {
  protected:
    MessagePopupsWindowTest() : WindowRoadTest("Poker message popups test") {}

    static std::string Opened() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup ? popup->name() : std::string();
    }
    // The object at `path` of the popup shown ("Panel/Close").
    static engine::GameObject& InPopup(const std::string& path) {
        return Below(*PopupViewManager::Instance()->GetOpenedPopup(), path);
    }
};

TEST_F(MessagePopupsWindowTest, TheJackpotTheServerReloadAndTheVipMessage) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    // JACKPOT: the jackpot that the game server sent.
    ASSERT_TRUE(RunUntil([] {
        const auto& jackpot = DirectoryHolder::Instance()->jackpot;
        return jackpot && !jackpot->empty();
    })) << log.All();
    ASSERT_TRUE(ClickOn("StartScreen/Buttons/Jackpot"));
    ASSERT_TRUE(RunUntil([] { return Opened() == "Jackpot"; })) << log.All();
    EXPECT_FALSE(InPopup("Panel/Amount").GetComponent<engine::ui::Text>()->text.empty());
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("jackpot.png"));
    ASSERT_TRUE(Click(InPopup("Panel/Close")));
    ASSERT_TRUE(RunUntil([] { return Opened().empty(); })) << log.All();

    // The server's shutdown notice.
    ASSERT_EQ(Hook("/__control/lobby/push?event=shutdown"), 200);
    ASSERT_TRUE(RunUntil([] { return Opened() == "ServerReload"; })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("server-reload.png"));
    ASSERT_TRUE(Click(InPopup("Panel/Close")));
    ASSERT_TRUE(RunUntil([] { return Opened().empty(); })) << log.All();

    // The lobby's VIP tab for a player without VIP, then BUY VIP.
    ASSERT_TRUE(ClickOn("StartScreen/Buttons/TexasHoldem"));
    // The tabs take a tap once the lobby has listed its rooms, as a player sees them.
    ASSERT_TRUE(RunUntil([&] {
        const auto* list = lobby::RoomsViewManager::Instance();
        return list && !list->ShownRows().empty() && At("Lobby/Tabs/Vip").activeInHierarchy();
    })) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(ClickOn("Lobby/Tabs/Vip"));
    ASSERT_TRUE(RunUntil([] { return Opened() == "BuyVipMessage"; })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("vip-message.png"));
    ASSERT_TRUE(Click(InPopup("Panel/Buy")));
    ASSERT_TRUE(RunUntil([] { return Opened() == "BuyChips"; })) << log.All();
    EXPECT_FALSE(PopupViewManager::Instance()->ContainPopup(WindowType::BuyVipMessage));
    ASSERT_TRUE(Click(InPopup("Panel/Close")));
    ASSERT_TRUE(RunUntil([] { return Opened().empty(); })) << log.All();

    // RELOAD of the shutdown notice: a new main scene in place of the lobby, its start screen
    // filled again.
    ASSERT_EQ(Hook("/__control/lobby/push?event=shutdown"), 200);
    ASSERT_TRUE(RunUntil([] { return Opened() == "ServerReload"; })) << log.All();
    world.RunFrames(3);
    const engine::Ref<engine::GameObject> lobby(&At("Lobby"));
    ASSERT_TRUE(Click(InPopup("Panel/Reload")));
    EXPECT_TRUE(RunUntil([&] { return !lobby && StartScreenFilled(); })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("server-reload-restarted.png"));
}

}  // namespace
