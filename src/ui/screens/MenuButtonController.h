#pragma once

#include "core/Singleton.h"
#include "engine/object/Ref.h"

// The drop-down menu panel of the screens. The popup manager hides it whenever a popup is
// requested while its settings panel is closed.
class MenuButtonController : public Singleton<MenuButtonController> {
  public:
    engine::Ref<engine::GameObject> background;     // layout-set
    engine::Ref<engine::GameObject> settingsPanel;  // layout-set
    bool isActive = false;                          // the settings panel is showing

    // Hides the menu's background and its settings panel.
    void HidePanel();
};
