/*
 * Turns a click into the one action chosen by the button's ident: a server request, a popup, the
 * amount panels or a table option. The managers are fetched from the context at the moment of the
 * click and tested there, so a missing one ends its step, in several cases with an error line. Bet
 * and Raise read the amount model, while the pot buttons compute their amount from the table and
 * compare it with the own stack. No method here changes the component itself.
 */
#include "table/PlayUI.h"

#include <string>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "net/ConnectionManager.h"
#include "table/RaiseController.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"
#include "table/TakeSeat.h"
#include "table/UserViewController.h"
#include "ui/BuyChipsPage.h"
#include "ui/PopupViewManager.h"

namespace {

// The stored sign-in kind of a player signed in with the social network.
constexpr int kSocialLogin = 1;

// The missing manager is logged here, so callers only have to skip the send on null.
ConnectionManager* Connection(const TableContext& context) {
    ConnectionManager* connection = context.Requests();
    if (!connection) engine::Log::Error("[PlayUI][Click] no connection manager: nothing is sent");
    return connection;
}

// The amount the amount panels chose; none (with a log line) without the amount model.
const SliderDataController* AmountModel(const TableContext& context) {
    const SliderDataController* slider = context.AmountModel();
    if (!slider) engine::Log::Error("[PlayUI][Click] no amount model: no bet or raise is sent");
    return slider;
}

}  // namespace

void PlayUI::Click() {
    switch (ident) {
        case Ident::Check:
            if (ConnectionManager* connection = Connection(context())) connection->Check();
            break;
        case Ident::Fold:
            if (ConnectionManager* connection = Connection(context())) connection->Fold();
            break;
        case Ident::AllIn:
            if (ConnectionManager* connection = Connection(context())) connection->AllIn();
            break;
        case Ident::Call:
            if (ConnectionManager* connection = Connection(context())) connection->Call();
            break;
        case Ident::Bet:
            // The amount is read at the click, as the model holds it then. The model is tested
            // first, so when both it and the connection are missing only the model's error is
            // logged.
            if (const SliderDataController* slider = AmountModel(context()))
                if (ConnectionManager* connection = Connection(context()))
                    connection->Bet(slider->amount);
            break;
        case Ident::Raise:
            if (const SliderDataController* slider = AmountModel(context()))
                if (ConnectionManager* connection = Connection(context()))
                    connection->Raise(slider->amount);
            break;
        case Ident::Pot:
            Pot(false);
            // Written after Pot returns, whether or not a request went out.
            engine::Log::Info("[PlayUI][Click] Pot");
            break;
        case Ident::HalfPot:
            Pot(true);
            engine::Log::Info("[PlayUI][Click] HalfPot");
            break;
        case Ident::Controller:
        case Ident::Sound:
            break;
        case Ident::Back:
            // Takes the same way back as the panels' close button, so the row returns exactly as
            // RaiseController remembered it.
            if (RaiseController* panels = context().AmountPanels()) panels->EnableButton();
            break;
        case Ident::Rebuy:
            // The test for an open sit-in popup keeps a second click from stacking another one.
            if (PopupViewManager* popups = context().Popups();
                popups && !popups->ContainPopup(WindowType::SitIn))
                popups->OpenPopup(WindowType::SitIn);
            break;
        case Ident::Hands:
            if (PopupViewManager* popups = context().Popups()) popups->OpenHandRankings();
            break;
        case Ident::ToLobby:
            if (ConnectionManager* connection = Connection(context())) connection->GetLeaveRoom();
            break;
        case Ident::PlayNow:
            take_seat::TakeSeat(context());
            break;
        case Ident::Stop:
            if (ConnectionManager* connection = Connection(context())) connection->StopGame();
            break;
        case Ident::ToWaitList: {
            const PlayerHolder* holder = context().Holder();
            // The room is needed for its minimum buy-in, which is the amount sent with the
            // request; the player chooses none here.
            if (!holder || !holder->roomInfo) {
                engine::Log::Error("[PlayUI][Click] no room: the waiting list is not joined");
                break;
            }
            if (ConnectionManager* connection = Connection(context()))
                connection->AddToWaitList(holder->roomInfo->minBuyIn);
            break;
        }
        case Ident::LeaveWaitList:
            if (ConnectionManager* connection = Connection(context()))
                connection->RemoveFromWaitList();
            break;
        case Ident::BuyCips:
            BuyChips();
            break;
        case Ident::ScreenShot:
            ScreenShot();
            break;
        case Ident::LockChat:
            ToggleChatLock();
            break;
    }
}

void PlayUI::Pot(bool half) {
    const RoomGameManager* table = context().Table();
    const UserViewController* seat = table ? table->playerController.Get() : nullptr;
    // The own seat supplies the stack for the all-in test below, so without it no amount can be
    // judged and nothing is sent.
    if (!seat) {
        engine::Log::Error("[PlayUI][Click] no own seat: no pot bet is sent");
        return;
    }
    // The division is done in Decimal, so an odd pot keeps its half: 25 gives 12.5.
    const Decimal pot = half ? table->shapeMoney / 2 : table->shapeMoney;
    if (!half) {
        std::string line = "[PlayUI][Click] own bet ";
        line += seat->GetMoney().ToString();
        line += ", pot ";
        line += table->shapeMoney.ToString();
        engine::Log::Info(line);
    }
    ConnectionManager* connection = Connection(context());
    if (!connection) return;
    // Equality counts as all in. With a stack of 100, a pot of 100 sends AllIn, while the half pot
    // of 50 sends HalfPot(50). The comparison uses the halved amount, so the same stack may be all
    // in for Pot and not for HalfPot.
    if (seat->GetUserStack() <= pot) {
        connection->AllIn();
    } else if (half) {
        connection->HalfPot(pot);
    } else {
        connection->Pot(pot);
    }
}

void PlayUI::BuyChips() {
    // Without a current world the page is not opened, but the popup step below still runs.
    engine::World* world = engine::World::TryCurrent();
    if (world && OpenBuyChipsPage(*world) == BuyChipsOpening::NoStartScreen)
        engine::Log::Error("[PlayUI][Click] no start screen to keep the chips page");
    const RoomGameManager* table = context().Table();
    PopupViewManager* popups = context().Popups();
    // At a table this happens only while userMove is set; away from a table that condition is
    // waived. In both cases a leaderboard must be among the popups.
    if ((!table || table->userMove) && popups && popups->ContainPopup(WindowType::Leaderboard))
        popups->RemovePopupFromStackFromType(WindowType::ProfileRoot);
}

void PlayUI::ScreenShot() {
    const RoomGameManager* table = context().Table();
    // While userMove is set the click only plays the blocked sound, and neither the log line nor
    // the popup below is reached.
    if (table && table->userMove) {
        if (AudioManager* audio = context().Audio())
            audio->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Blocked);
        return;
    }
    if (engine::Prefs::Get().GetInt("LoginType") == kSocialLogin) {
        engine::Log::Warning(
            "[PlayUI][ScreenShot] the desktop build has no social network to post the table's "
            "picture to");
        return;
    }
    if (PopupViewManager* popups = context().Popups()) {
        // Closing comes before opening; in the other order the close could hit the popup just
        // opened.
        popups->ClosePopup();
        popups->OpenPopup(WindowType::ConnectToFacebookPopup);
    }
}

void PlayUI::ToggleChatLock() {
    const RoomGameManager* table = context().Table();
    const EventManager* bus = context().Bus();
    if (!bus) return;
    // Raises the opposite of the table's present lock; without a table the chat counts as
    // unlocked, so the click asks for a lock. The table's field is not written here, the listeners
    // of the event act on the new value.
    bus->LockChat(!(table && table->LockChat));
}
