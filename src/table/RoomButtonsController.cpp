/*
 * Runs the table's button bar from two arrays that share one index, the number of a
 * RoomButtonName: the items and their tap handlers. Start fills both and hides everything; after
 * that a tap goes by its index to a handler, which asks the context for what it needs at that
 * moment and does nothing if it is absent. The bar as a whole is shown through its canvas group
 * and each item through its object's active flag, so an item appears only when both are on.
 */
#include "table/RoomButtonsController.h"

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "net/ConnectionManager.h"
#include "table/TakeSeat.h"
#include "ui/PopupViewManager.h"

namespace {

// The number is not checked here: it indexes arrays of kRoomButtonCount entries, so a new name
// needs that count raised and a handler added in Start.
std::size_t IndexOf(RoomButtonName name) {
    return static_cast<std::size_t>(name);
}

}  // namespace

// The exact comparison works because SetActive writes only 1 or 0; a half-faded bar counts as not
// active.
bool RoomButtonsController::isActive() const {
    const engine::ui::CanvasGroup* view = m_view.Get();
    return view && view->alpha == 1;
}

void RoomButtonsController::SetActive(bool enable) {
    engine::ui::CanvasGroup* view = m_view.Get();
    if (!view) return;
    // All three change together: an invisible bar that still blocked raycasts would swallow taps
    // meant for what lies behind it.
    view->alpha = enable ? 1.0f : 0.0f;
    view->interactable = enable;
    view->blocksRaycasts = enable;
}

void RoomButtonsController::SetShown(std::initializer_list<RoomButtonName> names, bool shown) {
    for (RoomButtonName name : names) {
        RoomButton* item = roomButton[IndexOf(name)].Get();
        // The item's own flag is compared, not its state in the hierarchy, so an item under an
        // inactive parent is still switched correctly.
        if (item && item->gameObject().activeSelf() != shown) item->gameObject().SetActive(shown);
    }
}

void RoomButtonsController::ShowButton(std::initializer_list<RoomButtonName> names) {
    SetShown(names, true);
}

void RoomButtonsController::HideButton(std::initializer_list<RoomButtonName> names) {
    SetShown(names, false);
}

void RoomButtonsController::HideAllButtons() {
    HideButton({RoomButtonName::OpenMenu, RoomButtonName::Exit, RoomButtonName::JoinWL,
                RoomButtonName::LeaveWL, RoomButtonName::Rebuy, RoomButtonName::Play,
                RoomButtonName::Stop});
}

bool RoomButtonsController::IsShown(RoomButtonName name) const {
    const RoomButton* item = roomButton[IndexOf(name)].Get();
    return item && item->gameObject().activeSelf();
}

void RoomButtonsController::TableContextHanded() {
    // The follower holds a reference that empties with the bar, so news that comes after the bar
    // has gone is dropped.
    engine::Ref<RoomButtonsController> self(this);
    following_.Follow(context().Table(), [self](const TableState& state, const TableNews& news) {
        if (self) self->OnTableNews(state, news);
    });
}

void RoomButtonsController::OnTableNews(const TableState&, const TableNews& news) {
    if (news.change != TableChange::SatDown) return;
    // The room's places against the players of the hand's list, which the sitting down joined.
    const RoomInfo* room = context().Room();
    const GameInfo* game = context().Game();
    // With maxPlaces 6, the sixth player in the list hides Play and the fifth leaves it as it is.
    // Nothing here shows Play again when a place becomes free.
    if (room && game && static_cast<int>(game->players.size()) == room->maxPlaces)
        HideButton({RoomButtonName::Play});
}

void RoomButtonsController::ActivateStopAndExitButtonsForFewSeconds(float seconds) {
    // A second start runs its own full pause.
    StopCoroutine(kStopAndExitTask);
    // Started under the same name that is stopped above; with another name an earlier pause would
    // run on and show the buttons too soon.
    StartCoroutine(ShowStopAndExitAfter(seconds), kStopAndExitTask);
}

engine::Task RoomButtonsController::ShowStopAndExitAfter(float seconds) {
    HideButton({RoomButtonName::Stop, RoomButtonName::Exit});
    // Real time: a changed game time scale neither stretches nor stops the pause.
    co_await engine::WaitSecondsRealtime(seconds);
    // Both come back whatever their state was before the pause.
    ShowButton({RoomButtonName::Stop, RoomButtonName::Exit});
}

// ---- handlers ---------------------------------------------------------------------------------

void RoomButtonsController::OnOpenMenuClick() {
    // During the own turn the tap gives only the blocked sound, and the menu event is not sent.
    if (blockClick) {
        context().Play(AudioClipName::Qz_poker_Blocked);
        return;
    }
    if (EventManager* bus = context().Bus()) bus->SendOnMenu(true);
}

void RoomButtonsController::OnExitClick() {
    if (ConnectionManager* connection = context().Requests()) connection->GetLeaveRoom();
}

void RoomButtonsController::OnJoinWLClick() {
    const RoomInfo* roomInfo = context().Room();
    ConnectionManager* connection = context().Requests();
    // The room's minimum buy-in goes along as the amount of the request.
    if (roomInfo && connection) connection->AddToWaitList(roomInfo->minBuyIn);
}

void RoomButtonsController::OnLeaveWLClick() {
    if (ConnectionManager* connection = context().Requests()) connection->RemoveFromWaitList();
}

void RoomButtonsController::OnRebuyClick() {
    const PlayerHolder* holder = context().Holder();
    const GameInfo* game = context().Game();
    PopupViewManager* popups = context().Popups();
    if (!holder || !game || !popups) return;
    // A balance equal to the small bet is enough: at a small bet of 50, a balance of 50 opens the
    // sit-in window and 49 gives the too-low notice. The check for an open window keeps a second
    // tap from stacking another one.
    if (holder->Balance() >= game->smallBet) {
        if (!popups->ContainPopup(WindowType::SitIn)) popups->OpenPopup(WindowType::SitIn);
        return;
    }
    take_seat::ShowTooLow(context(), game->smallBet);
}

void RoomButtonsController::OnPlayNowClick() {
    take_seat::TakeSeat(context());
}

void RoomButtonsController::OnStopClick() {
    if (ConnectionManager* connection = context().Requests()) connection->StopGame();
}

// Each turn event sets the flag anew, so the next player's turn lifts the block by itself;
// DisableBlock lifts it without waiting for another turn.
void RoomButtonsController::TurnHandler(int id) {
    blockClick = id == context().OwnId();
}

// ---- life -------------------------------------------------------------------------------------

void RoomButtonsController::Start() {
    if (EventManager* bus = context().Bus()) {
        bus->PlayTurnEvent.Add(this, &RoomButtonsController::TurnHandler);
        bus->OnShowRoom.Add(this, &RoomButtonsController::ShowRoomHandler);
        bus->OnShowPopup.Add(this, &RoomButtonsController::SetInteractiveState);
        subscribed_ = true;
    }
    if (isActive()) SetActive(false);
    // The order must match RoomButtonName, since a tap looks up its handler by number: JoinWL is 2
    // and finds the third entry.
    click = {[this] { OnOpenMenuClick(); }, [this] { OnExitClick(); },
             [this] { OnJoinWLClick(); },   [this] { OnLeaveWLClick(); },
             [this] { OnRebuyClick(); },    [this] { OnPlayNowClick(); },
             [this] { OnStopClick(); }};
    for (RoomButton* item : gameObject().GetComponentsInChildren<RoomButton>(true)) {
        const auto index = static_cast<std::size_t>(item->m_name);
        // One comparison catches both ends: a name of 7 is too large, and a negative one turns
        // into a huge unsigned number. Without it the line below would write outside the array.
        if (index >= roomButton.size()) {
            engine::Log::Warning(
                "an item of no known name: "
                "not wired");
            continue;
        }
        roomButton[index] = item;
        if (engine::ui::Button* button = item->button()) {
            // A tap after the bar has gone does nothing.
            button->onClick.Add([bar = engine::Ref<RoomButtonsController>(this), index] {
                if (bar) bar->click[index]();
            });
        }
        if (item->gameObject().activeSelf()) item->gameObject().SetActive(false);
    }
}

void RoomButtonsController::OnDestroy() {
    // Stopped before the subscription check, because the following begins when the context is
    // handed over and does not depend on the bus found in Start.
    following_.Stop();
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventManager* bus = context().Bus()) {
        bus->PlayTurnEvent.Remove(this, &RoomButtonsController::TurnHandler);
        bus->OnShowRoom.Remove(this, &RoomButtonsController::ShowRoomHandler);
        bus->OnShowPopup.Remove(this, &RoomButtonsController::SetInteractiveState);
    }
}
