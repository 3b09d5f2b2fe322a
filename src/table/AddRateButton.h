#pragma once

#include "engine/object/Component.h"

// A step button of the buy-in window: one small bet less (Left) or more (Right).
class AddRateButton : public engine::Component {
  public:
    enum class Ident : int { Left = 0, Right = 1 };
    Ident ident = Ident::Left;  // set in the layout

    void Click();
};
