/*
 * Keeps a widget's pressed state and its two look objects in step.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

void Selectable::Press() {
    pressed_ = true;
    ShowLook();
}

void Selectable::Release() {
    pressed_ = false;
    ShowLook();
}

void Selectable::ShowLook() {
    if (pressedLook) pressedLook->SetActive(pressed_);
    if (normalLook) normalLook->SetActive(!pressed_);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) Press();
}

// Tests pressed_ rather than IsInteractable(), so a widget made non-interactable while held is
// still let go.
void Selectable::OnPointerUp(const PointerEvent&) {
    if (pressed_) Release();
}

// Otherwise pressed_ could stay set and the widget come back looking held.
void Selectable::OnDisable() {
    if (pressed_) Release();
}

}  // namespace engine::ui
