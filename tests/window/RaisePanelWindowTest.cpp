// The raise panel at the dealer's heads-up table in a real window: the seated guest, on his turn,
// clicks the action row's Raise with the mouse; the raise panel takes the row's place, a click
// along its slider sets the amount on whole steps, and what the window shows is saved as a
// picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "application/ApplicationManager.h"
#include "core/Provider.h"
#include "core/config/BaseAddresses.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Draw.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "net/ConstantData.h"
#include "support/DevServer.h"
#include "support/LogCapture.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class RaisePanelWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !std::getenv("POKER_WINDOW_MANAGER"))
            GTEST_SKIP() << "needs a display with a window manager (with-window-manager.sh)";
        settings_ =
            fs::temp_directory_path() / ("raise-window-" + std::to_string(::getpid()) + ".json");
        fs::remove(settings_);
        engine::Prefs::Get().Open(settings_);
        engine::Prefs::Get().SetInt("LoginType", ApplicationManager::kLoginGuest);
        engine::Secrets::Set(std::make_unique<engine::MemoryCredentialStore>());
        saved_ = {BaseAddresses::POKER_CONFIG_PATH, BaseAddresses::ACCOUNT_SERVER,
                  ConstantData::GAME_SERVER_SCHEME, ConstantData::POCKER_PATH};
        BaseAddresses::POKER_CONFIG_PATH = server.Url("/files/configs/poker.xml");
        BaseAddresses::ACCOUNT_SERVER = server.BaseUrl();
        ConstantData::GAME_SERVER_SCHEME = "http://";
        SetUpClientAssets(DefaultAssetsFolder());
        InstallProviderWiring();
        RegisterClientScenes(world, DefaultAssetsFolder());
        window = std::make_unique<engine::render::Window>(world, ui, title, 1280, 720);
        ASSERT_TRUE(window->ok()) << log.All();
    }
    void TearDown() override {
        if (saved_.empty()) return;
        window.reset();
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

    // A click of the real mouse on the middle of an object, through the window system (the
    // logical screen's y axis points up, the window's down).
    bool Click(engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        if (!rect) return false;
        const engine::ui::Rect area = rect->WorldRect();
        const int x = static_cast<int>(area.x + area.width / 2);
        const int y = 720 - static_cast<int>(area.y + area.height / 2);
        const std::string command = "xdotool search --sync --name '^" + title +
                                    "$' mousemove --window %1 " + std::to_string(x) + " " +
                                    std::to_string(y) + " click 1 >/dev/null";
        return std::system(command.c_str()) == 0;
    }

    const std::string title = "Poker raise test " + std::to_string(::getpid());
    testsupport::DevServer server{{"--seed", "7"}};
    testsupport::LogCapture log;
    engine::World world;
    engine::ui::UiSystem ui{world};
    std::unique_ptr<engine::render::Window> window;

  private:
    fs::path settings_;
    std::vector<std::string> saved_;
};

TEST_F(RaisePanelWindowTest, TheRaisePanelOpensInTheRowAndItsSliderSetsTheAmount) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil([] {
        StartScreenUserData* panel = StartScreenUserData::Instance();
        return panel && panel->userName && panel->userName->text == "Guest 1001";
    })) << log.All();
    // The heads-up table, seated with 1,000 chips; a big blind of 50.
    Provider::Instance()->ApplicationManager()->PutInRoom("103", Decimal(1000), "", "poker");
    const auto raiseOffered = [] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->userMove && table->Rase && table->Rase->activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(raiseOffered, 60s)) << log.All();
    RoomGameManager& table = *RoomGameManager::Instance();
    ASSERT_TRUE(Click(*table.Rase));
    SliderDataController& amount = *SliderDataController::Instance();
    ASSERT_TRUE(RunUntil([&] { return amount.raseSlider->gameObject().activeInHierarchy(); }))
        << log.All();
    EXPECT_FALSE(table.Rase->activeSelf()) << "the row gave way to the panel";

    // A click at two fifths of the slider.
    engine::GameObject& slider = amount.raseSlider->gameObject();
    const engine::ui::Rect track = slider.GetComponent<engine::ui::RectTransform>()->WorldRect();
    const float x = track.x + track.width * 0.4f;
    const int y = 720 - static_cast<int>(track.y + track.height / 2);
    const std::string command = "xdotool search --sync --name '^" + title +
                                "$' mousemove --window %1 " + std::to_string(static_cast<int>(x)) +
                                " " + std::to_string(y) + " click 1 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return amount.amount > amount.minAmount; })) << log.All();
    world.RunFrames(3);
    EXPECT_LT(amount.amount, amount.maxAmount);
    EXPECT_EQ(amount.amount, (amount.amount / Decimal(25)).Truncate() * Decimal(25));
    EXPECT_EQ(amount.meshRase->text.rfind(amount.amount.ToString(), 0), 0u)
        << amount.meshRase->text;

    const char* binary = std::getenv("POKER_BINARY_DIR");
    const fs::path shot = fs::path(binary ? binary : ".") / "tests" / "window" / "table-raise.png";
    fs::create_directories(shot.parent_path());
    window->Draw();
    EXPECT_TRUE(window->SavePng(shot)) << shot;
}

}  // namespace
