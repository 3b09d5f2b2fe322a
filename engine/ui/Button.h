#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A button: a tap (press and release over it) raises onClick while it is interactable.
class Button : public Selectable {
  public:
    Event<> onClick;

    // Clicks from code, with the same interactable rule as a tap.
    void Click();
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace engine::ui
