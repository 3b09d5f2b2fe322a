#pragma once

#include "engine/ui/Geometry.h"

namespace engine::ui {

// A pointer (finger or mouse) event as the UI system hands it to widgets, in logical screen units.
struct PointerEvent {
    int finger = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // movement since the previous event of this finger
};

// Components that react to presses and clicks. The UI system sends a press to the nearest handler
// at or above the topmost tap target under the finger; a click follows when the finger lifts over
// the same handler without having started a drag.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool IsInteractable() const { return true; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

// Components that follow a finger once it has moved past the drag threshold (scroll views,
// sliders). A drag that starts cancels the click of the pressed handler.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual bool IsInteractable() const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// Components that take the mouse wheel.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(Vec2 delta) = 0;
};

}  // namespace engine::ui
