/*
 * Fills the rows of the room list and carries out the joins started from them. Show copies a row's
 * id, password flag and join type into its LoadRoom, whose click either sends the join or opens
 * the private-room popup with the room id. There JoinPrivateRoomController keeps the id until
 * JoinPrivateRoom reads it, together with the typed password, and sends the join.
 */
#include "lobby/RoomDataController.h"

#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/ButtonListening.h"
#include "lobby/LobbyApplication.h"
#include "lobby/RoomColumns.h"
#include "net/ConnectionManager.h"
#include "net/Payload.h"
#include "ui/PopupViewManager.h"
#include "ui/TableInterfaces.h"

namespace lobby {
namespace {

using engine::Log;

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

const Helper& Formatter() {
    // Full digits, before the configuration gives the suffixes.
    return services::FormatterOrPlain();
}

// Logs the absence under the caller's name, so callers only need to test for null and skip the
// join.
ConnectionManager* Connection(const char* method) {
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Warning(std::string("no connection manager: the join of ") + method +
                     " is not sent");
    }
    return connection;
}

}  // namespace

void RoomDataController::Init(const RoomLobbyData& data, RoomsViewManager::ViewState view) {
    RoomColumns columns = MakeRoomColumns(data, view, Formatter());
    SetText(roomId, std::move(columns.roomId));
    SetText(roomName, std::move(columns.roomName));
    SetText(bets, std::move(columns.bets));
    SetText(players, std::move(columns.players));
    SetText(min, std::move(columns.min));
    SetText(max, std::move(columns.max));
    password = data.password;
}

void RoomDataController::InitBg(bool change) {
    if (background) background->sprite = change ? firstState : secondState;
}

void RoomDataController::Show(const RoomRow& row, RoomsViewManager::ViewState view) {
    Init(row.data, view);
    // Init sets the texts and the row's own flag only. The button joins from its own copy, which
    // has to be renewed with each row shown, or a click would join the room shown before.
    if (loader) {
        loader->roomId = row.data.roomId;
        loader->password = row.data.password;
        loader->type = row.joinType;
    }
    // Switched only when the lock differs, so showing a row again with the same lock leaves the
    // object alone.
    if (lockImage && lockImage->activeSelf() != row.locked) lockImage->SetActive(row.locked);
    InitBg(row.firstBackground);
}

void LoadRoom::Click() {
    if (password) {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::JoinPrivateRoom, WindowState::Null, {roomId});
        return;
    }
    ConnectionManager* connection = Connection("LoadRoom");
    // Checked before the loader is shown, so that no loader goes up for a join that cannot be
    // sent.
    if (!connection) return;
    if (LobbyApplication* application = FindLobbyApplication("LoadRoom"))
        application->SendSimpleLoader(true, "LOADING");
    connection->GetJoinRoom(roomId, "", type);
}

void JoinPrivateRoomController::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.empty()) {
        Log::Error("no room id");
        return;
    }
    SetName(msg[0]);
}

void JoinPrivateRoomController::SetName(const std::string& id) {
    // The popup object's own name stands in until the room is found, and stays when the directory
    // has no room with this id.
    if (roomName) roomName->SetText(gameObject().name());
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!directory || !directory->rooms || directory->rooms->rooms.empty()) return;
    roomId = id;
    for (const PocketRoom& room : directory->rooms->rooms) {
        if (room.roomId != id) continue;
        if (roomName) roomName->SetText(room.roomName);
        return;
    }
}

void JoinPrivateRoom::Start() {
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, component), this,
                               &JoinPrivateRoom::OnClick, true);
}

void JoinPrivateRoom::OnDestroy() {
    engine::ui::ListenToClicks(component.Get(), this, &JoinPrivateRoom::OnClick, false);
}

void JoinPrivateRoom::OnClick() {
    JoinPrivateRoomController* controller = JoinPrivateRoomController::Instance();
    const std::string typed =
        controller && controller->password ? controller->password->text() : std::string();
    // A missing controller or input field also gives an empty text, so past this check the
    // controller is known to exist and is used below without another test.
    if (typed.empty()) {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::SitDownError, WindowState::Null, {"Ixzgz jpjznxdp!!!"});
        return;
    }
    // The password is registered with the log as a secret before the request that carries it goes
    // out.
    Log::AddSecret(typed);
    if (ConnectionManager* connection = Connection("JoinPrivateRoom"))
        connection->GetJoinRoom(controller->roomId, typed, "poker");
}

void RefreshRoom::Click() {
    if (RoomsViewManager* list = RoomsViewManager::Instance()) list->RefreshRoom();
}

void RefreshButton::Click() {
    if (TableButtonBar* bar = FindHook<TableButtonBar>()) bar->SetActive(false);
    world().LoadScene(0);
}

}  // namespace lobby
