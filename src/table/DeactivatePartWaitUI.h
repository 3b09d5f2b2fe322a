#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "table/TableContext.h"

// On the waiting panel: in an all-in room the objects of its list go while the panel is shown
// and come back when it is hidden. Outside all-in rooms it does nothing.
class DeactivatePartWaitUI : public engine::Component, public TableContextUser {
  public:
    std::vector<engine::Ref<engine::GameObject>> deactivateList;  // layout

  protected:
    void OnEnable() override { SetListActive(false); }
    void OnDisable() override { SetListActive(true); }

  private:
    void SetListActive(bool active);
};
