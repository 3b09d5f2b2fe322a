#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {

// The base of the widgets that take taps. It is interactable when its own flag is set and the
// canvas groups above it allow interaction. While a finger holds it down, pressedLook is shown and
// normalLook hidden (each may be absent); Press() and Release() do the same from code.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Ref<GameObject> normalLook;
    Ref<GameObject> pressedLook;

    bool IsInteractable() const override;
    bool IsPressed() const { return pressed_; }
    void Press();
    void Release();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

  protected:
    void OnDisable() override;

  private:
    void ShowLook();
    bool pressed_ = false;
};

}  // namespace engine::ui
