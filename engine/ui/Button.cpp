/*
 * Sends taps and clicks from code through one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine::ui
