// The whole login road of the client's own scenes over loopback HTTP and WebSocket against the
// development server, headless: a fresh install shows the login screen, the guest button leads
// to the start screen with the player's name and chips, the next start signs in by itself, and
// connecting a social account signs out (the settings wiped, the login screen back) only where
// there is a social network; without one the guest is told so and stays signed in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "application/ApplicationManager.h"
#include "application/RestartControls.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/ui/Text.h"
#include "net/SocketIOManager.h"
#include "net/StompMessageHandler.h"
#include "support/ClientRoad.h"
#include "ui/PopupViewManager.h"
#include "ui/popups/MessagePopups.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

using Clock = std::chrono::steady_clock;

class LoginRoadTest : public testsupport::ClientRoadTest {
  protected:
    static std::string Label(const engine::Ref<engine::ui::Text>& text) {
        return text ? text->text : std::string();
    }
    void TearDown() override {
        engine::platform::Social::Set(nullptr);
        ClientRoadTest::TearDown();
    }
    // A popup shows this text.
    bool Showing(const std::string& text) const {
        for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
            if (popup->message && popup->message->text == text) return true;
        for (LoginErrPopUp* popup : world.FindObjectsOfType<LoginErrPopUp>())
            if (popup->message && popup->message->text == text) return true;
        return false;
    }
    bool LoaderShown() const {
        const engine::GameObject* loader = world.Find("Loader");
        return loader && loader->activeInHierarchy();
    }
    static bool LoginScreenShown() {
        PopupViewManager* popups = PopupViewManager::Instance();
        return popups && popups->startLogin && popups->startLogin->activeInHierarchy();
    }
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST_F(LoginRoadTest, GuestThenAutomaticSignInThenSignOut) {
    // A fresh install: the login screen, nothing asked of the servers.
    world.LoadSceneNow(1);
    world.RunFrames(2);
    ASSERT_TRUE(LoginScreenShown());
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LoginType"));
    EXPECT_EQ(world.Find("Loader"), nullptr) << "the loader is hidden for the login screen";

    // The hops of the road, each seen at the end of the frame in which it ended.
    SocketIOManager* socket = Provider::Instance()->SocketIOManager();
    DirectoryHolder* directory = DirectoryHolder::Instance();
    enum Hop { Authorised, UserData, GameLogin, ChannelOpen, LoginEvent, Hops };
    const std::function<bool()> reached[Hops] = {
        [&] { return directory->user && !directory->user->authToken.empty(); },
        [&] { return directory->userData && !directory->userData->country.empty(); },
        [&] { return directory->pokerUser && !directory->pokerUser->authToken.empty(); },
        [&] { return socket->HasConnection(); },
        [&] { return PlayerHolder::Instance()->info.has_value(); }};
    Clock::time_point at[Hops] = {};
    const auto start = Clock::now();
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    const auto configured = Clock::now();  // the configuration download blocks
    ASSERT_TRUE(RunUntil([&] {
        for (int hop = 0; hop < Hops; ++hop)
            if (at[hop] == Clock::time_point{} && reached[hop]()) at[hop] = Clock::now();
        return StartScreenFilled();
    })) << log.All();
    const auto shown = Clock::now();
    std::printf(
        "[ SPEED    ] guest button to filled start screen on loopback: %.1f ms (configuration "
        "%.1f, authorisation %.1f, user data %.1f, game login %.1f, channel open %.1f, login "
        "event %.1f, screen built %.1f)\n",
        Ms(shown - start), Ms(configured - start), Ms(at[Authorised] - configured),
        Ms(at[UserData] - at[Authorised]), Ms(at[GameLogin] - at[UserData]),
        Ms(at[ChannelOpen] - at[GameLogin]), Ms(at[LoginEvent] - at[ChannelOpen]),
        Ms(shown - at[LoginEvent]));

    EXPECT_FALSE(LoginScreenShown());
    EXPECT_EQ(engine::Prefs::Get().GetInt("LoginType"), ApplicationManager::kLoginGuest);
    ApplicationManager* application = Application();
    EXPECT_EQ(application->state, ApplicationState::StartScreen);
    EXPECT_EQ(application->currentState, CurrentState::Play);
    StartScreenUserData* panel = StartScreenUserData::Instance();
    EXPECT_EQ(Label(panel->moneyData), "$ 25K");
    ASSERT_TRUE(RunUntil([&] { return world.Find("Loader") == nullptr; }))
        << "the opening popups hide the loader";

    // The next start signs in by itself.
    world.LoadScene(kMainSceneName);
    world.RunFrames(2);
    EXPECT_FALSE(LoginScreenShown());
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();

    // On the desktop there is no social network: connecting one says so, and the guest stays
    // signed in with his chips.
    engine::Prefs::Get().SetString("pokerType", "omaha");
    ASSERT_TRUE(engine::Secrets::Get().Has("gameToken"));
    world.FindObjectOfType<LoginWithFacebook>(true)->Click();
    ASSERT_TRUE(RunUntil([&] { return Showing(ApplicationManager::kNoSocialNetworkMessage); }));
    world.RunFrames(2);
    EXPECT_FALSE(LoginScreenShown());
    EXPECT_EQ(engine::Prefs::Get().GetInt("LoginType"), ApplicationManager::kLoginGuest);
    EXPECT_TRUE(engine::Secrets::Get().Has("gameToken"));
    EXPECT_TRUE(StartScreenFilled());
    EXPECT_EQ(Label(StartScreenUserData::Instance()->moneyData), "$ 25K");
    PopupViewManager::Instance()->ClosePopup();

    // Where there is one, signing out wipes the settings and the credentials and shows the login
    // screen again, which offers it.
    auto social = std::make_unique<engine::platform::FakeSocialNetwork>();
    social->initialised = true;
    engine::platform::Social::Set(std::move(social));
    world.FindObjectOfType<LoginWithFacebook>(true)->Click();
    ASSERT_TRUE(RunUntil(LoginScreenShown));
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LoginType"));
    EXPECT_EQ(engine::Prefs::Get().GetString("pokerType"), "omaha");
    EXPECT_FALSE(engine::Secrets::Get().Has("gameToken"));
    EXPECT_EQ(StartScreenUserData::Instance(), nullptr);
}

TEST_F(LoginRoadTest, TheSocialButtonWithoutASocialNetworkSaysSoAndTheGuestButtonStillWorks) {
    world.LoadSceneNow(1);
    world.RunFrames(2);
    ASSERT_TRUE(LoginScreenShown());
    world.FindObjectOfType<LoginScreenButtons>(true)->FacebookClick();
    ASSERT_TRUE(RunUntil([&] { return Showing(ApplicationManager::kNoSocialNetworkMessage); }))
        << log.All();
    world.RunFrames(2);
    EXPECT_EQ(PopupViewManager::Instance()->GetOpenedPopup()->name(), "FbLoginError");
    EXPECT_FALSE(LoaderShown()) << "no loader waits behind the error";
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LoginType"));

    PopupViewManager::Instance()->ClosePopup();  // its OK
    world.RunFrames(2);
    EXPECT_TRUE(LoginScreenShown());
    EXPECT_FALSE(LoaderShown());
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    EXPECT_TRUE(RunUntil(StartScreenFilled)) << log.All();
}

// The account server answers the guest's sign-in with its own error (code 500): the error says
// why, the login screen stands in place of the loader, and the guest button signs in once the
// server answers again.
TEST_F(LoginRoadTest, ASignInTheAccountServerAnswersWithItsErrorLeavesTheLoginScreen) {
    ASSERT_EQ(testsupport::AskHook(
                  server.Port(), "POST",
                  "/__control/answer?path=/api/v1/auth/guest&fixture=auth/error500&times=1")
                  .status,
              200);
    world.LoadSceneNow(1);
    world.RunFrames(2);
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    ASSERT_TRUE(RunUntil([&] { return Showing("The account server is resting"); })) << log.All();
    world.RunFrames(2);
    EXPECT_EQ(PopupViewManager::Instance()->GetOpenedPopup()->name(), "FbLoginError");
    EXPECT_FALSE(LoaderShown()) << "the loader's cover would take every tap";
    EXPECT_TRUE(LoginScreenShown());

    PopupViewManager::Instance()->ClosePopup();  // its OK
    world.RunFrames(2);
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    EXPECT_TRUE(RunUntil(StartScreenFilled)) << log.All();
}

TEST_F(LoginRoadTest, TheRoadLoadsTheAchievementCatalogueThatTheAchievementEventShows) {
    StoreGuestLogin();
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    EXPECT_TRUE(log.Contains(server.Url("/api/v1/achievements/?authToken=")));
    const DirectoryHolder& directory = *DirectoryHolder::Instance();
    ASSERT_TRUE(directory.achievements);
    EXPECT_EQ(directory.achievements->achievements.size(), 26u) << "25 of poker, 1 of another game";

    std::vector<std::string> chat;
    Provider::Instance()->EventManager()->OnSendChatMsg.Add(
        [&](const EventManager&, const ChatData& line) { chat.push_back(line.text); });
    StompMessageHandler::Instance()->PlayerMessage(
        R"({"target":"player_)" + directory.pokerUser->authToken +
        R"(","eventType":"AchievementEvent","index":7,"timestamp":"t",)"
        R"("data":{"playerId":5001,"achievementId":1,"bonus":"1000"}})");
    EXPECT_EQ(chat, std::vector<std::string>{"YOU UNLOCKED A NEW ACHIEVEMENT First win"});
}

}  // namespace
