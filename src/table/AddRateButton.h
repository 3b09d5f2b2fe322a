#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class SitDownController;

// A step button of the buy-in window: one small bet less (Left) or more (Right) in the window it
// belongs to.
class AddRateButton : public engine::Component {
  public:
    enum class Ident : int { Left = 0, Right = 1 };
    Ident ident = Ident::Left;  // set in the layout

    void Click();

  protected:
    // Finds its window among the objects above it.
    void Awake() override;

  private:
    engine::Ref<SitDownController> window_;
};
