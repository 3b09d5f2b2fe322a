/*
 * Turns clicks on the sort headers, visibility toggles and filter menus into changes of the one
 * RoomsViewManager, and does nothing to the list when there is none. The headers call its sort
 * methods, which reset the other choices and rebuild by themselves. The toggles and the speed
 * controls write a field of the list first and then call SetFilter, which reads the fields as they
 * stand. Menu entries and the speed switch receive clicks through MenuItem, which subscribes while
 * enabled and forwards to the subclass's OnClick.
 */
#include "lobby/SortHeaders.h"

#include "engine/object/GameObject.h"
#include "engine/ui/ButtonListening.h"

namespace lobby {
namespace {

RoomsViewManager* List() {
    return RoomsViewManager::Instance();
}

// Runs the step before returning, so a lambda that captures `this` does not outlive the control.
template <class Step>
void OnList(Step step) {
    if (RoomsViewManager* list = List()) step(*list);
}

// The menu an entry sits in: the one its parent object closes.
void CloseParentMenu(const engine::GameObject& item) {
    engine::GameObject* parent = item.parent();
    if (!parent) return;
    if (auto* closer = parent->GetComponent<CloseCurrentMenu>()) closer->OnClick();
}

}  // namespace

void CheckListBuyName::SetNoneState() {
    OnList([](RoomsViewManager& list) { list.SetDefaultFilter(); });
}
void CheckListBuyName::SetOneState() {
    OnList([](RoomsViewManager& list) { list.SortBuyNameDown(); });
}
void CheckListBuyName::SetTwoState() {
    OnList([](RoomsViewManager& list) { list.SortBuyNameUp(); });
}

void CheckBetsBuyIn::SetNoneState() {
    OnList([](RoomsViewManager& list) { list.SetDefaultFilter(); });
}
void CheckBetsBuyIn::SetOneState() {
    OnList([](RoomsViewManager& list) { list.SortBuyBetsDown(); });
}
void CheckBetsBuyIn::SetTwoState() {
    OnList([](RoomsViewManager& list) { list.SortBuyBetsUp(); });
}

void SortByPlayers::SetNoneState() {
    OnList([](RoomsViewManager& list) { list.SetDefaultFilter(); });
}
void SortByPlayers::SetOneState() {
    OnList([](RoomsViewManager& list) { list.SortByPlayerDown(); });
}
void SortByPlayers::SetTwoState() {
    OnList([](RoomsViewManager& list) { list.SortByPlayerUp(); });
}

void SortByByIn::SetNoneState() {
    OnList([](RoomsViewManager& list) { list.SetDefaultFilter(); });
}
void SortByByIn::SetOneState() {
    // The column is read at the click, so one class serves both the minimum and the maximum
    // header.
    OnList([this](RoomsViewManager& list) { list.SortBuyInDown(initBets); });
}
void SortByByIn::SetTwoState() {
    OnList([this](RoomsViewManager& list) { list.SortBuyinUp(initBets); });
}

void CheckEmptyRoom::SetSwitch(bool shown) {
    RoomsViewManager* list = List();
    if (!list) return;
    (ident == Ident::Full ? list->fullView : list->emptyView) = shown;
}

void CheckEmptyRoom::Click() {
    if (!control) return;
    SetSwitch(control->isOn());
    OnList([](RoomsViewManager& list) { list.SetFilter(); });
}

void CheckEmptyRoom::ToDefault() {
    if (!control) return;
    // The silent setter keeps the toggle's change event from starting a rebuild in the middle of a
    // reset, before the caller has set its new sort order.
    control->SetIsOnWithoutNotify(true);
    SetSwitch(control->isOn());
}

void MenuItem::OnEnable() {
    // OnDisable unsubscribes through `component`, so that reference must not be changed while the
    // item is enabled.
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, component), this, &MenuItem::Clicked,
                               true);
}

void MenuItem::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &MenuItem::Clicked, false);
}

void MenuItem::Clicked() {
    OnClick();
}

void CheckListById::OnEnable() {
    // Replaces a button set in the layout with the one on its own object; this has to precede the
    // base call, which subscribes to it.
    component = GetComponent<engine::ui::Button>();
    MenuItem::OnEnable();
}

void CloseCurrentMenu::OnClick() {
    if (currentMenu) currentMenu->SetActive(false);
}

void CheckPlayerCount::OnClick() {
    OnList([](RoomsViewManager& list) { list.SetFilter(); });
    CloseParentMenu(gameObject());
}

void CheckSpeedPlayer::OnClick() {
    if (RoomsViewManager* list = List()) {
        // The speed is stored first because both SetFilter and the marker's InitButton read it
        // back from the list.
        list->speed = speed;
        list->SetFilter();
        if (list->speedbuttonController) list->speedbuttonController->InitButton();
    }
    CloseParentMenu(gameObject());
}

void InitSelectedSpeed::OnEnable() {
    InitButton();
}

void InitSelectedSpeed::InitButton() {
    if (buttons.empty()) return;
    for (const auto& marker : buttons)
        if (marker && marker->activeSelf()) marker->SetActive(false);
    const RoomsViewManager* list = List();
    // The speed's number is the index: Slow is 3 and needs a fourth object, and with fewer no
    // marker is lit. Without a list the index is 0, that of All.
    const auto index = static_cast<std::size_t>(list ? list->speed : Speed::All);
    if (index < buttons.size() && buttons[index]) buttons[index]->SetActive(true);
}

}  // namespace lobby

namespace TandrelPoker {

using lobby::RoomsViewManager;
using lobby::Speed;

void SortBuySpeed::Start() {
    StartCoroutine(ColorsAfterFirstFrame(), "ColorsAfterFirstFrame");
}

engine::Task SortBuySpeed::ColorsAfterFirstFrame() {
    // RoomsViewManager::Start sets the speed to Fast; waiting for the frame's end lets a Start of
    // the same frame run before the colours are read.
    co_await engine::EndOfFrame();
    SetColors();
}

void SortBuySpeed::OnClick() {
    RoomsViewManager* list = RoomsViewManager::Instance();
    if (!list) return;
    // Only Fast leads to Slow; All and Normal, which the speed menu can set, go to Fast.
    list->speed = list->speed == Speed::Fast ? Speed::Slow : Speed::Fast;
    list->SetFilter();
    SetColors();
}

void SortBuySpeed::SetColors() {
    const RoomsViewManager* list = RoomsViewManager::Instance();
    // Any speed but Fast, or no list at all, colours the slow text as chosen.
    const bool fast = list && list->speed == Speed::Fast;
    if (fastText) fastText->color = fast ? kChosenColor : kOtherColor;
    if (slowText) slowText->color = fast ? kOtherColor : kChosenColor;
}

}  // namespace TandrelPoker
