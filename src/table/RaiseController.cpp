/*
 * Swaps the action row for an amount panel by recording each button's visibility before hiding it,
 * and swaps back by replaying that record. The two click handlers at the end only forward to the
 * controller found in the context.
 */
#include "table/RaiseController.h"

#include <algorithm>

#include "table/RoomGameManager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The pot at the table centre; 0 away from a table.
Decimal TablePot(const TableContext& context) {
    const RoomGameManager* table = context.Table();
    return table ? table->shapeMoney : Decimal();
}

}  // namespace

void RaiseController::HideRow() {
    for (const engine::Ref<engine::GameObject>& button : uiButtons) {
        if (!button) continue;
        // If the other panel is opened before EnableButton, the buttons are already hidden; the
        // first entry must stand, so no second one is added.
        const bool known = std::any_of(buttons.begin(), buttons.end(), [&](const Remembered& r) {
            return r.button.Get() == button.Get();
        });
        if (!known) buttons.push_back(Remembered{button, button->activeSelf()});
        button->SetActive(false);
    }
}

void RaiseController::EnableRaiseController() {
    // Checked before the row is hidden, or a missing panel would leave the player with neither row
    // nor panel.
    if (uiButtons.empty() || !raiseController) return;
    HideRow();
    raiseController->SetActive(true);
}

void RaiseController::EnableBetController() {
    if (uiButtons.empty() || !betController) return;
    HideRow();
    betController->SetActive(true);
    SetShown(betPotsPanel, TablePot(context()) > 0);
}

void RaiseController::EnableButton() {
    if (uiButtons.empty() || !raiseController || !betController) return;
    for (const Remembered& remembered : buttons)
        if (remembered.active) SetShown(remembered.button, true);
    // Old entries would count as known in HideRow and keep the next opening from recording the
    // current visibility.
    buttons.clear();
    raiseController->SetActive(false);
    betController->SetActive(false);
    SetShown(betPotsPanel, false);
}

void RaiseBetMenuController::Click() {
    RaiseController* panels = context().AmountPanels();
    if (!panels) return;
    if (init == Init::Raise) {
        panels->EnableRaiseController();
    } else {
        panels->EnableBetController();
    }
}

void CloseRaiseBetSlider::Click() {
    if (RaiseController* panels = context().AmountPanels()) panels->EnableButton();
}
