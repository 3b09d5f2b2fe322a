/*
 * Runs the seat as a whole: it shows and hides it, seats and clears its player, and answers taps
 * on the photo, handing the drawing to the identity, stack, cards and clock parts. While enabled,
 * the seat listens to the bus and follows the table's state, and disabling undoes both. A userId
 * of 0 means a free seat, and the clearing code sets it before anything else.
 */
#include "table/UserViewController.h"

#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/SeatObjects.h"
#include "table/UserMenuController.h"
#include "ui/PopupViewManager.h"

using table_seat::SetShown;

bool UserViewController::IsOwnSeat() const {
    return userId != 0 && context().OwnId() == userId;
}

void UserViewController::Awake() {
    clock.Prepare();
}

void UserViewController::OnEnable() {
    playerState = PlayerState::None;
    SetShown(UIElements, true);
    if (identity.photo) clock.PlaceParticle(*identity.photo);
    // Set before following starts, since a seat that is not shown is refused.
    shown_ = true;
    Subscribe(true);
    stack.FollowPlace();
}

void UserViewController::OnDisable() {
    shown_ = false;
    Subscribe(false);
    stack.StopFollowingPlace();
    SetShown(UIElements, false);
}

void UserViewController::SetName(const std::string& data) {
    if (!identity.myName) return;
    identity.SetName(data);
    // The seat menu shows whether the player's gifts are blocked.
    if (ConnectionManager* connection = context().Requests())
        connection->GetGiftsIgnored([context = sharedContext()](const std::string& reply) {
            engine::Log::Info("gift blocks: " + reply);
            UserMenuController::Response(context->Table(), reply);
        });
}

void UserViewController::OpenUserMenu() {
    const RoomGameManager* table = context().Table();
    if (!table) return;
    if (const RoomButtonsController* bar = context().Bar(); bar && bar->blockClick) return;
    if (IsOwnSeat()) {
        // The own profile stays closed in the middle of a hand while the game controls are up.
        if (context().OwnState() == UserState::Play && table->isGameUIActive()) return;
        OpenProfile();
        return;
    }
    UserMenuController* menu = userMenu ? userMenu->GetComponent<UserMenuController>() : nullptr;
    if (!menu) return;
    // With a player controller at the table, a tap on a free seat does nothing; without one, the
    // profile opens instead of the menu.
    if (table->playerController) {
        if (userId != 0) menu->SetActiveMenu();
        return;
    }
    OpenProfile();
}

void UserViewController::OpenProfile() const {
    if (PopupViewManager* popups = context().Popups()) popups->profilePage = ProfilePage::Profile;
    if (ConnectionManager* connection = context().Requests()) connection->GetUserProfile(userId);
}

// True also clears away what belonged to a player; false changes only the free-seat look and
// brings nothing back.
void UserViewController::SetButtonPlayState(bool enable) {
    identity.SetFreeSeat(enable);
    if (!enable) return;
    if (chatField) SetShown(chatField->chatField, false);
    SetShown(userMenu, false);
    stack.ShowStack(false);
    cards.SetCards(false, 0);
    cards.HideGameKindCards();
}

void UserViewController::SetDealer(bool enable) {
    SetShown(dealer, enable);
}

void UserViewController::UpdateMoney(const Decimal& mn) {
    stack.SetUserStack(stack.GetUserStack() + mn);
    stack.UpdateViewUserChips();
}

void UserViewController::SetMoney(const Decimal& data) {
    stack.SetUserStack(data);
    stack.UpdateViewUserChips();
}

void UserViewController::SetPlaceToDefault() {
    // Cleared first, so delayed steps started for the old player see another id when they resume
    // and stop.
    userId = 0;
    SetName("");
    stack.ClearStack();
    stack.shapeMoney = 0;
    identity.SetPhoto(false);
    clock.SetStaticWheel(false);
    SetShown(dealer, false);
    stack.DisableUserShape();
    cards.SetCards(false, 0);
    stack.DisableUserChips();
    SetShown(afkState, false);
    // A full tournament table offers no free seat, so the button stays off there.
    SetButtonPlayState(!table_seat::TournamentTableIsFull(context()));
    clock.HideCaption();
    clock.HideResult();
    identity.RemoveGifts();
    SetShown(sbIcon, false);
    SetShown(bBIcon, false);
}

void UserViewController::ResetPlace() {
    SetPlaceToDefault();
    // SetPlaceToDefault may just have offered the seat; this takes the offer back, leaving it
    // empty without a button.
    SetButtonPlayState(false);
    identity.HideVipIcon();
}

// Signs the line with the name on show, so a line about a leaving player must go out before the
// seat is cleared.
void UserViewController::SendChatLine(const std::string& text) const {
    if (EventManager* bus = context().Bus())
        bus->SendChatMsg(ChatData(identity.ShownName(), text, TextColor::empty));
}
