// The whole login road of the client's own scenes over loopback HTTP and WebSocket against the
// development server, headless: a fresh install shows the login screen, the guest button leads
// to the start screen with the player's name and chips, the next start signs in by itself, and
// signing out wipes the settings and brings the login screen back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "application/ApplicationManager.h"
#include "application/RestartControls.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/config/BaseAddresses.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/Text.h"
#include "net/ConstantData.h"
#include "net/SocketIOManager.h"
#include "net/StompMessageHandler.h"
#include "support/DevServer.h"
#include "support/LogCapture.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class LoginRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings_ =
            fs::temp_directory_path() / ("login-road-" + std::to_string(::getpid()) + ".json");
        fs::remove(settings_);
        engine::Prefs::Get().Open(settings_);
        engine::Secrets::Set(std::make_unique<engine::MemoryCredentialStore>());
        saved_ = {BaseAddresses::POKER_CONFIG_PATH, BaseAddresses::ACCOUNT_SERVER,
                  ConstantData::GAME_SERVER_SCHEME, ConstantData::POCKER_PATH};
        BaseAddresses::POKER_CONFIG_PATH = server.Url("/files/configs/poker.xml");
        BaseAddresses::ACCOUNT_SERVER = server.BaseUrl();
        ConstantData::GAME_SERVER_SCHEME = "http://";
        SetUpClientAssets(DefaultAssetsFolder());
        InstallProviderWiring();
        RegisterClientScenes(world, DefaultAssetsFolder());
    }
    void TearDown() override {
        Provider::SetWiring({});
        BaseAddresses::POKER_CONFIG_PATH = saved_[0];
        BaseAddresses::ACCOUNT_SERVER = saved_[1];
        ConstantData::GAME_SERVER_SCHEME = saved_[2];
        ConstantData::POCKER_PATH = saved_[3];
        engine::Secrets::Set(nullptr);
        fs::remove(settings_);
    }

    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 20s) {
        const auto deadline = Clock::now() + limit;
        while (!condition()) {
            if (Clock::now() > deadline) return false;
            world.RunFrame(1.0 / 60.0);
        }
        return true;
    }

    static std::string Label(const engine::Ref<engine::ui::Text>& text) {
        return text ? text->text : std::string();
    }
    static bool LoginScreenShown() {
        PopupViewManager* popups = PopupViewManager::Instance();
        return popups && popups->startLogin && popups->startLogin->activeInHierarchy();
    }
    // The start screen is up, filled with the player's data.
    static bool StartScreenFilled() {
        StartScreenUserData* panel = StartScreenUserData::Instance();
        return panel && Label(panel->userName) == "Guest 1001";
    }
    ApplicationManager* Application() const {
        return Provider::Instance() ? Provider::Instance()->ApplicationManager() : nullptr;
    }

    testsupport::DevServer server;
    testsupport::LogCapture log;
    engine::World world;

  private:
    fs::path settings_;
    std::vector<std::string> saved_;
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
        [&] { return directory->pockerUser && !directory->pockerUser->authToken.empty(); },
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

    // Signing out wipes the settings and the credentials and shows the login screen again.
    engine::Prefs::Get().SetString("pokerType", "omaha");
    ASSERT_TRUE(engine::Secrets::Get().Has("gameToken"));
    world.FindObjectOfType<LoginWithFacebook>(true)->Click();
    ASSERT_TRUE(RunUntil(LoginScreenShown));
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LoginType"));
    EXPECT_EQ(engine::Prefs::Get().GetString("pokerType"), "omaha");
    EXPECT_FALSE(engine::Secrets::Get().Has("gameToken"));
    EXPECT_EQ(StartScreenUserData::Instance(), nullptr);
}

TEST_F(LoginRoadTest, TheRoadLoadsTheAchievementCatalogueThatTheAchievementEventShows) {
    engine::Prefs::Get().SetInt("LoginType", ApplicationManager::kLoginGuest);
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    EXPECT_TRUE(log.Contains(server.Url("/api/v1/achievements/?authToken=")));
    const DirectoryHolder& directory = *DirectoryHolder::Instance();
    ASSERT_TRUE(directory.achievements);
    EXPECT_EQ(directory.achievements->achievements.size(), 2u);

    std::vector<std::string> chat;
    Provider::Instance()->EventManager()->OnSendChatMsg.Add(
        [&](const EventManager&, const ChatData& line) { chat.push_back(line.text); });
    StompMessageHandler::Instance()->PlayerMessage(
        R"({"target":"player","eventType":"AchievementEvent","index":7,"timestamp":"t",)"
        R"("data":{"playerId":5001,"achievementId":1,"bonus":"1000"}})");
    EXPECT_EQ(chat, std::vector<std::string>{"YOU UNLOCKED A NEW ACHIEVEMENT First win"});
}

}  // namespace
