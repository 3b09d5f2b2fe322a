#pragma once

#include "engine/object/Component.h"

// Moves a menu of the older screens sideways for the screen's shape when it is created: the
// layouts were drawn for a screen of 1034 × 768, and a wider screen pushes the menu out from the
// centre, a narrower one pulls it in. The screen is the logical resolution the client draws.
class InitMenuPosition : public engine::Component {
  public:
    enum class Position : int { Left = 0, Right = 1 };

    // The shape the layouts were drawn for: the float nearest 1034 / 768.
    static constexpr float kDrawnAspect = 1.3463541f;
    static constexpr float kStretch = 0.83f;

    // The menu's side, as the layout notes it; nothing reads it.
    Position pos = Position::Left;

    // The x of a menu at `x` from the screen's centre on a screen of width × height.
    static float WideScreenX(float x, float width, float height);

  protected:
    void Awake() override;
};
