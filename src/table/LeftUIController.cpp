/*
 * Keeps two stored preferences, the table manager and the side panel's toggles in step. On waking,
 * stored values go to the table and to the toggles; on a click the new value goes to the table
 * first and then to the store. The sit-out toggle takes another path: CheckSitOut changes it with
 * notification, and SitOutButton passes the change to the table once sitOutIsInit is set.
 */
#include "table/LeftUIController.h"

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"

namespace {

bool StoredOn(std::string_view key) {
    const engine::Prefs& prefs = engine::Prefs::Get();
    return prefs.HasKey(key) && prefs.GetInt(key) != 0;
}

// Without a table or an own seat the answer is false, so DisableSitout goes on to clear and hide
// the toggle.
bool OwnSeatSitsOut(const TableContext& context) {
    RoomGameManager* table = context.Table();
    if (!table || !table->playerController) return false;
    const PlayerState state = table->playerController->playerState;
    return state == PlayerState::SitOut || state == PlayerState::SitOutNextRound;
}

}  // namespace

void LeftUIController::Awake() {
    Singleton<LeftUIController>::Awake();
    EnableDefaultCheckBoxes();
}

void LeftUIController::EnableDefaultCheckBoxes() {
    RoomGameManager* table = context().Table();
    // At a sit-and-go table autoRebuy is left as it was, not set to false.
    if (table && !context().IsSitnGo()) table->autoRebuy = GetAutorebuy();
    CheckShowMuck(GetShowMuck());
}

void LeftUIController::CheckShowMuck(bool check) {
    // Set without notification, so that restoring the value does not come back as a click and
    // write the setting again. That is why the table has to be told directly below.
    if (showMuck) showMuck->SetIsOnWithoutNotify(check);
    // The table follows the toggle as it does when the player ticks it.
    if (RoomGameManager* table = context().Table()) table->SetShowMuckState(!check);
}

void LeftUIController::CheckSitOut(bool check) {
    if (sitOut) sitOut->SetIsOn(check);
    // Set only after the toggle has changed: during the first call SitOutButton::OnToggle still
    // sees false and sends nothing. Setting it earlier would turn the initial set-up into a
    // request.
    sitOutIsInit = true;
}

void LeftUIController::DisableSitout() {
    // A seat that sits out keeps its tick, because clearing it would notify OnToggle and ask the
    // table to end the sit-out.
    if (OwnSeatSitsOut(context())) return;
    CheckSitOut(false);
    ShowSitOut(false);
}

void LeftUIController::EnableSitoutCheckbox(bool enable) {
    if (context().IsSitnGo()) {
        ShowSitOut(false);
        return;
    }
    const GameInfo* game = context().Game();
    // With one place taken the toggle is hidden, with two it is shown. A false enable leaves the
    // tick as it is, it does not clear it.
    ShowSitOut(game && game->takenPlaces > 1);
    if (enable) CheckSitOut(true);
}

void LeftUIController::EnableAndResetSitOutCheckbox() {
    const GameInfo* game = context().Game();
    // On this path the toggle is only hidden; its value stays and no change is notified.
    if (context().IsSitnGo() || !game || game->players.size() <= 1) {
        ShowSitOut(false);
        return;
    }
    ShowSitOut(true);
    CheckSitOut(false);
}

void LeftUIController::DisableAllCheckboxes() {
    // The own seat's state is not looked at here, unlike in DisableSitout, so clearing a ticked
    // toggle can reach SetSitOut(false).
    CheckSitOut(false);
    ShowSitOut(false);
}

void LeftUIController::SaveAutoRebuy(bool isOn) {
    engine::Prefs::Get().SetInt(kAutoRebuyKey, isOn ? 1 : 0);
}

bool LeftUIController::GetAutorebuy() {
    return StoredOn(kAutoRebuyKey);
}

void LeftUIController::SaveShowMuck(bool isOn) {
    engine::Log::Info(std::string("save: ") + (isOn ? "True" : "False"));
    engine::Prefs::Get().SetInt(kShowMuckKey, isOn ? 1 : 0);
}

bool LeftUIController::GetShowMuck() {
    return StoredOn(kShowMuckKey);
}

void LeftUIController::ShowSitOut(bool shown) {
    if (sitOut) sitOut->gameObject().SetActive(shown);
}

// ---- the toggles' handlers ----------------------------------------------------------------------

void LeftUiCheckBoxLogic::Awake() {
    // The show-muck toggle is restored by LeftUIController::CheckShowMuck, which also informs the
    // table.
    if (ident != Ident::AutoRebuy) return;
    if (auto* toggle = GetComponent<engine::ui::Toggle>())
        toggle->SetIsOnWithoutNotify(LeftUIController::GetAutorebuy());
}

void LeftUiCheckBoxLogic::Click(bool isOn) {
    RoomGameManager* table = context().Table();
    switch (ident) {
        case Ident::AutoRebuy:
            if (table) table->SetAutoRebuyState(isOn);
            // Stored even when there is no table, so the choice holds for the next one.
            LeftUIController::SaveAutoRebuy(isOn);
            break;
        case Ident::ShowMuck:
            // The table's setter takes the negation: its showMuck ends up as the toggle.
            if (table) table->SetShowMuckState(!isOn);
            LeftUIController::SaveShowMuck(isOn);
            break;
    }
}

void SitOutButton::OnToggle(bool isOn) {
    LeftUIController* panel = context().LeftPanel();
    if (!panel || !panel->sitOutIsInit) return;
    if (RoomGameManager* table = context().Table()) table->SetSitOut(isOn);
}
