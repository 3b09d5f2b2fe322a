#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "table/TableContext.h"

// Base of a table button's handler: from its awake step it follows the taps of the button on its
// object (none without one) and runs Click for each, until it is destroyed.
class TableButton : public engine::Component, public TableContextUser {
  public:
    virtual void Click() = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::ui::Button> button_;
};
