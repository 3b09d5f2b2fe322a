/*
 * Compares drawing only the changed regions with drawing the whole screen, on a scene full of
 * overlaps. A target keeps its picture between frames: Draw() brings it up to date and tells
 * through DrewLastFrame and LastDrawnPixels how much was drawn, while DrawWhole() on a second
 * target gives the picture to compare with. Each step makes its change, runs a world frame and
 * then draws. The first Draw of a target is the starting point for the later ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Draw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::render::OffscreenTarget;
using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Rect;
using engine::ui::Text;

// A screen of overlapping boxes, texts, a clock's radial fill, a translucent panel and a masked
// scrolling list in a layout group: everything whose drawing a change can reach beyond its own
// rectangle.
class RegionDrawingTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        GameObject& felt = Panel("Felt", {0, 0, 1280, 720});
        felt.GetComponent<Image>()->color = Color{0.1f, 0.4f, 0.2f, 1};
        felt.AddComponent<engine::ui::Canvas>();
        card = &Panel("Card", {100, 100, 120, 170}, &felt);
        card->GetComponent<Image>()->color = Color{0.9f, 0.9f, 0.8f, 1};
        // Lies wholly inside the card, which covers x 100 to 220 and y 100 to 270. It is the later
        // sibling and so drawn on top, until the first change puts it behind.
        chip = &Panel("Chip", {160, 200, 60, 60}, &felt);
        chip->GetComponent<Image>()->color = Color{0.8f, 0.1f, 0.1f, 1};
        name = &Label("Name", {300, 100, 240, 40}, "Player Seven", &felt);
        clock = Panel("Clock", {600, 100, 120, 120}, &felt).GetComponent<Image>();
        clock->type = Image::Type::Filled;
        clock->fillMethod = Image::FillMethod::Radial360;
        clock->fillAmount = 0.25f;
        clock->color = Color{1, 0.8f, 0, 1};

        GameObject& view = Panel("View", {800, 100, 300, 400}, &felt);
        view.GetComponent<Image>()->color = Color{0, 0, 0, 1};
        view.AddComponent<engine::ui::RectMask>();
        GameObject& content = Box("Content", {0, 0, 300, 400}, &view);
        auto* contentRect = engine::ui::RectOf(content);
        // Hung from the view's upper-left corner with the pivot there too, so the height fitted to
        // the rows extends downwards.
        contentRect->anchorMin = contentRect->anchorMax = {0, 1};
        contentRect->pivot = {0, 1};
        contentRect->anchoredPosition = {0, 0};
        auto& group = content.AddComponent<engine::ui::LayoutGroup>();
        group.fitContent = true;
        group.spacing = 4;
        // Thirty rows of 36 and 29 gaps of 4 make 1196, about three times the view's height of
        // 400, so there are rows to scroll and to mask.
        for (int i = 0; i < 30; ++i)
            Label("Row", {0, 0, 300, 36}, "Line " + std::to_string(i), &content);
        scroll = &view.AddComponent<engine::ui::ScrollRect>();
        scroll->content = contentRect;
        // Starts at 1, so that scrolling to 0.4 later is a real change.
        scroll->SetVerticalNormalizedPosition(1);

        // A top object with a canvas of its own, ordered above the felt, so it can be shown and
        // hidden without touching the rest of the scene.
        popup = &Panel("Popup", {0, 0, 1280, 720});
        popup->AddComponent<engine::ui::Canvas>().sortingOrder = 10;
        popup->GetComponent<Image>()->color = Color{0, 0, 0, 0.6f};
        Label("Message", {400, 300, 480, 120}, "Not enough chips", popup);
        // Hidden from the start; it covers the whole screen, and only the popup test brings it up.
        popup->SetActive(false);
    }

    Text& Label(const std::string& label, Rect rect, const std::string& text, GameObject* parent) {
        auto& t = Box(label, rect, parent).AddComponent<Text>();
        t.text = text;
        t.fontSize = 28;
        t.alignment = engine::ui::TextAnchor::MiddleCenter;
        return t;
    }

    // The parts the tests change. The world owns them, so chip must not be used once it has been
    // destroyed.
    GameObject* card = nullptr;
    GameObject* chip = nullptr;
    Text* name = nullptr;
    Image* clock = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    GameObject* popup = nullptr;
};

// After each change the target, which draws only the regions that changed, shows exactly what a
// whole drawing of the same screen shows; and it did draw only a part of it.
TEST_F(RegionDrawingTest, ShowsWhatAWholeDrawingShowsAfterEachChange) {
    OffscreenTarget regions(world);
    OffscreenTarget whole(world);
    ASSERT_TRUE(regions.ok());
    world.RunFrames(1);
    // The target has no earlier picture here, so this drawing is the base and its size is not
    // checked.
    regions.Draw();
    ASSERT_TRUE(regions.DrewLastFrame());

    // The changes add up on one scene, so each is drawn over what the earlier ones left in the
    // target. The chip is destroyed last, because its pointer is of no use afterwards.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the chip goes behind the card", [&] { chip->SetSiblingIndex(0); }},
        {"a card slides over the name",
         [&] { engine::ui::RectOf(*card)->anchoredPosition = {330, 90}; }},
        {"the name gets shorter", [&] { name->text = "Ed"; }},
        {"the clock runs", [&] { clock->fillAmount = 0.7f; }},
        {"a card fades", [&] { card->GetComponent<Image>()->color.a = 0.5f; }},
        {"the list scrolls", [&] { scroll->SetVerticalNormalizedPosition(0.4f); }},
        {"a row of the list goes",
         [&] { scroll->content->gameObject().children()[3]->SetActive(false); }},
        {"the chip is gone", [&] { world.Destroy(*chip); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        world.RunFrames(1);
        regions.Draw();
        EXPECT_TRUE(regions.DrewLastFrame()) << what;
        EXPECT_GT(regions.LastDrawnPixels(), 0u) << what;
        // Half of the screen is 460800 pixels. Without this limit, a target that drew everything
        // each time would pass the comparison as well.
        EXPECT_LT(regions.LastDrawnPixels(), 1280u * 720u / 2) << what << ": drawn whole";
        whole.DrawWhole();
        // Compared inside EXPECT_TRUE, so that a failure does not try to print two whole pictures.
        EXPECT_TRUE(regions.Rgba() == whole.Rgba()) << what;
    }
}

// A popup over everything, shown and taken away, leaves no trace; a frame in which nothing
// changed draws nothing.
TEST_F(RegionDrawingTest, APopupLeavesNoTraceAndAStillFrameDrawsNothing) {
    OffscreenTarget regions(world);
    OffscreenTarget whole(world);
    world.RunFrames(1);
    regions.Draw();
    // A copy, because the target's own picture goes on changing with later drawings.
    const std::vector<std::uint8_t> before = regions.Rgba();

    world.RunFrames(1);
    regions.Draw();
    EXPECT_FALSE(regions.DrewLastFrame());
    EXPECT_EQ(regions.LastDrawnPixels(), 0u);

    popup->SetActive(true);
    world.RunFrames(1);
    regions.Draw();
    whole.DrawWhole();
    EXPECT_TRUE(regions.Rgba() == whole.Rgba()) << "with the popup";
    // Gives the last check its meaning: if the popup had not shown at all, finding the first
    // picture again would prove nothing.
    EXPECT_FALSE(regions.Rgba() == before);

    popup->SetActive(false);
    world.RunFrames(1);
    regions.Draw();
    // The target still held the popup's pixels before this drawing, so a spot that was not drawn
    // again would differ.
    EXPECT_TRUE(regions.Rgba() == before) << "the popup taken away";
}

// A target drawn at another size than the logical one draws each changed frame whole, and still
// nothing when nothing changed.
TEST_F(RegionDrawingTest, AScaledTargetDrawsChangedFramesWhole) {
    OffscreenTarget scaled(world, 640, 360);
    world.RunFrames(1);
    scaled.Draw();
    name->text = "Eve";
    world.RunFrames(1);
    scaled.Draw();
    // The change touches one name only, yet all 230400 pixels are drawn, since the target is half
    // the logical size each way.
    EXPECT_EQ(scaled.LastDrawnPixels(), 640u * 360u);
    world.RunFrames(1);
    scaled.Draw();
    EXPECT_EQ(scaled.LastDrawnPixels(), 0u);
}

}  // namespace
