/*
 * Switches the options popup between its help and settings pages. The opening state and both
 * buttons lead to SetPage, which records the state and shows or hides the page objects. Button
 * listeners are held from OnEnable to OnDisable.
 */
#include "ui/popups/OptionsPopup.h"

#include "engine/object/GameObject.h"

namespace TandrelPoker {
namespace {

void Show(const engine::Ref<engine::GameObject>& page, bool shown) {
    // Skips objects already in the wanted state, so repeated calls cause no needless activation
    // change.
    if (engine::GameObject* object = page.Get(); object && object->activeSelf() != shown)
        object->SetActive(shown);
}

}  // namespace

void Options::OnEnable() {
    // Enabling hides both pages, so InitMessage has to come after it for the requested page to
    // stay visible.
    SetPage(WindowState::Null);
    if (helpButton) helpButton->onClick.Add(this, &Options::OnHelpButtonClick);
    if (settingsButton) settingsButton->onClick.Add(this, &Options::OnSettingsButtonClick);
}

void Options::OnDisable() {
    if (helpButton) helpButton->onClick.Remove(this, &Options::OnHelpButtonClick);
    if (settingsButton) settingsButton->onClick.Remove(this, &Options::OnSettingsButtonClick);
}

void Options::InitMessage(WindowState state, const std::vector<std::string>&) {
    SetPage(state);
}

void Options::SetPage(WindowState state) {
    curPage = state;
    switch (state) {
        case WindowState::Null:
            Show(helpPage, false);
            Show(settingsPage, false);
            return;
        case WindowState::Settings:
            Show(helpPage, false);
            Show(settingsPage, true);
            return;
        case WindowState::HelpSupport:
            Show(helpPage, true);
            Show(settingsPage, false);
            return;
        default:
            // The visible page stays while curPage already holds the new state. After Settings and
            // then an unlisted state, a tap on settings passes the button's guard and finds its
            // page already shown.
            return;
    }
}

void Options::OnHelpButtonClick() {
    // A tap for the page already recorded as current does nothing.
    if (curPage != WindowState::HelpSupport) SetPage(WindowState::HelpSupport);
}

void Options::OnSettingsButtonClick() {
    if (curPage != WindowState::Settings) SetPage(WindowState::Settings);
}

}  // namespace TandrelPoker
