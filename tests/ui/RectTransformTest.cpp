/*
 * Checks where a rectangle lands on the screen from its anchors, pivot, offset and size, and how
 * scale passes to its children. The tests set the fields directly and read the result back through
 * WorldRect or Position. A Rect is given as x, y, width and height from the lower-left corner,
 * with y growing upwards.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::Vec2;

namespace {

class RectTransformTest : public uitest::UiFixture {};

struct PlacementCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // inside a 400×200 parent whose lower-left corner is at (100, 50)
};

TEST_F(RectTransformTest, ChildRectangleFollowsAnchorsPivotAndOffsets) {
    // The size is the span between the anchors plus sizeDelta, and the pivot is placed at the
    // anchor plus the position. For the right edge, the anchor is at x = 100 + 400 = 500, moved by
    // -10 to 490; with the pivot on the right side, a width of 50 starts at 440. Its y is 50 + 100
    // = 150, less half the height of 50, so 125.
    const PlacementCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         {250, 130, 100, 40}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {110, 55, 380, 190}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        {"right edge, pivot right, moved left",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {50, 50},
         {440, 125, 50, 50}},
        {"lower third",
         {0, 0},
         {1, 0.3333333f},
         {0.5f, 0},
         {0, 5},
         {0, 0},
         {100, 55, 400, 66.66666f}},
    };
    engine::GameObject& parent = Box("parent", {100, 50, 400, 200});
    for (const auto& c : cases) {
        engine::GameObject& child = world.CreateObject(c.what, &parent);
        auto& rect = child.AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.sizeDelta;
        const Rect got = rect.WorldRect();
        // A tolerance is needed because a third of the height has no exact float value.
        EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(got.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(got.height, c.expected.height, 1e-3) << c.what;
    }
}

TEST_F(RectTransformTest, ScaleAppliesToTheSubtreeAroundThePivot) {
    engine::GameObject& parent = world.CreateObject("scaled");
    auto& rect = parent.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = {200, 200};  // pivot (centre) on the screen
    rect.sizeDelta = {100, 100};
    rect.localScale = {2, 2};
    engine::GameObject& child = Box("child", {10, 10, 20, 20}, &parent);
    // The size of 100 doubles to 200 around the pivot at (200, 200), so the corner lies 100 back
    // in each direction.
    EXPECT_EQ(rect.WorldRect(), (Rect{100, 100, 200, 200}));
    // The child's offset doubles as well as its size: 100 + 2 * 10 = 120, and 2 * 20 = 40.
    EXPECT_EQ(child.GetComponent<RectTransform>()->WorldRect(), (Rect{120, 120, 40, 40}));
}

TEST_F(RectTransformTest, SetPositionMovesThePivotToAScreenPointUnderAnyParent) {
    engine::GameObject& parent = Box("parent", {300, 100, 200, 200});
    // At half scale the parent's units are not screen units, so SetPosition has to convert; at
    // scale 1 a missing conversion could pass unnoticed.
    parent.GetComponent<RectTransform>()->localScale = {0.5f, 0.5f};
    engine::GameObject& child = Box("child", {0, 0, 10, 10}, &parent);
    auto& rect = *child.GetComponent<RectTransform>();
    rect.SetPosition({640, 360});
    EXPECT_NEAR(rect.Position().x, 640, 1e-3);
    EXPECT_NEAR(rect.Position().y, 360, 1e-3);
    rect.SetLocalPosition({20, 30});
    EXPECT_NEAR(rect.LocalPosition().x, 20, 1e-3);
    EXPECT_NEAR(rect.LocalPosition().y, 30, 1e-3);
}

TEST_F(RectTransformTest, TopObjectIsPlacedOnTheLogicalScreen) {
    engine::GameObject& root = world.CreateObject("root");
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    // Without a parent the anchors refer to the screen, and 0 to 1 with no extra size covers all
    // of its 1280 by 720.
    EXPECT_EQ(rect.WorldRect(), (Rect{0, 0, 1280, 720}));
}

}  // namespace
