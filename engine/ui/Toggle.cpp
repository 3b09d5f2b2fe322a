/*
 * Holds an on/off value, flipped by a click or set by code, and shows the checkmark to match.
 */
#include "engine/ui/Toggle.h"

#include "engine/object/GameObject.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    // Raised last, so handlers see the new value and checkmark.
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (checkmark) checkmark->SetActive(isOn_);
}

}  // namespace engine::ui
