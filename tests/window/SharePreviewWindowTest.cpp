// The screenshot preview in a real window: a player who signs in with the development social
// network from the login screen watches a table, clicks PHOTO, types a message and sees the
// picture of the table above it; SHARE uploads the picture with the message. What the window
// shows with the preview open is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "economy/FacebookPost.h"
#include "economy/ShareButton.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "net/ConnectionManager.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"

namespace {

class SharePreviewWindowTest : public WindowRoadTest {
  protected:
    SharePreviewWindowTest() : WindowRoadTest("Poker share preview test") {}

    void SetUp() override {
        WindowRoadTest::SetUp();
        if (IsSkipped()) return;
        // A fresh install: the login screen, against the development social network.
        engine::Prefs::Get().DeleteKey("LoginType");
        addresses.developmentServer = server.BaseUrl();
    }
    void TearDown() override {
        engine::platform::Social::Set(nullptr);
        WindowRoadTest::TearDown();
    }

    bool Logged(const std::string& line) const {
        const std::string log =
            testsupport::AskHook(server.Port(), "GET", "/__control/social/log").body;
        return log.find(line) != std::string::npos;
    }
};

TEST_F(SharePreviewWindowTest, ThePhotoButtonShowsTheTableAboveTheMessageAndSharesIt) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil([this] {
        engine::GameObject* login = world.Find("LoginScreen");
        return login && login->activeInHierarchy() &&
               engine::platform::Social::Get().IsInitialized();
    })) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(ClickOn("LoginScreen/Social"));
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    Provider::Instance()->ConnectionManager()->GetJoinRoom("106", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        const RoomGameManager* table = RoomGameManager::Instance();
        const RoomButtonsController* bar = RoomButtonsController::Instance();
        return table && table->roomIsInit && bar && bar->isActive();
    })) << log.All();
    world.RunFrames(30);  // the seats' photos and the dealt cards settle

    ASSERT_TRUE(ClickOn("Room/Camera"));
    ASSERT_TRUE(RunUntil([this] {
        const auto* preview = world.FindObjectOfType<CaptureScreenPopUp>();
        return preview && preview->ScreenPhoto && preview->ScreenPhoto->sprite;
    })) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(ClickOn("CaptureScreen/Panel/Message"));
    ASSERT_TRUE(RunUntil([this] { return MouseReleased(); }));
    ASSERT_TRUE(WindowTool("type --window %1 'What a table'"));
    engine::ui::InputField& message =
        *At("CaptureScreen/Panel/Message").GetComponent<engine::ui::InputField>();
    ASSERT_TRUE(RunUntil([&] { return message.text() == "What a table"; })) << message.text();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("share-preview.png"));

    const auto& shot = *Provider::Instance()->FacebookPost()->screenshotTexture;
    const std::string size = std::to_string(shot.width) + "x" + std::to_string(shot.height);
    ASSERT_TRUE(ClickOn("CaptureScreen/Panel/Share"));
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        return ++frames % 8 == 0 && Logged("photo\tScreenshot.png\t" + size + "\tWhat a table");
    })) << log.All();
    EXPECT_FALSE(world.FindObjectOfType<CaptureScreenPopUp>()) << "the preview closes";
}

}  // namespace
