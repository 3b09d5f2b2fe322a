#include "ui/controls/CloseControls.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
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
    if (auto* item = GetComponent<engine::ui::Button>())
        item->onClick.Add(this, &CloseOnClick::OnClick);
}

void CloseOnClick::OnDisable() {
    if (auto* item = GetComponent<engine::ui::Button>())
        item->onClick.Remove(this, &CloseOnClick::OnClick);
}

void CloseOnClick::OnClick() {
    CloseCurrentPopup();
}

void ClosePopUp_ChangeState::OnEnable() {
    if (auto* item = GetComponent<engine::ui::Button>())
        item->onClick.Add(this, &ClosePopUp_ChangeState::OnClick);
    if (downState && downState->activeSelf()) downState->SetActive(false);
}

void ClosePopUp_ChangeState::OnDisable() {
    if (auto* item = GetComponent<engine::ui::Button>())
        item->onClick.Remove(this, &ClosePopUp_ChangeState::OnClick);
}

void ClosePopUp_ChangeState::OnClick() {
    if (!singleClick) return;
    singleClick = false;
    StartCoroutine(PressAndClose(), "PressAndClose");
}

engine::Task ClosePopUp_ChangeState::PressAndClose() {
    if (downState) downState->SetActive(true);
    co_await engine::WaitSeconds(0.2);
    if (downState) downState->SetActive(false);
    CloseCurrentPopup();
}
