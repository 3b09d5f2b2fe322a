#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// A world with its UI system, and boxes placed by their lower-left corner in the parent.
class UiFixture : public ::testing::Test {
  protected:
    engine::World world;
    engine::ui::UiSystem ui{world};

    engine::GameObject& Box(const std::string& name, engine::ui::Rect rect,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world.CreateObject(name, parent);
        auto& transform = object.AddComponent<engine::ui::RectTransform>();
        transform.anchorMin = transform.anchorMax = {0, 0};
        transform.pivot = {0, 0};
        transform.anchoredPosition = {rect.x, rect.y};
        transform.sizeDelta = {rect.width, rect.height};
        return object;
    }

    // A box with an image, so that it takes taps.
    engine::GameObject& Panel(const std::string& name, engine::ui::Rect rect,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Box(name, rect, parent);
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    // Presses in one frame and lifts in the next, at the same point.
    void Tap(engine::ui::Vec2 point) {
        ui.input().QueuePointerDown(point);
        ui.input().QueuePointerUp(point);
        world.RunFrames(2);
    }

    // Presses, moves in steps of one frame each, then lifts.
    void Drag(engine::ui::Vec2 from, engine::ui::Vec2 to, int steps = 4) {
        ui.input().QueuePointerDown(from);
        world.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            ui.input().QueuePointerMove(engine::ui::Lerp(from, to, static_cast<float>(i) / steps));
            world.RunFrames(1);
        }
        ui.input().QueuePointerUp(to);
        world.RunFrames(1);
    }
};

}  // namespace uitest
