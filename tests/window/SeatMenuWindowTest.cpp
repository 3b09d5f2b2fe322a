// The seat menu at the dealer's starter table in a real window: the seated guest sends a gift to a
// computer player, which lands on that player's seat, then clicks another player's photo with the
// mouse; the menu opens over that seat with the entries that fit him, and what the window shows
// is saved as a picture.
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
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Draw.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "support/DevServer.h"
#include "support/LogCapture.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/UserMenuController.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SeatMenuWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !std::getenv("POKER_WINDOW_MANAGER"))
            GTEST_SKIP() << "needs a display with a window manager (with-window-manager.sh)";
        settings_ = fs::temp_directory_path() /
                    ("seat-menu-window-" + std::to_string(::getpid()) + ".json");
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

    // The shown seats of the computer players, in slot order.
    static std::vector<UserViewController*> OtherSeats() {
        RoomGameManager* table = RoomGameManager::Instance();
        std::vector<UserViewController*> seats;
        if (!table || !table->playerController) return seats;
        for (std::size_t slot = 0; slot < table->placesGame.size(); ++slot) {
            UserViewController* view = table->ViewOfSlot(static_cast<int>(slot));
            if (view && view->userId != 0 && view != table->playerController.Get() &&
                view->gameObject().activeInHierarchy())
                seats.push_back(view);
        }
        return seats;
    }

    const std::string title = "Poker seat menu test " + std::to_string(::getpid());
    testsupport::DevServer server{{"--seed", "7"}};
    testsupport::LogCapture log;
    engine::World world;
    engine::ui::UiSystem ui{world};
    std::unique_ptr<engine::render::Window> window;

  private:
    fs::path settings_;
    std::vector<std::string> saved_;
};

TEST_F(SeatMenuWindowTest, AClickOnAnotherPlayersPhotoOpensTheMenuOverHisSeat) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil([] {
        StartScreenUserData* panel = StartScreenUserData::Instance();
        return panel && panel->userName && panel->userName->text == "Guest 1001";
    })) << log.All();
    // The starter table with three computer players, seated with 1,000 chips.
    Provider::Instance()->ApplicationManager()->PutInRoom("101", Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return OtherSeats().size() >= 2; }, 60s)) << log.All();
    std::vector<UserViewController*> others = OtherSeats();
    engine::Ref<UserViewController> presented = others[0];
    engine::Ref<UserViewController> target = others[1];

    Provider::Instance()->ConnectionManager()->SendGift(std::to_string(presented->userId), "1",
                                                        PlayerHolder::Instance()->gameInfo->gameId);
    ASSERT_TRUE(RunUntil([&] { return presented && !presented->giftPlace->children().empty(); }))
        << log.All();

    // The promotions open over the table a moment after the start; the player closes them.
    ApplicationManager& application = *Provider::Instance()->ApplicationManager();
    ASSERT_TRUE(RunUntil([&] { return application.specialWasOpened; })) << log.All();
    world.RunFrames(2);
    for (int closed = 0; closed < 10 && PopupViewManager::Instance()->GetOpenedPopup(); ++closed) {
        PopupViewManager::Instance()->ClosePopup();
        world.RunFrames(1);
    }

    UserMenuController& menu = *target->userMenu->GetComponent<UserMenuController>();
    // The seat opens no menu during the own turn: click again after it.
    const auto opened = [&] {
        RoomButtonsController* bar = RoomButtonsController::Instance();
        if (!bar || bar->blockClick || !target) return false;
        if (!Click(*target->userPhoto)) return false;
        const auto deadline = Clock::now() + 2s;
        while (!menu.isOpen && Clock::now() < deadline) world.RunFrame(1.0 / 60.0);
        return menu.isOpen;
    };
    ASSERT_TRUE(RunUntil(opened, 60s)) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(menu.isOpen);
    EXPECT_TRUE(menu.sendGiftButton->activeSelf());
    EXPECT_TRUE(menu.openProfileButton->activeSelf());
    EXPECT_TRUE(menu.addToBuddyButton->activeSelf());
    EXPECT_TRUE(menu.blockInChat->activeSelf());
    EXPECT_FALSE(menu.unBlockInChat->activeSelf());

    const char* binary = std::getenv("POKER_BINARY_DIR");
    const fs::path shot =
        fs::path(binary ? binary : ".") / "tests" / "window" / "table-seat-menu.png";
    fs::create_directories(shot.parent_path());
    window->Draw();
    EXPECT_TRUE(window->SavePng(shot)) << shot;
}

}  // namespace
