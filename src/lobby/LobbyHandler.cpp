#include "lobby/LobbyHandler.h"

#include <optional>
#include <string>

#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/RoomInfo.h"
#include "engine/log/Log.h"
#include "lobby/CreateRoomWindow.h"
#include "lobby/LobbyScreen.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/Payload.h"
#include "ui/PopupViewManager.h"
#include "ui/TableInterfaces.h"

using core::json::JsonTable;
using engine::Log;

namespace {

// Seconds of real time that a Spin'n'Go's start keeps the table's Stop and Exit hidden, while
// the prize spinner turns.
constexpr float kSpinStartStopAndExitPause = 8;
// How long a one-to-one match room waits for its creator to be off his previous table.
constexpr double kMatchRoomWaitSeconds = 20;

ApplicationControl* Application(const char* method) {
    ApplicationControl* application = FindHook<ApplicationControl>();
    if (!application) Log::Warning(std::string("no application controller: ") + method + " stops");
    return application;
}

// Reloads the lobby's room list when the lobby shows the tab `shown`.
void RefreshWhenShown(Rooms shown) {
    LobbyScreen* lobby = FindHook<LobbyScreen>();
    if (!lobby || lobby->SelectedTab() != shown) return;
    if (!lobby->ReloadRoomList()) Log::Warning("the lobby has no room list to reload");
}

// The password typed in the create-room window, when the window is still there.
std::string CreateRoomPassword() {
    const CreateRoomWindow* window = FindHook<CreateRoomWindow>();
    if (!window) {
        Log::Warning(
            "the create-room window is closed: the room "
            "is joined without a password");
        return {};
    }
    std::string password = window->Password();
    Log::AddSecret(password);
    return password;
}

}  // namespace

void LobbyHandler::RoomRemoved() {
    ApplicationControl* application = Application("RoomRemoved");
    if (application && application->State() == ApplicationState::Lobby)
        RefreshWhenShown(Rooms::Public);
}

void LobbyHandler::CreateRoomHandler(const JsonTable& data) {
    StartCoroutine(NewRoomHandler(data), "NewRoomHandler");
}

engine::Task LobbyHandler::NewRoomHandler(JsonTable data) {
    const std::optional<std::string> text = payload::Text(data, "roomInfo");
    if (!text || text->empty()) co_return;
    auto room = core::json::Read<RoomInfo>(*data.Find("roomInfo"));
    if (!room) {
        Log::Warning("\"roomInfo\" not read: " + room.error().Describe());
        co_return;
    }
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !holder->info || room->creatorId != holder->info->id) co_return;
    ApplicationControl* application = Application("NewRoomHandler");
    if (!application) co_return;
    const bool oneToOne = application->GetCurrentRoom() == CurrentRoom::PvpAccept;
    if (!oneToOne) {
        application->SetCurrentRoom(CurrentRoom::Private);
    } else {
        // Off the previous table first (a challenger at no table is off it already); the
        // controller is looked up again after each wait.
        const double start = world().clock().Time();
        for (;;) {
            application = FindHook<ApplicationControl>();
            if (application && application->State() != ApplicationState::Room) break;
            if (world().clock().Time() - start > kMatchRoomWaitSeconds) {
                Log::Warning("still at the previous table: match room " + room->roomId +
                             " is not joined");
                co_return;
            }
            co_await engine::EndOfFrame();
        }
    }
    const std::string password = oneToOne ? std::string() : CreateRoomPassword();
    ConnectionManager* connection = services::Connection();
    holder = PlayerHolder::Instance();
    if (!connection || !holder) {
        Log::Error("no connection manager: room " + room->roomId + " is not joined");
        co_return;
    }
    // Stored only now: until the join the frames of the table still left are that room's.
    holder->roomInfo = *room;
    connection->GetJoinRoom(room->roomId, password, holder->gameType);
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->CloseNotPopUps();
}

void LobbyHandler::SitNGoStarted(const JsonTable& data) {
    const PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !holder->roomInfo || holder->roomInfo->flags != "sng:random") return;
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->ShowSpinner(payload::Text(data, "prizeFundEntries").value_or(""),
                            payload::Text(data, "prizeFund").value_or(""));
    if (TableButtonBar* bar = FindHook<TableButtonBar>())
        bar->ActivateStopAndExitButtonsForFewSeconds(kSpinStartStopAndExitPause);
}

void LobbyHandler::SitNGoWinner(const JsonTable& data) {
    ApplicationControl* application = Application("SitNGoWinner");
    if (!application) return;
    if (application->State() == ApplicationState::Lobby) {
        RefreshWhenShown(Rooms::SitnGo);
        return;
    }
    if (application->State() != ApplicationState::Room) return;
    const PlayerHolder* holder = PlayerHolder::Instance();
    const std::optional<std::string> roomId = payload::Text(data, "roomId");
    if (!holder || !holder->roomInfo || !roomId || *roomId != holder->roomInfo->roomId) return;
    const std::optional<int> place = payload::Int(data, "place");
    if (!place) {
        Log::Warning("\"place\" is no whole number: dropped");
        return;
    }
    const auto text = [&data](const char* key) { return payload::Text(data, key).value_or(""); };
    ::SitNGoWinner winner(text("amount"), text("balance"), text("playerId"), text("name"),
                          text("gameId"), *roomId, text("experience"), *place, text("photo"));
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->SetSitNGoWinner(std::move(winner));
    // The tournament is over: room frames are dropped from now on, the screen stays.
    if (*place == 1) application->SetStateOnly(ApplicationState::Lobby);
}
