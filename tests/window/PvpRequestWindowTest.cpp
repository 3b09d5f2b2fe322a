// A one-to-one challenge in a real window: another player's challenge arrives on the player
// channel, the request popup shows both photos, and the mouse refuses it with IGNORE; the answer
// goes to the game server and the popup closes. What the window shows is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "support/ControlHooks.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/RequestPopups.h"

namespace {

class PvpRequestWindowTest : public WindowRoadTest {
  protected:
    PvpRequestWindowTest() : WindowRoadTest("Poker challenge test") {}

    static PvpGameRequestPopUp* ShownRequest() {
        engine::GameObject* shown = PopupViewManager::Instance()->GetOpenedPopup();
        if (!shown || !shown->activeInHierarchy()) return nullptr;
        return shown->GetComponent<PvpGameRequestPopUp>();
    }
};

TEST_F(PvpRequestWindowTest, AChallengeFromAnotherPlayerIsShownAndRefusedWithTheMouse) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    const std::string message =
        R"({\"type\":\"1x1\",\"aaid\":\"31\",\"serverId\":null,\"gameType\":null,)"
        R"(\"roomId\":null,\"roomName\":null})";
    const std::string frame =
        R"({"target":"{target}","eventType":"PrivateMessageEvent","index":1,"timestamp":"0",)"
        R"("data":{"message":")" + message +
        R"(","senderId":6001,"senderName":"Bob","senderPhoto":"{base}/files/avatars/guest.png"}})";
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/player/push", frame).status,
              200);
    ASSERT_TRUE(RunUntil([] { return ShownRequest() != nullptr; })) << log.All();
    world.RunFrames(30);  // the photos arrive
    EXPECT_EQ(ShownRequest()->aaid, "31");
    EXPECT_TRUE(SavePicture("pvp-request.png"));

    ASSERT_TRUE(ShownRequest()->ignoreButton);
    ASSERT_TRUE(Click(ShownRequest()->ignoreButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return ShownRequest() == nullptr; })) << log.All();
    ASSERT_TRUE(RunUntil([&] { return log.All().find("ProposalRefused") != std::string::npos; }))
        << log.All();
}

}  // namespace
