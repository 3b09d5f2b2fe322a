/*
 * Turns a click on a bar button into one action chosen by its kind. Requests to leave, stop or
 * change the waiting list go through the connection manager looked up at that moment, while
 * windows go through the popup manager. Nothing is kept between clicks, so each branch looks up
 * what it needs from the table context and does without it when it is null.
 */
#include "table/BarButton.h"

#include "core/AudioClipName.h"
#include "data/records/RoomInfo.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "net/ConnectionManager.h"
#include "table/RoomGameManager.h"
#include "table/TakeSeat.h"
#include "ui/BuyChipsPage.h"
#include "ui/PopupViewManager.h"
#include "ui/ScreenCapture.h"

namespace {

// The stored sign-in kind of a player signed in with the social network.
constexpr int kSocialLogin = 1;

// Looked up again for every request. A null result is logged here, so callers only have to skip
// their send.
ConnectionManager* Connection(const TableContext& context) {
    ConnectionManager* connection = context.Requests();
    if (!connection)
        engine::Log::Error("no connection manager: nothing is sent");
    return connection;
}

}  // namespace

void BarButton::Click() {
    switch (kind) {
        case Kind::Rebuy:
            // A sit-in window that is already open is left alone, so repeated taps do not open a
            // second one.
            if (PopupViewManager* popups = context().Popups();
                popups && !popups->ContainPopup(WindowType::SitIn))
                popups->OpenPopup(WindowType::SitIn);
            break;
        case Kind::Hands:
            if (PopupViewManager* popups = context().Popups()) popups->OpenHandRankings();
            break;
        case Kind::ToLobby:
            if (ConnectionManager* connection = Connection(context())) connection->GetLeaveRoom();
            break;
        case Kind::PlayNow:
            take_seat::TakeSeat(context());
            break;
        case Kind::Stop:
            if (ConnectionManager* connection = Connection(context())) connection->StopGame();
            break;
        case Kind::ToWaitList: {
            const RoomInfo* room = context().Room();
            // The request carries the room's minimum buy-in, so without a room the case ends
            // before the connection is looked up.
            if (!room) {
                engine::Log::Error("no room: the waiting list is not joined");
                break;
            }
            if (ConnectionManager* connection = Connection(context()))
                connection->AddToWaitList(room->minBuyIn);
            break;
        }
        case Kind::LeaveWaitList:
            if (ConnectionManager* connection = Connection(context()))
                connection->RemoveFromWaitList();
            break;
        case Kind::BuyChips:
            BuyChips();
            break;
        case Kind::ScreenShot:
            ScreenShot();
            break;
    }
}

void BarButton::BuyChips() {
    OpenBuyChipsPage(world());
    const RoomGameManager* table = context().Table();
    PopupViewManager* popups = context().Popups();
    if ((!table || table->userMove) && popups && popups->ContainPopup(WindowType::Leaderboard))
        popups->RemovePopupFromStackFromType(WindowType::ProfileRoot);
}

void BarButton::ScreenShot() {
    const RoomGameManager* table = context().Table();
    // While userMove is set the tap only plays the blocked sound. A missing table does not block
    // the picture.
    if (table && table->userMove) {
        context().Play(AudioClipName::Qz_poker_Blocked);
        return;
    }
    // Any stored value other than kSocialLogin leads to the connect popup below instead of a
    // capture.
    if (engine::Prefs::Get().GetInt("LoginType") == kSocialLogin) {
        if (ScreenCapture* capture = world().FindObjectOfType<ScreenCapture>())
            capture->SetScreenshotTexture();
        else
            engine::Log::Error("no screen capture: the table's picture is not taken");
        return;
    }
    if (PopupViewManager* popups = context().Popups()) {
        // ClosePopup comes before the connect popup is opened, so that it cannot act on the new
        // one.
        popups->ClosePopup();
        popups->OpenPopup(WindowType::ConnectToFacebookPopup);
    }
}
