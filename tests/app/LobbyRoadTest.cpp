// From the start screen into a room on the client's own scenes over loopback against the
// development server, headless. Play Now: from a fresh guest login the button asks for the room
// list once, however often it is pressed, picks a room that fits the player and joins it; when no
// room fits or the list cannot be loaded, the loader goes and a message says so. The lobby
// channel: a room the player created is joined with the password of the create-room window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "application/ApplicationManager.h"
#include "application/RestartControls.h"
#include "application/StartScreenButton.h"
#include "core/Provider.h"
#include "core/config/BaseAddresses.h"
#include "core/holders/PlayerHolder.h"
#include "engine/http/HttpClient.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/Text.h"
#include "lobby/CreateRoomWindow.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/NetServices.h"
#include "support/DevServer.h"
#include "support/LogCapture.h"
#include "ui/popups/MessagePopups.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class LobbyRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings_ =
            fs::temp_directory_path() / ("lobby-road-" + std::to_string(::getpid()) + ".json");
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

    // A fresh install signs in as a guest and waits for the filled start screen; gives the Play
    // Now button, which goes with the start screen.
    engine::Ref<StartScreenButton> SignInAsGuest() {
        world.LoadSceneNow(1);
        world.RunFrames(2);
        world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
        const bool filled = RunUntil([] {
            StartScreenUserData* panel = StartScreenUserData::Instance();
            return panel && panel->userName && panel->userName->text == "Guest 1001";
        });
        if (!filled) return nullptr;
        for (StartScreenButton* button : world.FindObjectsOfType<StartScreenButton>())
            if (button->initButton == StartScreenButton::InitButton::PlayNow) return button;
        return nullptr;
    }

    // Posts to a control hook of the development server and waits for its answer.
    long Hook(const std::string& target) {
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Post;
        request.url = server.Url(target);
        request.form = {{"x", "1"}};
        std::optional<long> status;
        NetServices::On(Provider::Instance()->gameObject())
            .Http()
            .Send(request, [&](engine::HttpResponse response) { status = response.status; });
        RunUntil([&] { return status.has_value(); });
        return status.value_or(0);
    }

    ApplicationManager& Application() const { return *Provider::Instance()->ApplicationManager(); }
    ConnectionManager& Connection() const { return *Provider::Instance()->ConnectionManager(); }
    bool LoaderShown() const {
        engine::GameObject* loader = world.Find("SimpleLoader");
        return loader && loader->activeInHierarchy();
    }
    // A message popup with this text is shown.
    bool Showing(const std::string& text) const {
        for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
            if (popup->message && popup->message->text == text) return true;
        return false;
    }

    testsupport::DevServer server;
    testsupport::LogCapture log;
    engine::World world;

  private:
    fs::path settings_;
    std::vector<std::string> saved_;
};

TEST_F(LobbyRoadTest, FromAFreshLoginAFittingRoomIsJoinedWithOneListRequest) {
    const engine::Ref<StartScreenButton> playNow = SignInAsGuest();
    ASSERT_NE(playNow, nullptr) << log.All();
    playNow->random.seed(11);
    // The panel asked for the jackpot when it was shown; the last jackpot of the reply shows.
    const auto& jackpot = StartScreenUserData::Instance()->jackpotValue;
    ASSERT_TRUE(RunUntil([&] { return jackpot && jackpot->text != "0"; })) << log.All();
    std::vector<RequestStatus> joins;
    Connection().JoinRoomEvent.Add([&](RequestStatus status) { joins.push_back(status); });

    const auto pressed = Clock::now();
    playNow->Click();
    playNow->Click();  // pressed again before the answer
    EXPECT_TRUE(playNow->WaitingForRooms());
    EXPECT_EQ(Connection().GetRoomsDataEvent.Count(), 1u);
    EXPECT_TRUE(LoaderShown());

    ASSERT_TRUE(RunUntil([&] { return !joins.empty(); })) << log.All();
    std::printf("[ SPEED    ] Play Now to the join answered on loopback: %.1f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
    EXPECT_EQ(joins, std::vector<RequestStatus>{RequestStatus::Done});
    EXPECT_EQ(Connection().GetRoomsDataEvent.Count(), 0u);
    ASSERT_TRUE(RunUntil([&] { return Application().state == ApplicationState::Room; }));
    // Level 2 plays big blinds up to 50 and the guest has 25,000: the open Texas tables with
    // players, a big blind of 20 or 50 and a minimum buy-in below the balance.
    const std::string joined = PlayerHolder::Instance()->roomInfo->roomId;
    EXPECT_TRUE(joined == "101" || joined == "103") << joined;
    EXPECT_EQ(Application().currentRoom, CurrentRoom::Public);
    EXPECT_FALSE(log.Contains("[StartScreenButton]")) << log.All();
}

TEST_F(LobbyRoadTest, WithoutAFittingRoomOrAListTheLoaderGoesAndAMessageSaysSo) {
    const engine::Ref<StartScreenButton> playNow = SignInAsGuest();
    ASSERT_NE(playNow, nullptr) << log.All();

    // Level 1 plays big blinds up to 10: no table fits.
    PlayerHolder::Instance()->info->level = 1;
    playNow->Click();
    ASSERT_TRUE(RunUntil([&] { return Showing(StartScreenButton::kNoRoomMessage); })) << log.All();
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(playNow->WaitingForRooms());
    EXPECT_EQ(Application().state, ApplicationState::StartScreen);
    for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
        world.DestroyImmediate(popup->gameObject());

    // The list request fails.
    PlayerHolder::Instance()->info->level = 2;
    ASSERT_EQ(Hook("/__control/fault?path=/lobby/get_rooms&mode=close"), 200);
    playNow->Click();
    EXPECT_TRUE(LoaderShown());
    ASSERT_TRUE(RunUntil([&] { return Showing(StartScreenButton::kNoListMessage); })) << log.All();
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(playNow->WaitingForRooms());
    EXPECT_EQ(Connection().GetRoomsDataEvent.Count(), 0u);
}

class TypedPassword final : public engine::Component, public CreateRoomWindow {
  public:
    std::string typed;
    std::string Password() const override { return typed; }
};

TEST_F(LobbyRoadTest, ARoomThePlayerCreatedIsJoinedWithThePasswordTyped) {
    ASSERT_NE(SignInAsGuest(), nullptr) << log.All();
    // Rooms are created in the lobby.
    for (StartScreenButton* button : world.FindObjectsOfType<StartScreenButton>())
        if (button->initButton == StartScreenButton::InitButton::TexasHoldemTable) button->Click();
    ASSERT_EQ(Application().state, ApplicationState::Lobby);
    world.CreateObject("CreateRoom").AddComponent<TypedPassword>().typed = "letmein";
    std::vector<RequestStatus> joins;
    Connection().JoinRoomEvent.Add([&](RequestStatus status) { joins.push_back(status); });
    ASSERT_EQ(Hook("/__control/lobby/push?event=room-created-by-another"), 200);
    ASSERT_EQ(Hook("/__control/lobby/push?event=room-created"), 200);
    ASSERT_TRUE(RunUntil([&] { return Application().state == ApplicationState::Room; }))
        << log.All();
    EXPECT_EQ(joins, std::vector<RequestStatus>{RequestStatus::Done});
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, "201");
    EXPECT_EQ(Application().currentRoom, CurrentRoom::Private);
    EXPECT_FALSE(log.Contains("letmein")) << "the password stays out of the log";
}

}  // namespace
