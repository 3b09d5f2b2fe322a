/*
 * Shows one tournament result per popup and handles its close button. A popup takes its result
 * from the player holder's queue in Start, fills the labels and medal, and then loads the photo.
 * The close button finds the popup above it, asks for the next stacked one and leaves the room
 * after a first place.
 */
#include "table/SNG_Winner.h"

#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/ButtonListening.h"
#include "net/ConnectionManager.h"
#include "table/RoomGameManager.h"
#include "table/WindowContext.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

namespace {

// Rich text is switched off first, so markup characters in a player's name appear as typed.
void ShowPlain(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* element = label.Get()) {
        element->richText = false;
        element->SetText(std::move(text));
    }
}

bool IsSitNGoRoom(const PlayerHolder& player) {
    return player.roomInfo && player.roomInfo->gameType == "QZ_POKER_SITNGO";
}

void SendLeaveRoom(const TableContext& context) {
    if (ConnectionManager* connection = context.Requests()) connection->GetLeaveRoom();
}

}  // namespace

// A popup created while another is shown waits on the stack, hidden: it takes its result only
// when it is first shown, so that the stacked popups, which come back newest first, still show
// the results in the order they arrived.
void SNG_Winner::Awake() {
    UseTableContext(table::ContextForWindow(world()));
}

void SNG_Winner::Start() {
    SetUp();
}

// On the first enabling no result has been taken yet, so nothing loads and SetUp does it. When the
// popup is shown again, a photo that hasn't arrived is requested once more.
void SNG_Winner::OnEnable() {
    if (!isLoaded && winner) LoadPhoto();
}

void SNG_Winner::SetUp() {
    PlayerHolder* player = context().Holder();
    if (!player) return;
    // A full tournament room has started over: the results queued for the last one are stale.
    if (IsSitNGoRoom(*player) && player->gameInfo &&
        static_cast<int>(player->gameInfo->players.size()) == player->roomInfo->maxPlaces) {
        // The whole queue is dropped, not just one entry, and the popup destroys itself before
        // taking a result.
        player->GetWinners().clear();
        world().Destroy(gameObject());
        return;
    }
    // With an empty queue winner stays unset, and the photo and leave steps check for that.
    winner = player->GetSNGWinner();
    if (!winner) {
        engine::Log::Error("no queued result to show");
        return;
    }
    // Just the first word of the name is shown: "Ann Lee" becomes "Ann". Without a space, find
    // returns npos and substr keeps the full name.
    ShowPlain(winnerName, winner->name.substr(0, winner->name.find(' ')));

    static const char* const kPlaceTexts[] = {
        "The 1 place in Sit'N'Go", "The 2nd place in Sit'N'Go", "The 3th place in Sit'N'Go"};
    // Places count from 1 and the arrays from 0, so place 2 reads index 1. Any other place is
    // logged and keeps the layout's text and medal, while the rest of the popup is still filled
    // in.
    if (winner->place >= 1 && winner->place <= 3) {
        const auto index = static_cast<std::size_t>(winner->place - 1);
        ShowPlain(place, kPlaceTexts[index]);
        engine::ui::Image* medal = placeImage.Get();
        if (medal && index < places.size()) medal->SetSprite(places[index]);
    } else {
        engine::Log::Error("wrong place: " + std::to_string(winner->place));
    }

    const Helper* helper = context().Formatter();
    const std::string amount =
        helper ? helper->ConvertMoney(winner->amount, MoneyDisplayMode::MODE_SHORT_CUT, 1)
               : winner->amount;
    ShowPlain(chipsCount, amount + " Chips");
    LoadPhoto();
    context().Play(AudioClipName::Qz_poker_SitNGoWinner);
    const bool spin = player->roomInfo && player->roomInfo->flags == "sng:random";
    ShowPlain(title, spin ? "Spin'n'Go Winner" : "Sit'n'Go Winner");
}

void SNG_Winner::LoadPhoto() {
    DataLoadManager* loader = context().Loader();
    if (!loader || !photo || !winner) return;
    // The callback may run after the popup has been destroyed; the reference then yields null,
    // where a captured this would dangle.
    const engine::Ref<SNG_Winner> self(this);
    // A load still running is stopped first, so two requests don't compete for the same photo
    // object.
    StopCoroutine("LoadPhoto");
    StartCoroutine(loader->LoadPhoto(winner->photo, photo,
                                     [self] {
                                         if (SNG_Winner* popup = self.Get())
                                             popup->SetPhotoVisible();
                                     }),
                   "LoadPhoto");
}

void SNG_Winner::LeaveRoom() {
    const RoomGameManager* table = context().Table();
    engine::Log::Info(std::string("leaving; table manager: ") + (table ? "present" : "none"));
    if (table && winner && winner->place == 1) SendLeaveRoom(context());
}

void CloseSNGPopUp_Button::Awake() {
    UseTableContext(table::ContextForWindow(world()));
}

void CloseSNGPopUp_Button::OnEnable() {
    // Paired with the removal in OnDisable, so a hidden button doesn't react and showing it again
    // doesn't add a second listener.
    engine::ui::ListenToClicks(component.Get(), this, &CloseSNGPopUp_Button::OnClick, true);
}

void CloseSNGPopUp_Button::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &CloseSNGPopUp_Button::OnClick, false);
}

void CloseSNGPopUp_Button::OnClick() {
    // The button sits somewhere below the popup, so the search climbs to the topmost object, where
    // the result component is expected.
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    const auto* result = root->GetComponent<SNG_Winner>();
    // The place is read before OpenNextWinner, so the decision to leave doesn't depend on what
    // that call does to this popup.
    const bool firstPlace = result && result->winner && result->winner->place == 1;
    if (PopupViewManager* popups = context().Popups()) popups->OpenNextWinner();
    if (firstPlace) SendLeaveRoom(context());
}
