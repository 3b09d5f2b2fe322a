#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Draw.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "lobby/RoomsViewManager.h"
#include "ui/screens/MenuButtonController.h"
#include "support/ClientRoad.h"

// The client's road in a real 1280x720 window on the virtual display, with the stored guest
// signing in by himself: the mouse and the window manager reached through xdotool, and what the
// window shows saved as a picture. Skipped without a display and a window manager
// (with-window-manager.sh provides both).
class WindowRoadTest : public testsupport::ClientRoadTest {
  protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    explicit WindowRoadTest(const std::string& name, std::vector<std::string> serverArguments = {})
        : ClientRoadTest(std::move(serverArguments)),
          title(name + " " + std::to_string(::getpid())) {}

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !std::getenv("POKER_WINDOW_MANAGER"))
            GTEST_SKIP() << "needs a display with a window manager (with-window-manager.sh)";
        ClientRoadTest::SetUp();
        StoreGuestLogin();
        window = std::make_unique<engine::render::Window>(world, ui, title, kWidth, kHeight);
        ASSERT_TRUE(window->ok()) << log.All();
    }
    void TearDown() override {
        window.reset();
        ClientRoadTest::TearDown();
    }

    // Asks the window system, through xdotool, to do `action` to this test's window.
    bool WindowTool(const std::string& action) const {
        const std::string command = std::string("xdotool search --sync --name '^")
                                        .append(title)
                                        .append("$' ")
                                        .append(action)
                                        .append(" >/dev/null");
        return std::system(command.c_str()) == 0;
    }

    // A click of the real mouse at a point of the logical screen, whose y axis points up (the
    // window's points down).
    bool ClickAt(float x, float y) const {
        const int windowX = static_cast<int>(x);
        const int windowY = kHeight - static_cast<int>(y);
        return WindowTool(std::string("mousemove --window %1 ")
                              .append(std::to_string(windowX))
                              .append(" ")
                              .append(std::to_string(windowY))
                              .append(" click 1"));
    }

    // A click on the middle of an object; false when it has no rectangle.
    bool Click(engine::GameObject& object) const {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        if (!rect) return false;
        const engine::ui::Rect area = rect->WorldRect();
        return ClickAt(area.x + area.width / 2, area.y + area.height / 2);
    }

    // The object at `path` below `root`, by the names of its children ("Board/Tabs/World").
    static engine::GameObject& Below(engine::GameObject& root, const std::string& path) {
        engine::GameObject* object = &root;
        for (std::size_t from = 0; object && from <= path.size();) {
            const std::size_t next = std::min(path.find('/', from), path.size());
            object = object->FindChild(path.substr(from, next - from));
            from = next + 1;
        }
        if (!object) throw std::runtime_error("no object at " + path + " below " + root.name());
        return *object;
    }
    // The object at `path` from a root object of the scene ("Lobby/TopBar/Menu").
    engine::GameObject& At(const std::string& path) const {
        const std::size_t slash = path.find('/');
        engine::GameObject* root = world.Find(path.substr(0, slash));
        if (!root) throw std::runtime_error("no object at " + path);
        return slash == std::string::npos ? *root : Below(*root, path.substr(slash + 1));
    }
    bool ClickOn(const std::string& path) const { return Click(At(path)); }

    // The stored guest signs in, the start screen's promotions are closed and a click on TEXAS
    // opens its lobby, whose rooms are listed.
    bool OpenTheTexasLobby() {
        world.LoadSceneNow(1);
        if (!RunUntil(StartScreenFilled) || !ClosePromotions()) return false;
        return ClickOn("StartScreen/Buttons/TexasHoldem") && RunUntil([] {
                   const auto* list = lobby::RoomsViewManager::Instance();
                   return list && !list->ShownRows().empty();
               });
    }

    // From the lobby: MENU opens the menu panel, MORE its game menu.
    bool OpenTheGameMenu() {
        return ClickOn("Lobby/TopBar/Menu") && RunUntil([] {
                   return MenuButtonController::Instance() &&
                          MenuButtonController::Instance()->isActive;
               }) &&
               ClickOn("MenuPanel/Panel/More") &&
               RunUntil([&] { return At("MenuPanel/Panel/GameMenu").activeInHierarchy(); });
    }

    // Whether the window took a release of the mouse button in the frame that ran last: a click
    // of the window tool has arrived.
    bool MouseReleased() {
        for (const engine::ui::Touch& touch : ui.input().Touches())
            if (touch.phase == engine::ui::TouchPhase::Ended) return true;
        return false;
    }

    // Draws the window and saves it as tests/window/<file> in the build tree; what it shows must
    // be what a whole drawing of the same screen shows.
    bool SavePicture(const std::string& file) {
        const char* binary = std::getenv("POKER_BINARY_DIR");
        const std::filesystem::path shot =
            std::filesystem::path(binary ? binary : ".") / "tests" / "window" / file;
        std::filesystem::create_directories(shot.parent_path());
        window->Draw();
        ExpectNoStaleRegion(file);
        return window->SavePng(shot);
    }

    // The window, drawn region by region over the frames, shows what a whole drawing of the same
    // screen at its size shows, pixel for pixel: no region was left stale.
    void ExpectNoStaleRegion(const std::string& what) {
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> shown = window->Rgba(&width, &height);
        engine::render::OffscreenTarget whole(world, width, height);
        ASSERT_TRUE(whole.ok()) << what;
        whole.Draw();
        const std::vector<std::uint8_t> drawn = whole.Rgba();
        ASSERT_EQ(shown.size(), drawn.size()) << what;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.size(); i += 4)
            if (shown[i] != drawn[i] || shown[i + 1] != drawn[i + 1] || shown[i + 2] != drawn[i + 2])
                ++differing;
        EXPECT_EQ(differing, 0u) << what << ": pixels unlike a whole drawing's";
    }

    const std::string title;
    engine::ui::UiSystem ui{world};
    std::unique_ptr<engine::render::Window> window;
};
