// At the dealer's table on the client's own scenes over loopback against the development server,
// headless: a guest joins a cash table, taps a free seat, chooses his buy-in in the window and
// sits down with exactly that stack; the side panel's toggle sits him out and back.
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
#include "table/LeftUIController.h"
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class TableRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings_ =
            fs::temp_directory_path() / ("table-road-" + std::to_string(::getpid()) + ".json");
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

    // A fresh install signs in as a guest and waits for the filled start screen.
    bool SignInAsGuest() {
        world.LoadSceneNow(1);
        world.RunFrames(2);
        world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
        return RunUntil([] {
            StartScreenUserData* panel = StartScreenUserData::Instance();
            return panel && panel->userName && panel->userName->text == "Guest 1001";
        });
    }

    // The control of a free seat that is shown.
    SitDown* FreeSeat() const {
        for (SitDown* control : world.FindObjectsOfType<SitDown>())
            if (control->controller && control->controller->userId == 0) return control;
        return nullptr;
    }

    // The log lines that hold the text.
    int Lines(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.lines())
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }

    static UserViewController* OwnSeat() {
        RoomGameManager* table = RoomGameManager::Instance();
        return table ? table->playerController.Get() : nullptr;
    }

    testsupport::DevServer server;
    testsupport::LogCapture log;
    engine::World world;

  private:
    fs::path settings_;
    std::vector<std::string> saved_;
};

TEST_F(TableRoadTest, AGuestSitsDownWithTheBuyInHeChoseThenSitsOutAndBack) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom("101", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit;
    })) << log.All();
    EXPECT_EQ(PlayerHolder::Instance()->userState, UserState::Room);

    SitDown* seat = FreeSeat();
    ASSERT_NE(seat, nullptr) << "the table has a free seat";
    const int placeId = seat->controller->placeId;
    seat->Click();
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<SitDownController>() != nullptr; }));
    SitDownController& window = *world.FindObjectOfType<SitDownController>();
    world.RunFrames(1);
    // The room takes 400 to 2,000 in steps of 20; the guest has 25,000.
    EXPECT_EQ(window.minRate, Decimal(400));
    EXPECT_EQ(window.maxRate, Decimal(2000));
    EXPECT_EQ(window.rate, Decimal(2000));
    window.scrollBar->SetValue(0.5f);
    window.InitRate(1);
    ASSERT_EQ(window.rate, Decimal(1220));
    SitInButton* confirm = nullptr;
    for (SitInButton* button : world.FindObjectsOfType<SitInButton>())
        if (button->state == SitInButton::State::SitIn) confirm = button;
    ASSERT_NE(confirm, nullptr);
    confirm->Click();

    ASSERT_TRUE(RunUntil([] { return OwnSeat() != nullptr; })) << log.All();
    EXPECT_EQ(OwnSeat()->placeId, placeId);
    EXPECT_EQ(OwnSeat()->GetUserStack(), Decimal(1220));
    ASSERT_TRUE(RunUntil([&] { return log.Contains(R"(SitDown responce: {"result":true})"); }));
    EXPECT_EQ(Lines("SitDown responce"), 1) << "one confirm, one sit-down";

    // The side panel offers sitting out to a seated player at a table of several players.
    LeftUIController* panel = LeftUIController::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return panel->sitOut->gameObject().activeInHierarchy(); }))
        << log.All();
    panel->sitOut->SetIsOn(true);
    auto sittingOut = [] {
        const UserViewController* own = OwnSeat();
        return own && (own->playerState == PlayerState::SitOut ||
                       own->playerState == PlayerState::SitOutNextRound);
    };
    ASSERT_TRUE(RunUntil(sittingOut)) << log.All();
    EXPECT_TRUE(panel->sitOut->isOn());

    panel->sitOut->SetIsOn(false);
    ASSERT_TRUE(RunUntil([&] { return log.Contains(R"(SitBack responce: {"result":true})"); }))
        << log.All();
    ASSERT_TRUE(RunUntil([&] { return !sittingOut(); }, 40s)) << log.All();
    EXPECT_EQ(Lines("SitOut responce"), 1);
    EXPECT_EQ(Lines("SitBack responce"), 1);
}

}  // namespace
