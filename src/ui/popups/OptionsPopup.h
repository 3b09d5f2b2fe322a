#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "ui/IPopUpMsg.h"

namespace TandrelPoker {

// The older options popup: a help page and a settings page, one shown at a time by its two
// buttons; it opens on the page of the state it is opened with.
class Options : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Button> helpButton;
    engine::Ref<engine::GameObject> settingsPage;
    engine::Ref<engine::GameObject> helpPage;
    WindowState curPage = WindowState::HelpSupport;

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    // Null hides both pages, Settings shows the settings page, HelpSupport the help page; any
    // other state changes no page. The state is kept as the current page in every case.
    void SetPage(WindowState state);
    void OnHelpButtonClick();
    void OnSettingsButtonClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// An empty cashier popup.
class Cashier : public engine::Component, public IPopUpMsg {
  public:
    void InitMessage(WindowState, const std::vector<std::string>&) override {}
};

}  // namespace TandrelPoker
