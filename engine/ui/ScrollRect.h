#pragma once

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A scroll view: dragging (or the mouse wheel) moves the content inside the viewport (its own
// rectangle when none is set), kept inside its bounds. The normalized position runs from 0 to 1
// on each axis (x: 0 left end, 1 right end; y: 0 bottom end, 1 top end); values outside are
// clamped. onValueChanged is raised with the normalized position whenever the content moved.
// Put a RectMask on the viewport to cut off the content outside it.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
  public:
    Event<Vec2> onValueChanged;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 30;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(Vec2 delta) override;

  private:
    RectTransform* Viewport() const;
    // Moves the content by a screen delta, clamped to its bounds; raises the event when it moved.
    void MoveContent(Vec2 delta);
    // How far the content can move on each axis (its size beyond the viewport's, never negative).
    Vec2 Slack() const;
    bool dragging_ = false;
};

}  // namespace engine::ui
