/*
 * Turns taps on close buttons into one call that closes the popup manager's current popup.
 * ClosePopup waits for its layout binding, while the other two controls subscribe to their own
 * button in OnEnable and unsubscribe in OnDisable, so hiding and showing adds no second listener.
 * ClosePopUp_ChangeState puts a timed pressed look between tap and close.
 */
#include "ui/controls/CloseControls.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonListening.h"
#include "ui/PopupViewManager.h"

namespace {

void CloseCurrentPopup() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

}  // namespace

void ClosePopup::Click() {
    CloseCurrentPopup();
}

void CloseOnClick::OnEnable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this, &CloseOnClick::OnClick,
                               true);
}

void CloseOnClick::OnDisable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this, &CloseOnClick::OnClick,
                               false);
}

void CloseOnClick::OnClick() {
    CloseCurrentPopup();
}

void ClosePopUp_ChangeState::OnEnable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this,
                               &ClosePopUp_ChangeState::OnClick, true);
    // The pressed look starts hidden at each enabling, whatever the layout or an earlier press
    // left.
    if (downState && downState->activeSelf()) downState->SetActive(false);
}

void ClosePopUp_ChangeState::OnDisable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this,
                               &ClosePopUp_ChangeState::OnClick, false);
}

void ClosePopUp_ChangeState::OnClick() {
    if (!singleClick) return;
    // Cleared before the wait starts, so a second tap cannot start a second close that would hit
    // the next popup.
    singleClick = false;
    StartCoroutine(PressAndClose(), "PressAndClose");
}

engine::Task ClosePopUp_ChangeState::PressAndClose() {
    if (downState) downState->SetActive(true);
    co_await engine::WaitSeconds(0.2);
    if (downState) downState->SetActive(false);
    CloseCurrentPopup();
}
