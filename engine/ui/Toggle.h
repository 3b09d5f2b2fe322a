#pragma once

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// An on/off box. onValueChanged is raised on every real change of the value, by a tap or by
// code (SetIsOn); SetIsOnWithoutNotify changes it silently. The checkmark object is shown while on.
class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    Ref<GameObject> checkmark;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent&) override;

  protected:
    void OnEnable() override;

  private:
    void ShowCheckmark();
    bool isOn_ = false;
};

}  // namespace engine::ui
