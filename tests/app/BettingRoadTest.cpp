// At the development server's heads-up table, on the client's own scenes over loopback, headless:
// a guest sits down and, on his turns, raises with the slider, calls and folds by tapping the
// action panel's buttons where they are drawn; the dealer takes each of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "application/ApplicationManager.h"
#include "application/RestartControls.h"
#include "core/Provider.h"
#include "core/config/BaseAddresses.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/Geometry.h"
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

// The heads-up room of the development server: one computer player, a big blind of 50.
constexpr const char* kHeadsUpRoom = "103";

class BettingRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings_ =
            fs::temp_directory_path() / ("betting-road-" + std::to_string(::getpid()) + ".json");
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

    static RoomGameManager* Table() { return RoomGameManager::Instance(); }

    bool OwnTurnShown() const {
        RoomGameManager* table = Table();
        return table && table->userMove && table->isGameUIActive();
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    // A tap in the middle of the object as it is drawn.
    void Tap(engine::GameObject& object) {
        const engine::ui::Rect rect = engine::ui::RectOf(object)->WorldRect();
        const engine::ui::Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
        ui.input().QueuePointerDown(point);
        ui.input().QueuePointerUp(point);
        world.RunFrames(2);
    }

    std::size_t Count(const std::string& text) const {
        const std::vector<std::string> lines = log.lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Taps the button and waits for the dealer's answer to the request it sent.
    bool TapAndAnswered(engine::GameObject& button, const std::string& method) {
        const std::string answer = method + R"( responce: {"result":true})";
        const std::size_t before = Count(answer);
        Tap(button);
        return RunUntil([&] { return Count(answer) > before; });
    }

    testsupport::DevServer server{{"--seed", "7"}};
    testsupport::LogCapture log;
    engine::World world;
    engine::ui::UiSystem ui{world};

  private:
    fs::path settings_;
    std::vector<std::string> saved_;
};

TEST_F(BettingRoadTest, ThePlayerRaisesWithTheSliderCallsAndFolds) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    Provider::Instance()->ApplicationManager()->PutInRoom(kHeadsUpRoom, Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; }, 30s)) << log.All();

    bool raised = false, called = false, folded = false;
    int turns = 0;
    while (!folded) {
        ASSERT_LT(++turns, 30) << log.All();
        ASSERT_TRUE(RunUntil([&] { return OwnTurnShown(); }, 40s)) << log.All();
        RoomGameManager& table = *Table();
        if (!raised && Shown(table.Rase)) {
            Tap(*table.Rase);
            SliderDataController& amount = *SliderDataController::Instance();
            ASSERT_TRUE(amount.raseSlider && amount.raseSlider->gameObject().activeInHierarchy())
                << "the raise panel is open";
            // Half way along the slider, on whole steps of half the big blind.
            engine::ui::Slider& slider = *amount.raseSlider;
            const engine::ui::Rect track = engine::ui::RectOf(slider.gameObject())->WorldRect();
            const engine::ui::Vec2 middle{track.x + track.width / 2, track.y + track.height / 2};
            ui.input().QueuePointerDown(middle);
            ui.input().QueuePointerUp(middle);
            world.RunFrames(2);
            EXPECT_GT(amount.amount, amount.minAmount);
            EXPECT_LT(amount.amount, amount.maxAmount);
            EXPECT_EQ(amount.amount, (amount.amount / Decimal(25)).Truncate() * Decimal(25));
            EXPECT_EQ(amount.meshRase->text.rfind(amount.amount.ToString(), 0), 0u)
                << amount.meshRase->text;
            engine::GameObject* send = slider.gameObject().parent()->FindChild("Raise");
            ASSERT_NE(send, nullptr);
            ASSERT_TRUE(TapAndAnswered(*send, "Raise")) << log.All();
            raised = true;
        } else if (raised && !called && Shown(table.Call)) {
            ASSERT_TRUE(TapAndAnswered(*table.Call, "Call")) << log.All();
            called = true;
        } else if (raised && called && Shown(table.Fold)) {
            ASSERT_TRUE(TapAndAnswered(*table.Fold, "Fold")) << log.All();
            folded = true;
        } else if (Shown(table.Check)) {
            ASSERT_TRUE(TapAndAnswered(*table.Check, "Check")) << log.All();
        } else if (Shown(table.Call)) {
            ASSERT_TRUE(TapAndAnswered(*table.Call, "Call")) << log.All();
        } else {
            ASSERT_TRUE(TapAndAnswered(*table.Fold, "Fold")) << log.All();
        }
        ASSERT_TRUE(RunUntil([&] { return !OwnTurnShown(); })) << log.All();
    }
    EXPECT_FALSE(log.Contains("responce: {\"result\":false")) << log.All();
}

}  // namespace
