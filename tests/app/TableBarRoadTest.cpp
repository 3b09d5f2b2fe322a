// The table's button bar on the client's own scenes over loopback against the development
// server, headless: at a table that computer players fill the player joins the waiting list and
// sees his place, leaves the list and the room through the bar; at a table with a free seat he
// sits down and stands up through the bar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "application/ApplicationManager.h"
#include "application/RestartControls.h"
#include "core/Provider.h"
#include "core/config/BaseAddresses.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "support/DevServer.h"
#include "support/LogCapture.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/WaitingPositionUpdater.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using State = RightUIController::State;

class TableBarRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings_ =
            fs::temp_directory_path() / ("table-bar-road-" + std::to_string(::getpid()) + ".json");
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

    bool SignInAsGuest() {
        world.LoadSceneNow(1);
        world.RunFrames(2);
        world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
        return RunUntil([] {
            StartScreenUserData* panel = StartScreenUserData::Instance();
            return panel && panel->userName && panel->userName->text == "Guest 1001";
        });
    }

    // Joins the room and waits for its bar to be shown in that state.
    bool EnterRoom(const std::string& roomId, State state) {
        Connection().GetJoinRoom(roomId, "", "poker");
        return RunUntil([&] {
            const RightUIController* right = RightUIController::Instance();
            const RoomButtonsController* bar = RoomButtonsController::Instance();
            return right && bar && bar->isActive() && right->state == state &&
                   bar->IsShown(RoomButtonName::Exit);
        });
    }

    void Tap(RoomButtonName name) {
        RoomButtonsController::Instance()
            ->roomButton[static_cast<std::size_t>(name)]
            ->button()
            ->Click();
    }

    bool BarIs(State state, std::initializer_list<RoomButtonName> shown) {
        return RunUntil([&] {
            const RightUIController* right = RightUIController::Instance();
            const RoomButtonsController* bar = RoomButtonsController::Instance();
            if (!right || !bar || right->state != state) return false;
            for (RoomButtonName name : shown)
                if (!bar->IsShown(name)) return false;
            return true;
        });
    }

    ApplicationManager& Application() const { return *Provider::Instance()->ApplicationManager(); }
    ConnectionManager& Connection() const { return *Provider::Instance()->ConnectionManager(); }

    testsupport::DevServer server;
    testsupport::LogCapture log;
    engine::World world;

  private:
    fs::path settings_;
    std::vector<std::string> saved_;
};

TEST_F(TableBarRoadTest, AtAFullTableThePlayerJoinsTheWaitingListSeesHisPlaceAndLeaves) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(EnterRoom("106", State::WaitList)) << log.All();
    EXPECT_FALSE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Play));

    Tap(RoomButtonName::JoinWL);
    ASSERT_TRUE(BarIs(State::InWaitList, {RoomButtonName::LeaveWL})) << log.All();
    const WaitingPositionUpdater& labels = *WaitingPositionUpdater::Instance();
    EXPECT_EQ(labels.yourPosition->text, "YOUR POSITION: 1");
    EXPECT_TRUE(labels.yourPosition->gameObject().activeInHierarchy());
    EXPECT_EQ(labels.waitingPlayers->text, "WAITING PLAYERS: 1");

    Tap(RoomButtonName::LeaveWL);
    ASSERT_TRUE(BarIs(State::WaitList, {RoomButtonName::JoinWL})) << log.All();
    EXPECT_FALSE(labels.yourPosition->gameObject().activeInHierarchy());
    EXPECT_EQ(labels.waitingPlayers->text, "WAITING PLAYERS: 0");

    Tap(RoomButtonName::Exit);
    ASSERT_TRUE(RunUntil([&] { return Application().state == ApplicationState::Lobby; }))
        << log.All();
    EXPECT_EQ(RoomButtonsController::Instance(), nullptr) << "the bar went with the table";
}

TEST_F(TableBarRoadTest, AtATableWithAFreeSeatThePlayerSitsDownAndStandsUpThroughTheBar) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(EnterRoom("101", State::Default)) << log.All();
    EXPECT_TRUE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Play));

    Connection().SitDown(400, -1);
    ASSERT_TRUE(BarIs(State::Play, {RoomButtonName::Stop})) << log.All();
    EXPECT_FALSE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Play));

    Tap(RoomButtonName::Stop);
    ASSERT_TRUE(BarIs(State::Default, {RoomButtonName::Play})) << log.All();
    EXPECT_FALSE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Stop));
    EXPECT_EQ(PlayerHolder::Instance()->userState, UserState::Room);
}

}  // namespace
