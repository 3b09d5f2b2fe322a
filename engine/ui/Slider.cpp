/*
 * Turns pointer positions and values from code into one stored value and lays out the fill and
 * handle to match. A pointer position becomes a fraction of the rectangle, then a value in the
 * range. Each way of changing the value ends in Set(), which limits it, stores it, updates the
 * visuals and raises the event last.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// The limits are sorted because std::clamp needs low <= high, and minValue may be the larger one.
float Slider::Clean(float v) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Also works for a descending range: from 10 to 0, the value 4 gives (4 - 10) / (0 - 10) = 0.6.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetNormalizedValue(float t) {
    Set(minValue + Clamp01(t) * (maxValue - minValue), true);
}

// Compares after cleaning, so setting 7 on a 0 to 1 slider already at 1 raises nothing. The
// visuals are refreshed even then, which OnEnable() relies on.
void Slider::Set(float v, bool notify) {
    v = Clean(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(v);
}

void Slider::OnEnable() {
    Set(value_, false);
}

// With x 100 and width 200, a pointer at 150 gives 0.25 left to right and 0.75 right to left.
// SetNormalizedValue() clamps positions outside the rectangle.
void Slider::SetFromPointer(Vec2 screen) {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->WorldRect();
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
            t = area.width > 0 ? (screen.x - area.x) / area.width : 0;
            break;
        case Direction::RightToLeft:
            t = area.width > 0 ? 1 - (screen.x - area.x) / area.width : 0;
            break;
        case Direction::BottomToTop:
            t = area.height > 0 ? (screen.y - area.y) / area.height : 0;
            break;
        case Direction::TopToBottom:
            t = area.height > 0 ? 1 - (screen.y - area.y) / area.height : 0;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        float& low = horizontal ? fill->anchorMin.x : fill->anchorMin.y;
        float& high = horizontal ? fill->anchorMax.x : fill->anchorMax.y;
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        low = reversed ? 1 - t : 0;
        high = reversed ? 1 : t;
        float& delta = horizontal ? fill->sizeDelta.x : fill->sizeDelta.y;
        delta = 0;
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Read before the anchors move, then written back so that the handle keeps its length
        // along the slider.
        const Vec2 size = handle->Size();
        const float at = reversed ? 1 - t : t;
        if (horizontal) {
            handle->anchorMin.x = handle->anchorMax.x = at;
            handle->sizeDelta.x = size.x;
        } else {
            handle->anchorMin.y = handle->anchorMax.y = at;
            handle->sizeDelta.y = size.y;
        }
    }
}

}  // namespace engine::ui
