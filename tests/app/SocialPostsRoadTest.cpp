// The social posts over loopback against the development server's social network: the player
// signs in with it, a wall post built from the served feed texts and configuration reaches it,
// and at a table the PHOTO button's preview uploads the table's picture with the typed message,
// or, when the player does not let the game publish photos, uploads nothing and tells him.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "economy/FacebookPost.h"
#include "economy/ShareButton.h"
#include "economy/WallPost.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "table/RoomButtonsController.h"
#include "ui/table/DealerChat.h"

namespace {

class SocialPostsRoadTest : public testsupport::ClientRoadTest {
  protected:
    void SetUp() override {
        ClientRoadTest::SetUp();
        addresses.developmentServer = server.BaseUrl();
    }
    void TearDown() override {
        engine::platform::Social::Set(nullptr);
        ClientRoadTest::TearDown();
    }

    // The development social network's record, one step a line.
    std::vector<std::string> SocialLog() const {
        std::istringstream lines(
            testsupport::AskHook(server.Port(), "GET", "/__control/social/log").body);
        std::vector<std::string> steps;
        for (std::string line; std::getline(lines, line);) steps.push_back(line);
        return steps;
    }
    bool Logged(const std::string& prefix) const {
        for (const std::string& line : SocialLog())
            if (line.starts_with(prefix)) return true;
        return false;
    }
    // Runs frames until a step of the record starts with `prefix`; the server is asked once
    // every few frames.
    bool RunUntilLogged(const std::string& prefix) {
        int frames = 0;
        return RunUntil([&] { return ++frames % 8 == 0 && Logged(prefix); });
    }

    // A fresh install: the login screen's social-network button, and the road up to the start
    // screen with its promotions closed: left to open later, they would come up over the table
    // and keep the photo preview waiting behind them.
    bool SignInWithSocialNetwork() {
        world.LoadSceneNow(1);
        if (!RunUntil([] { return engine::platform::Social::Get().IsInitialized(); }))
            return false;
        LoginScreenButtons* login = world.FindObjectOfType<LoginScreenButtons>(true);
        if (!login) return false;
        login->FacebookClick();
        return RunUntil(StartScreenFilled) && ClosePromotions();
    }

    // At the full table of computer players, watching.
    bool WatchTable() {
        Provider::Instance()->ConnectionManager()->GetJoinRoom("106", "", "poker");
        return RunUntil([] {
            const RoomButtonsController* bar = RoomButtonsController::Instance();
            return bar && bar->isActive() && bar->IsShown(RoomButtonName::Exit);
        });
    }

    // Taps the table's PHOTO button and waits for the preview with the picture.
    bool OpenPreview() {
        engine::GameObject* camera = world.Find("Room")->FindChild("Camera");
        if (!camera) return false;
        camera->GetComponent<engine::ui::Button>()->onClick.Raise();
        return RunUntil([this] {
            const auto* preview = world.FindObjectOfType<CaptureScreenPopUp>();
            return preview && preview->ScreenPhoto && preview->ScreenPhoto->sprite;
        });
    }
    void Share(const std::string& message) {
        engine::GameObject* popup = world.FindObjectOfType<CaptureScreenPopUp>()->gameObject().FindChild("Panel");
        popup->FindChild("Message")->GetComponent<engine::ui::InputField>()->SetText(message);
        popup->FindChild("Share")->GetComponent<engine::ui::Button>()->onClick.Raise();
    }
};

TEST_F(SocialPostsRoadTest, ThePlayerSignsInPostsAndSharesAPictureOfTheTable) {
    ASSERT_TRUE(SignInWithSocialNetwork()) << log.All();
    EXPECT_TRUE(Logged("login\tread\t10001001\tpublic_profile,email,user_friends"));
    EXPECT_TRUE(Logged("signin\t10001001")) << "the account server took the network's token";
    EXPECT_FALSE(log.Contains(engine::platform::Social::Get().AccessToken()->token))
        << "the social token is masked in the log";

    // The recipe with the served texts, link and picture.
    ASSERT_TRUE(economy::PostToWall("welcome", {}));
    const std::string base = server.BaseUrl();
    ASSERT_TRUE(RunUntilLogged("post\t")) << log.All();
    EXPECT_TRUE(Logged("post\t10001001\t" + base + "/files/play.html\t" +
                       "Guest 1001 sat down at the poker tables!\tA new player has arrived\t" +
                       "Join Guest 1001 for a game of Texas Hold'em.\t" + base +
                       "/files/feeds/welcome.png"))
        << testsupport::AskHook(server.Port(), "GET", "/__control/social/log").body;

    // A share control of a popup posts its kind; a ticked "do not post" box posts nothing.
    engine::GameObject& share = world.CreateObject("ShareControl");
    auto& control = share.AddComponent<FbPostButton>();
    control.key = FbPost::new_level;
    auto& noPost = share.AddComponent<engine::ui::Toggle>();
    control.checkBox = engine::Ref<engine::ui::Toggle>(&noPost);
    noPost.SetIsOn(true);
    control.Click();
    control.checkBox = {};
    control.Click();
    const int level = PlayerHolder::Instance()->userInfo()->level;
    ASSERT_TRUE(RunUntilLogged("post\t10001001\t" + base + "/files/play.html\tGuest 1001 levelled up"))
        << log.All();
    EXPECT_TRUE(Logged("post\t10001001\t" + base + "/files/play.html\tGuest 1001 levelled up\tNow at level " +
                       std::to_string(level) + "\tCome and play with Guest 1001.\t" + base +
                       "/files/feeds/welcome.png"));
    const auto steps = SocialLog();
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const std::string& step) { return step.starts_with("post\t"); }),
              2)
        << "the ticked box posted nothing";
    world.Destroy(share);

    ASSERT_TRUE(WatchTable()) << log.All();
    ASSERT_TRUE(OpenPreview()) << log.All();
    const auto& shot = *Provider::Instance()->FacebookPost()->screenshotTexture;
    const std::string size = std::to_string(shot.width) + "x" + std::to_string(shot.height);
    Share("Full house!");
    // The first upload asks for the publishing permission, which the network grants.
    ASSERT_TRUE(RunUntilLogged("photo\t")) << log.All();
    EXPECT_TRUE(Logged("login\tpublish\t10001001\tpublish_actions"));
    EXPECT_TRUE(Logged("photo\tScreenshot.png\t" + size + "\tFull house!"))
        << testsupport::AskHook(server.Port(), "GET", "/__control/social/log").body;
    EXPECT_FALSE(world.FindObjectOfType<CaptureScreenPopUp>()) << "the preview closes";
    EXPECT_FALSE(Provider::Instance()->FacebookPost()->screenshotTexture);

    // An invite is sent; a cancelled one forgets the time of the last invite.
    Provider::Instance()->FacebookPost()->InviteToApp();
    ASSERT_TRUE(RunUntilLogged(std::string("invite\t") + FacebookPost::kInviteMessage +
                               "\tapp_non_users"))
        << log.All();
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/social?invite=cancel").status,
              200);
    engine::Prefs::Get().SetString(FacebookPost::kInviteTimeKey, "2026-12-27 10:00:00");
    Provider::Instance()->FacebookPost()->InviteToApp();
    ASSERT_TRUE(RunUntil([] { return !engine::Prefs::Get().HasKey(FacebookPost::kInviteTimeKey); }))
        << log.All();
    EXPECT_TRUE(Logged("invite cancelled"));
}

TEST_F(SocialPostsRoadTest, APlayerWhoDoesNotLetTheGamePublishIsToldAndNothingIsUploaded) {
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/social?publish=decline")
                  .status,
              200);
    ASSERT_TRUE(SignInWithSocialNetwork()) << log.All();
    ASSERT_TRUE(WatchTable()) << log.All();
    ASSERT_TRUE(OpenPreview()) << log.All();
    Share("");
    // At the table the message goes to the dealer chat.
    ASSERT_TRUE(RunUntil([] {
        const DealerChat* chat = PopupViewManager::Instance()->dealerChat.Get();
        if (!chat) return false;
        for (const std::string& entry : chat->chatText())
            if (entry.find(FacebookPost::kPhotoNotAllowedMessage) != std::string::npos) return true;
        return false;
    })) << log.All();
    EXPECT_TRUE(Logged("login\tpublish\t10001001\tpublish_actions"));
    EXPECT_FALSE(Logged("photo\t"));
    EXPECT_TRUE(Provider::Instance()->FacebookPost()->screenshotTexture)
        << "the picture stays for a later try";
}

}  // namespace
