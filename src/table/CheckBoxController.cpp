/*
 * Holds the action chosen in advance and sends it when the turn reaches the own player. A box's
 * toggle change goes through Click to the group's SetData, which updates the ticks and the choice,
 * and the result is then stored with the hand's id. Table news leads to OnTableNews, which filters
 * for the own turn and fires the choice once. The group's checkBoxState is the shared truth; the
 * ticks only mirror it.
 */
#include "table/CheckBoxController.h"

#include <array>
#include <string>

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "net/ConnectionManager.h"
#include "table/RoomGameManager.h"
#include "table/TableState.h"
#include "table/TurnRules.h"

namespace {

// Indexed by the value of CheckBoxState, so the order must match the enum. These texts are also
// what is stored, so changing one makes older stored choices unreadable.
constexpr std::array<std::string_view, 6> kStateNames = {"None", "ChkFd", "Check",
                                                         "Call", "Fold",  "AllIn"};

void StoreChoice(const TableContext& context, CheckBoxState state) {
    const PlayerHolder* holder = context.Holder();
    // Without a running hand the id is stored empty, which also replaces the id of an earlier
    // hand.
    const std::string gameId = holder && holder->gameInfo ? holder->gameInfo->gameId : "";
    engine::Prefs& prefs = engine::Prefs::Get();
    prefs.SetString(CheckBoxController::kChoiceKey, CheckBoxStateName(state));
    prefs.SetString(CheckBoxController::kHandKey, gameId);
}

void Send(ConnectionManager* connection, TableAction action) {
    if (!connection) {
        engine::Log::Warning("no connection manager: the pre-selected action is not sent");
        return;
    }
    switch (action) {
        case TableAction::Check:
            connection->Check();
            break;
        case TableAction::Call:
            connection->Call();
            break;
        case TableAction::Fold:
            connection->Fold();
            break;
        case TableAction::AllIn:
            connection->AllIn();
            break;
    }
}

}  // namespace

std::string_view CheckBoxStateName(CheckBoxState state) {
    const auto index = static_cast<std::size_t>(state);
    // A value outside the table is named "None" instead of reading past the array.
    return index < kStateNames.size() ? kStateNames[index] : kStateNames[0];
}

std::optional<CheckBoxState> CheckBoxStateFromName(std::string_view name) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        if (kStateNames[i] == name) return static_cast<CheckBoxState>(i);
    }
    return std::nullopt;
}

void CheckBoxController::UntickAllBut(const engine::Ref<engine::ui::Toggle>& kept, bool keptOn) {
    // Ticks change without notice: the boxes' own handlers are for the player's clicks.
    for (const auto& box : boxes) {
        if (box) box->SetIsOnWithoutNotify(false);
    }
    if (kept) kept->SetIsOnWithoutNotify(keptOn);
}

void CheckBoxController::SetData(CheckBoxButton& button) {
    const engine::Ref<engine::ui::Toggle>& toggle = button.toggleController;
    // The toggle has already changed when this runs, so its tick is read first, then all boxes are
    // cleared and that tick is put back.
    if (!boxes.empty()) UntickAllBut(toggle, toggle && toggle->isOn());
    // Clicking Fold while Call is held gives Fold; clicking Fold again gives None.
    checkBoxState = checkBoxState == button.state ? CheckBoxState::None : button.state;
}

void CheckBoxController::SetEnableData(CheckBoxButton& button) {
    engine::Log::Info("Incomming set");
    // The tick is forced on, since no click has set it. Nothing is stored here, unlike after a
    // click.
    UntickAllBut(button.toggleController, true);
    checkBoxState = button.state;
}

void CheckBoxController::AllToDefault() {
    // With no choice held the stored settings stay untouched, so a stored choice not yet restored
    // is not overwritten with "None".
    if (checkBoxState == CheckBoxState::None) return;
    UntickAllBut({}, false);
    checkBoxState = CheckBoxState::None;
    StoreChoice(context(), CheckBoxState::None);
}

void CheckBoxController::Restore(std::string_view choice) {
    for (const auto& box : boxes) {
        // Only a box on screen takes it: a hidden waiting panel restores nothing.
        if (!box || !box->gameObject().activeInHierarchy()) continue;
        CheckBoxButton* button = box->gameObject().GetComponent<CheckBoxButton>();
        if (button && CheckBoxStateName(button->state) == choice) {
            SetEnableData(*button);
            return;
        }
    }
}

void CheckBoxController::TableContextHanded() {
    engine::Ref<CheckBoxController> self(this);
    // The callback holds a Ref and tests it before use, so news arriving after the group is gone
    // is ignored.
    following_.Follow(context().Table(), [self](const TableState& state, const TableNews& news) {
        if (self) self->OnTableNews(state, news);
    });
}

void CheckBoxController::OnDestroy() {
    following_.Stop();
}

void CheckBoxController::OnTableNews(const TableState& state, const TableNews& news) {
    if (news.change != TableChange::Turn) return;
    const TurnState& turn = state.Turn();
    // An id of 0 means no turn here, even if the own id is also 0.
    if (turn.playerId == 0 || turn.playerId != context().OwnId()) return;
    if (context().OwnState() != UserState::Play) return;
    const RoomGameManager* table = context().Table();
    if (!table || !table->HasPlaces()) return;
    FirePreSelectedAction(turn.actions);
}

void CheckBoxController::FirePreSelectedAction(const Actions& actions) {
    if (checkBoxState == CheckBoxState::None) return;
    // The turn's actions decide what the choice becomes, and there may be no matching action to
    // send.
    if (const std::optional<TableAction> action = PreSelectedAction(checkBoxState, actions))
        Send(context().Requests(), *action);
    // Cleared whether or not anything was sent, so a choice lasts for one turn and cannot fire on
    // a later one.
    AllToDefault();
}

void CheckBoxButton::Awake() {
    // OnEnable and OnDisable use this reference, so it has to be found before the first of them
    // runs.
    toggleController = GetComponent<engine::ui::Toggle>();
}

void CheckBoxButton::OnEnable() {
    // Listens only while enabled; OnDisable removes the same handler, so enabling again does not
    // register it twice.
    if (toggleController) toggleController->onValueChanged.Add(this, &CheckBoxButton::OnToggle);
}

void CheckBoxButton::OnDisable() {
    if (toggleController) toggleController->onValueChanged.Remove(this, &CheckBoxButton::OnToggle);
}

// The new value is ignored because SetData decides from the held choice.
void CheckBoxButton::OnToggle(bool) {
    Click();
}

void CheckBoxButton::Click() {
    CheckBoxController* group = context().PreSelection();
    if (!group) return;
    group->SetData(*this);
    // Stored after SetData, so that a click that clears the choice writes "None".
    StoreChoice(context(), group->checkBoxState);
}

void CheckBoxButton::SetState() {
    if (CheckBoxController* group = context().PreSelection()) group->SetEnableData(*this);
}
