#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PopupFixture.h"
#include "ShippedAssets.h"
#include "engine/render/Draw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "ui/PopupViewManager.h"
#include "ui/UiComponents.h"

namespace popups_test {
namespace {

std::filesystem::path FromEnv(const char* name, const char* fallback) {
    const char* dir = std::getenv(name);
    return std::filesystem::path(dir ? dir : fallback);
}

bool Near(engine::ui::Color a, engine::ui::Color b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 0.03f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

bool Bright(engine::ui::Color c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}

// How many sample points inside the rectangle (on a grid of 2 logical units) are bright.
int BrightPoints(const engine::render::OffscreenTarget& target, engine::ui::Rect rect) {
    int count = 0;
    for (float y = rect.y; y < rect.y + rect.height; y += 2)
        for (float x = rect.x; x < rect.x + rect.width; x += 2)
            if (Bright(target.PixelAt({x, y}))) ++count;
    return count;
}

// The locator with the layout loader over the shipped layouts and pictures, and the popup manager.
class ShippedLayouts : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUiComponents();
        AddProviderWithLayoutLoader(world);
        popups = &world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
        world.RunFrames(1);
    }
    void TearDown() override { Provider::SetWiring({}); }

    engine::GameObject* OpenMessage(const std::string& text) {
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {text});
        world.RunFrames(2);
        return popups->GetOpenedPopup();
    }
    static engine::ui::Rect RectOf(engine::GameObject& popUp, const char* child) {
        return engine::ui::RectOf(*popUp.FindInChildren(child))->WorldRect();
    }

    engine::World world;
    PopupViewManager* popups = nullptr;

  private:
    ShippedAssets assets_;  // declared after the world, so it is undone before the world goes
};

// The message popup drawn headless from its shipped layout: its text inside the message area,
// its button where the layout puts it, the panel around them.
TEST_F(ShippedLayouts, TheMessageTextAndButtonAreDrawnWhereTheLayoutPutsThem) {
    engine::GameObject* popUp = OpenMessage("Welcome to the table");
    ASSERT_NE(popUp, nullptr);

    engine::render::OffscreenTarget target(world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    const auto picture = FromEnv("POKER_BINARY_DIR", ".") / "tests" / "popups" / "ViewMessage.png";
    std::filesystem::create_directories(picture.parent_path());
    EXPECT_TRUE(target.SavePng(picture));

    const engine::ui::Rect panel = RectOf(*popUp, "Panel");
    const engine::ui::Rect message = RectOf(*popUp, "Message");
    const engine::ui::Rect button = RectOf(*popUp, "Close");
    const engine::ui::Color panelColour{0x1B / 255.0f, 0x28 / 255.0f, 0x38 / 255.0f, 1};
    const engine::ui::Color buttonColour{0x3A / 255.0f, 0x9D / 255.0f, 0x3A / 255.0f, 1};

    // The button: its colour near its corners, its white label inside it.
    EXPECT_TRUE(Near(target.PixelAt({button.x + 4, button.y + 4}), buttonColour));
    EXPECT_TRUE(Near(target.PixelAt({button.x + button.width - 4, button.y + button.height - 4}),
                     buttonColour));
    EXPECT_GT(BrightPoints(target, button), 10);
    // The message: white text inside its area, none on the panel between it and the button.
    EXPECT_GT(BrightPoints(target, message), 40);
    const engine::ui::Rect gap{panel.x + 8, button.y + button.height + 2, panel.width - 16,
                               message.y - (button.y + button.height) - 4};
    ASSERT_GT(gap.height, 4);
    EXPECT_EQ(BrightPoints(target, gap), 0);
    EXPECT_TRUE(Near(target.PixelAt({gap.x + 2, gap.y + 2}), panelColour));
    // Outside the panel the screen is dimmed, not white.
    EXPECT_FALSE(Bright(target.PixelAt({panel.x - 20, panel.y - 20})));
}

TEST_F(ShippedLayouts, WithoutItsPicturesAndFontsAMessageStillOpensAndDraws) {
    engine::ui::SpriteRegistry::Instance().Clear();
    const engine::render::FontFiles fonts = engine::render::CurrentFontFiles();
    engine::render::SetFontFiles({"/nonexistent/regular.ttf", "/nonexistent/bold.ttf"});
    popups->OpenPopup(WindowType::Success, WindowState::Null, {"http://pics.test/prize.png"});
    engine::GameObject* success = (world.RunFrames(2), popups->GetOpenedPopup());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->name(), "Success");
    engine::GameObject* message = OpenMessage("Still here");
    ASSERT_NE(message, nullptr);

    engine::render::OffscreenTarget target(world);
    target.Draw();
    const engine::ui::Rect button = RectOf(*message, "Close");
    EXPECT_TRUE(Near(target.PixelAt({button.x + 4, button.y + 4}),
                     {0x3A / 255.0f, 0x9D / 255.0f, 0x3A / 255.0f, 1}));
    engine::render::SetFontFiles(fonts);
    engine::ui::SpriteRegistry::Instance().ScanFolder(ShippedAssetsFolder() / "sprites");
}

TEST_F(ShippedLayouts, ATapOnTheMessageButtonClosesItAndATapBesideItDoesNot) {
    engine::ui::UiSystem ui(world);
    engine::GameObject* popUp = OpenMessage("Seat is taken");
    ASSERT_NE(popUp, nullptr);
    const engine::ui::Rect button = RectOf(*popUp, "Close");
    const engine::ui::Rect panel = RectOf(*popUp, "Panel");

    ui.input().QueuePointerDown({panel.x + 10, panel.y + 10});
    ui.input().QueuePointerUp({panel.x + 10, panel.y + 10});
    world.RunFrames(3);
    EXPECT_EQ(popups->GetOpenedPopup(), popUp);

    ui.input().QueuePointerDown(button.center());
    ui.input().QueuePointerUp(button.center());
    world.RunFrames(3);
    EXPECT_EQ(popups->GetOpenedPopup(), nullptr);
}

}  // namespace
}  // namespace popups_test
