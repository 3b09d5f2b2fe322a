#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

// The menu panel of the screens, over a dimmed background: opened by the bus's menu event (the
// menu buttons, the table's bar), closed after any of its entries and when the app sleeps. The
// popup manager hides it whenever a popup is requested while its settings panel is closed.
class MenuButtonController : public Singleton<MenuButtonController> {
  public:
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // layout-set: the entries
    engine::Ref<engine::GameObject> background;            // layout-set
    engine::Ref<engine::GameObject> settingsPanel;         // layout-set
    bool isActive = false;                                 // the settings panel is showing

    // Shows or hides the background and the panel; the entries take taps only while shown.
    void SetActive(bool enable);
    // Hides the menu's background and its settings panel.
    void HidePanel();
    // The bus's menu event: opens the panel, whatever the argument.
    void OnMenu(bool open);
    // The bus's sleep event: a sleeping app hides the panel.
    void OnSleepHandler(bool sleep);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};
