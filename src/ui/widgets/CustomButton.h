#pragma once

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

// Something a ray-cast helper clicks: the item of a scrolling list, a swipe area's tap.
class ICustomButton {
  public:
    virtual ~ICustomButton() = default;
    virtual void Click() = 0;
};

// A clickable list item whose action the owning screen assigns.
class CustomButton : public engine::Component, public ICustomButton {
  public:
    std::function<void()> OnClick;

    void Click() override;
};

// Taps on the items of a scrolling list, for one finger: the touch presses the up-down button
// (a button with a pressed and a released look) under it, and lifting clicks the item under it,
// unless the list scrolled within the last 0.2 s (a drag that scrolls does not click). The
// pressed look is released when the finger lifts, scrolling or not.
class CustomButtonHelper : public engine::Component {
  public:
    static constexpr double kScrollSettleSeconds = 0.2;

    engine::Ref<engine::ui::ScrollRect> area;  // the scrollable area on the same object
    bool scroll = false;
    double checkScrollTime = 0;
    engine::Ref<engine::ui::Selectable> component;  // pressed by the current touch

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnScroll(engine::ui::Vec2 position);
};

// A swipe area (its own picture takes the touch): a one-finger stroke that starts on it and moves
// far enough sideways raises a side's action, a short one is a tap that clicks the item under it.
// The sides are named from the list's point of view: a finger moving to the right calls
// OnSwipeLeft, one moving to the left OnSwipeRight.
class SwipeController : public engine::Component {
  public:
    static constexpr float kSideward = 0.9f;  // the least share of the stroke along x

    float minFingerMove = 0;  // compared with the squared length of the stroke, in screen units
    engine::ui::Vec2 startPosition;
    engine::ui::Vec2 endPosition;
    engine::ui::Vec2 direction;
    float moveLength = 0;
    bool startHit = false;
    std::function<void()> OnSwipeLeft;
    std::function<void()> OnSwipeRight;
    engine::Ref<engine::ui::Selectable> UpDownComponent;

  protected:
    void Update() override;

  private:
    void Down(engine::ui::Vec2 point);
    void Click(engine::ui::Vec2 point);
    void Up();
};
