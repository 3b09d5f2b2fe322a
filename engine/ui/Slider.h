#pragma once

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between minValue and maxValue, set by pressing or dragging along the slider's rectangle
// or by code. onValueChanged is raised on every real change (after clamping and, with
// wholeNumbers, rounding); SetValueWithoutNotify changes it silently. The fill rectangle is
// stretched from the start to the value, the handle placed at the value.
class Slider : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool IsInteractable() const override { return Selectable::IsInteractable(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  protected:
    void OnEnable() override;

  private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine::ui
