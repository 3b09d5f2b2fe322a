/*
 * Passes a menu choice through one static event, so entries and menus hold no reference to each
 * other. A clicked entry raises its text; each listening menu copies it into `issue` and hides
 * itself.
 */
#include "ui/widgets/DropMenu.h"

#include "engine/object/GameObject.h"
#include "engine/ui/ButtonListening.h"

void DropMenuButton::OnEnable() {
    text = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    button = GetComponent<engine::ui::Button>();
    engine::ui::ListenToClicks(button.Get(), this, &DropMenuButton::OnClick, true);
}

void DropMenuButton::OnDisable() {
    engine::ui::ListenToClicks(button.Get(), this, &DropMenuButton::OnClick, false);
}

void DropMenuButton::OnClick() {
    DropMenuClickMsg msg;
    // An entry without a label sends an empty text, which blanks `issue`.
    if (text) msg.message = text->text;
    OnDropMenuButtonClick.Raise(*this, msg);
}

void DropMenu::OnEnable() {
    // A choice stays in `issue` until the menu is enabled again.
    if (issue && !issue->text.empty()) issue->SetText({});
    DropMenuButton::OnDropMenuButtonClick.Add(this, &DropMenu::OnEntryClick);
}

void DropMenu::OnDisable() {
    DropMenuButton::OnDropMenuButtonClick.Remove(this, &DropMenu::OnEntryClick);
}

void DropMenu::OnEntryClick(const DropMenuButton&, const DropMenuClickMsg& msg) {
    if (issue) issue->SetText(msg.message);
    gameObject().SetActive(false);
}
