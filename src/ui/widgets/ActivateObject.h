#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

// Shows an object when its clickable item is clicked (an object already shown stays as it is).
class ActivateObject : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;     // its own object's when not set
    engine::Ref<engine::GameObject> targetObject;  // layout-set

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnClick();
};
