/*
 * Keeps the wait-list texts up to date from two sources: UpdateData takes a full reading from the
 * holder's game info, and SetData follows single changes sent over the bus. The place announced
 * when the own player joins is remembered in startIndex, so that later departures ahead of him can
 * be counted off without asking again.
 */
#include "table/WaitingPositionUpdater.h"

#include <string>

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/SeatEvents.h"
#include "engine/object/GameObject.h"
#include "table/RightUIController.h"
#include "ui/PopupViewManager.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* shown = label.Get()) shown->SetText(std::move(text));
}

void SetShown(const engine::Ref<engine::ui::Text>& label, bool shown) {
    if (engine::ui::Text* text = label.Get()) text->gameObject().SetActive(shown);
}

std::string Line(const char* caption, int number) {
    std::string line = caption;
    line += std::to_string(number);
    return line;
}

}  // namespace

// The flag prevents a double subscription. It is set only if there was a bus, so that a later
// enable can try again.
void WaitingPositionUpdater::OnEnable() {
    if (listening_) return;
    if (EventManager* bus = context().Bus()) {
        bus->InitWaitList.Add(this, &WaitingPositionUpdater::SetData);
        listening_ = true;
    }
}

void WaitingPositionUpdater::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (EventManager* bus = context().Bus())
        bus->InitWaitList.Remove(this, &WaitingPositionUpdater::SetData);
}

void WaitingPositionUpdater::SetData(const UpdateWaitListData& data) {
    const bool own = data.playerId == context().OwnId();
    if (data.action == "add" && own) {
        if (RightUIController* bar = context().RightPanel()) bar->InWaitList();
        if (PopupViewManager* popups = context().Popups())
            popups->OpenPopup(WindowType::ViewMessage, WindowState::Null,
                              {Line(kYourPosition, data.index)});
        SetText(yourPosition, Line(kYourPosition, data.index));
        startIndex = data.index;
    } else if (data.action == "remove") {
        if (own) {
            if (RightUIController* bar = context().RightPanel()) bar->LeaveWaitList();
        } else if (data.index < startIndex) {
            // Someone ahead has left, so the own place moves up by one: at place 3, a removal at 1
            // gives 2, while a removal at 5 changes nothing.
            --startIndex;
            SetText(yourPosition, Line(kYourPosition, startIndex));
        }
    }
    // Runs for every action and every player, since the length changes for all who wait.
    SetText(waitingPlayers, Line(kWaitingPlayers, data.waitingListLength));
}

void WaitingPositionUpdater::UpdateData() {
    const PlayerHolder* holder = context().Holder();
    if (!holder || !holder->gameInfo) return;
    const GameInfo& game = *holder->gameInfo;
    SetText(waitingPlayers, Line(kWaitingPlayers, game.waitingListCount));
    ShowPosition(game.waitingListPosition);
}

void WaitingPositionUpdater::ShowPosition(int position) {
    // Position 0 means not on the list, and the label is hidden.
    EnablePositionData(position != 0);
    SetText(yourPosition, Line(kYourPosition, position));
}

void WaitingPositionUpdater::EnableWaitingData(bool enable) {
    SetShown(waitingPlayers, enable);
}

void WaitingPositionUpdater::EnablePositionData(bool enable) {
    SetShown(yourPosition, enable);
}
