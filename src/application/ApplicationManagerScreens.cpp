// The application state and its screen roots, entering and leaving a room, the server switch and
// the small services of the controller.

#include <charconv>

#include "application/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/SceneMarkers.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "lobby/InitServerName.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "table/TableScreen.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"
#include "ui/TableInterfaces.h"

namespace {

using engine::Log;

// Returns null when the layout loader is absent; callers store the result straight into a screen
// root, so that root is then simply empty.
engine::GameObject* FetchRoot(WindowType type) {
    ::ResourcesLoader* layouts = services::Layouts();
    if (!layouts) {
        Log::Error("no layout loader for " +
                   std::string(WindowTypeName(type)));
        return nullptr;
    }
    return layouts->GetRoot(type);
}

// The table screen, built with its context handed to its components.
engine::GameObject* BuildRoom(engine::World& world) {
    ::ResourcesLoader* layouts = services::Layouts();
    if (!layouts) {
        Log::Error("no layout loader for Room");
        return nullptr;
    }
    // The table goes through its own builder because its components need their context; a null
    // result is passed on to SetRoom, and only a built screen is given the window's name.
    engine::GameObject* room = table::BuildTableScreen(
        world, layouts->Load(layouts->PathOf(layouts->root, WindowType::Room)));
    if (room) room->SetName(std::string(WindowTypeName(WindowType::Room)));
    return room;
}

void StopSounds() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ResetSound();
}

// Takes the root by reference so that the shared static is emptied along with the object. An empty
// root is accepted, so callers need not test first.
void DestroyIfPresent(engine::World& world, engine::Ref<engine::GameObject>& root) {
    if (engine::GameObject* object = root.Get()) world.Destroy(*object);
    root = nullptr;
}

// What the table leaves over the next screen: the Sit'n'Go waiting notice, the open chat panels
// and hand rankings, and the dealer chat's log.
void ClearTableOverlays() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    popups->ViewSitnGoMessage(0);
    popups->ResetChats();
    popups->ClearDealerChat();
}

// The table manager component of the room screen, when one exists.
void DestroyTableManager(engine::World& world) {
    // The search is by the flags interface while Destroy wants a component, hence the cross-cast.
    // With no table the search gives null, the cast keeps it null and nothing is destroyed.
    if (auto* manager =
            dynamic_cast<engine::Component*>(world.FindObjectOfType<TableManagerFlags>(true)))
        world.Destroy(*manager);
}

// The port of a configured server's port list: the number before the first "," or the whole
// text; nothing for an empty list (the port stays), an error for text that is not a whole
// number in the range of a port.
struct PortText {
    // True for an empty list: the caller then retains its current game port and ignores `port`.
    bool keep = false;
    int port = 0;
};
// "9000,9001" is cut at the comma to "9000" and gives 9000; without a comma the whole text is
// read. ",9000" leaves an empty first part and is an error.
std::optional<PortText> ReadPortList(const std::string& sports) {
    if (sports.empty()) return PortText{.keep = true};
    const std::string first = sports.substr(0, sports.find(','));
    int port = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), port);
    // The end check rejects trailing characters such as "9000x", which from_chars alone would
    // accept as 9000. A number too large for int comes back in `error`, while 70000 parses and
    // fails the range test.
    if (error != std::errc() || end != first.data() + first.size() || port < 0 || port > 65535)
        return std::nullopt;
    return PortText{.port = port};
}

}  // namespace

// Room and Lobby hand over to their builders, and Login tears down every root. Any other value,
// StartScreen included, is only recorded: GoToStartScreen is what builds that screen.
void ApplicationManager::SetApplicationState(ApplicationState newState) {
    switch (newState) {
        case ApplicationState::Room:
            SetRoom();
            break;
        case ApplicationState::Lobby:
            SetLobby(PlayerHolder::Instance()->pokerType());
            break;
        case ApplicationState::Login:
            // The loader goes up before the roots are destroyed, so that it covers the emptied
            // scene.
            if (!SendLoaderEvent.Empty()) SendLoaderEvent.Raise(true);
            DestroyIfPresent(world(), startScreen);
            DestroyIfPresent(world(), lobby);
            DestroyIfPresent(world(), room);
            break;
        default:
            break;
    }
    state = newState;
}

void ApplicationManager::GoToStartScreen() {
    StopSounds();
    // The marker object made by ReconnectToServer decides the path: without it this is an ordinary
    // start screen, with it the call finishes a server switch and goes to a room or the lobby
    // instead.
    FakeReset* serverSwitch = world().FindObjectOfType<FakeReset>(true);
    if (!serverSwitch) {
        ClearTableOverlays();
        DestroyIfPresent(world(), room);
        DestroyTableManager(world());
        // DestroyAssets gets a plain pointer and cannot empty the root, so the next line must do
        // it.
        DestroyAssets(lobby.Get());
        lobby = nullptr;
        // A start screen that already exists is kept, unlike the lobby and the room, which are
        // rebuilt each time.
        if (!startScreen) startScreen = FetchRoot(WindowType::StartScreen);
        StartCoroutine(OpenRandomSpecial(), "OpenRandomSpecial");
        PlayerHolder::Instance()->userState = UserState::StartScreen;
        // Registered before the player task starts, so that the handler is in place when the
        // screen's data arrives.
        AllDataInitEvent.Add(this, &ApplicationManager::InitDataHandler);
        state = ApplicationState::StartScreen;
        // Needs `startScreen` to be set already, because the task looks for the user data panel
        // under that root.
        StartPlayerTask(PlayerTask::StartScreenData);
        DontDestroyManager* saved = world().FindObjectOfType<DontDestroyManager>(true);
        if (saved && !saved->roomId.empty()) {
            // The id is cleared only after the call, since it is passed by reference; clearing it
            // makes the saved room a one-time join.
            JoinSavedRoom(saved->roomId);
            saved->roomId.clear();
        }
    } else {
        if (auto* serverBox = world().FindObjectOfType<lobby::InitServerName>())
            serverBox->UpdateServerName();
        DontDestroyManager* saved = DontDestroyManager::Instance();
        if (saved && !saved->roomId.empty()) {
            JoinSavedRoom(saved->roomId);
            // The join ends the switch; a later start screen must not join the room again.
            saved->roomId.clear();
            world().Destroy(serverSwitch->gameObject());
        } else {
            // Once the marker is gone, the next GoToStartScreen takes the ordinary path again.
            world().Destroy(serverSwitch->gameObject());
            SetLobby(PlayerHolder::Instance()->pokerType());
        }
    }
    if (!SendLoaderEvent.Empty()) SendLoaderEvent.Raise(false);
    world().UnloadUnusedAssets();
}

// Joins without a password and adds no PutInPlace subscription, so this path by itself asks for no
// sit-down.
void ApplicationManager::JoinSavedRoom(const std::string& roomId) {
    if (!requestJoinRoom) {
        Log::Warning("no join request: room " + roomId +
                     " is not joined");
        return;
    }
    requestJoinRoom(roomId, "", "poker");
}

// Rebuilds the lobby even when one is showing. The player's game type, poker type and user state
// are written before the new screen is fetched, so its components can read them while being built.
void ApplicationManager::SetLobby(const std::string& pokerType) {
    StopSounds();
    ClearTableOverlays();
    PlayerHolder* player = PlayerHolder::Instance();
    player->gameType = "poker";
    player->SetPokerType(pokerType);
    player->userState = UserState::Lobby;
    // This small loader is not lowered here; it is still up when the method returns.
    SendSimpleLoader(true, "LOADING");
    AllDataInitEvent.Add(this, &ApplicationManager::InitDataHandler);
    DestroyIfPresent(world(), startScreen);
    if (room) {
        DestroyIfPresent(world(), room);
    } else {
        DestroyTableManager(world());
    }
    DestroyIfPresent(world(), lobby);
    lobby = FetchRoot(WindowType::Lobby);
    if (PopupViewManager* popups = PopupViewManager::Instance()) {
        popups->ClearGamePopupsList();
        popups->UnHideGamePopup();
    }
    // Set here too, because GoToStartScreen calls this method directly and not through
    // SetApplicationState.
    state = ApplicationState::Lobby;
    world().UnloadUnusedAssets();
}

void ApplicationManager::SetRoom() {
    Log::Error("SetRoom");
    StopSounds();
    // State and user state change before BuildRoom, so the table's components already see Room
    // while they are created.
    state = ApplicationState::Room;
    PlayerHolder::Instance()->userState = UserState::Room;
    AllDataInitEvent.Add(this, &ApplicationManager::InitDataHandler);
    DestroyIfPresent(world(), room);
    // Has to precede BuildRoom: the search is by type and afterwards could find and destroy the
    // new table's manager.
    DestroyTableManager(world());
    room = BuildRoom(world());
    if (lobby) {
        DestroyAssets(lobby.Get());
        lobby = nullptr;
    }
    DestroyIfPresent(world(), startScreen);
    if (PopupViewManager* popups = PopupViewManager::Instance()) {
        popups->ClearGamePopupsList();
        popups->CloseNotPopUps();
    }
    // Sent once the table is built and the other screens are gone, as a sit-down waiting in
    // PutInPlace depends on the room screen.
    if (EventManager* bus = services::Bus()) bus->SendRoomLoad();
    StartPlayerTask(PlayerTask::WaitInitPlace);
    world().UnloadUnusedAssets();
}

// Removes the root alone and leaves `state` untouched; ReloadUser relies on it before the
// configuration is loaded again.
void ApplicationManager::RemoveRoom() {
    DestroyIfPresent(world(), room);
}

// The caller must empty its own root afterwards. The unload request is sent even when `screen` is
// null.
void ApplicationManager::DestroyAssets(engine::GameObject* screen) {
    if (screen) world().Destroy(*screen);
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->SendUnloadResources();
}

// Reacts only to a completed leave; with any other status the player stays at the table and
// nothing is changed.
void ApplicationManager::LeaveRoom(RequestStatus status) {
    if (status != RequestStatus::Done) return;
    const bool tournament =
        currentRoom == CurrentRoom::SitnGo || currentRoom == CurrentRoom::SpinNGo;
    if (PopupViewManager* popups = PopupViewManager::Instance(); popups && tournament)
        popups->ViewSitnGoMessage(0);
    SetApplicationState(ApplicationState::Lobby);
    if (EventManager* bus = services::Bus()) bus->ResetRoom();
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ResetChats();
}

// The sit-down waits for the room screen; it is subscribed once however often the player asks,
// and dropped when the join fails, so that a later room does not sit down with an old stake.
bool ApplicationManager::PutInRoom(const std::string& roomId, const Decimal& roomRate,
                                   const std::string& password, const std::string& type) {
    Log::Info("roomRate: " + roomRate.ToString());
    EventManager* bus = services::Bus();
    ConnectionManager* connection = services::Connection();
    if (!bus || !connection || !requestJoinRoom) {
        Log::Error("cannot join room " + roomId +
                   ": no event bus or join request");
        return false;
    }
    // Drops the subscriptions of an earlier request first, so that repeated calls still lead to
    // one sit-down.
    UnsubscribePutInPlace();
    bus->OnRoomLoad.Add(this, &ApplicationManager::PutInPlace);
    connection->JoinRoomEvent.Add(this, &ApplicationManager::JoinRoomResult);
    connection->JoinRoomRefused.Add(this, &ApplicationManager::JoinRefused);
    // Stored before the request goes out, because PutInPlace reads it when the room loads.
    rate = roomRate;
    requestJoinRoom(roomId, password, type);
    // True means that the join was asked for, not that it succeeded; the outcome reaches
    // JoinRoomResult or JoinRefused.
    return true;
}

// The three subscriptions are added and removed as a set. This also runs before the first join,
// when none of them exists yet.
void ApplicationManager::UnsubscribePutInPlace() {
    if (EventManager* bus = services::Bus())
        bus->OnRoomLoad.Remove(this, &ApplicationManager::PutInPlace);
    ConnectionManager* connection = services::Connection();
    if (connection) {
        connection->JoinRoomEvent.Remove(this, &ApplicationManager::JoinRoomResult);
        connection->JoinRoomRefused.Remove(this, &ApplicationManager::JoinRefused);
    }
}

// Done and Call keep the subscriptions, since the room screen is still to come; any other status
// cancels the pending sit-down.
void ApplicationManager::JoinRoomResult(RequestStatus status) {
    if (status == RequestStatus::Done || status == RequestStatus::Call) return;
    Log::Warning("the join failed: no sit-down");
    UnsubscribePutInPlace();
}

void ApplicationManager::JoinRefused() {
    Log::Warning("the join ended without a room: no sit-down");
    UnsubscribePutInPlace();
}

void ApplicationManager::PutInPlace(const EventManager&, const EventArgs&) {
    // Comes first so that a later room load cannot repeat the sit-down with this stake.
    UnsubscribePutInPlace();
    if (!requestSitDown) {
        Log::Warning("no sit-down request");
        return;
    }
    requestSitDown(rate, -1);
}

// Prepares the switch and starts the login; GoToStartScreen completes it when it finds the marker.
// An absent or empty server list, or an unknown id, ends the call without a switch.
void ApplicationManager::ReconnectToServer(int serverId, const std::string& joinRoomId) {
    reconnectServerId = serverId;
    const ConfigurationData* config = ConfigurationData::Instance();
    const auto& loaded = config ? config->pokerConfiguration : nullptr;
    if (!loaded || !loaded->servers || loaded->servers->servers.empty()) return;
    const ConfigurationData::Servers::Server* chosen = nullptr;
    for (const auto& server : loaded->servers->servers) {
        // The first match wins if an id is listed twice.
        if (server.id == serverId) {
            chosen = &server;
            break;
        }
    }
    if (!chosen) return;
    // Checked before anything changes: a bad port list leaves the current server whole.
    const std::optional<PortText> port = ReadPortList(chosen->sports);
    if (!port) {
        Log::Error("server " + std::to_string(serverId) +
                   " has an unreadable port list '" + chosen->sports + "': no switch");
        return;
    }
    ConnectionManager* connection = services::Connection();
    if (connection) {
        ServerAddresses& addresses = connection->Addresses();
        addresses.UseGameHost(chosen->host);
        Log::Error(addresses.game);
        // An empty port list keeps the port in use; "9000,9001" switches to 9000.
        addresses.UseGameServer(chosen->host, port->keep ? addresses.gamePort : port->port);
        Log::Error(addresses.game);
    }

    engine::GameObject& marker = world().CreateObject("FakeReset");
    marker.AddComponent<FakeReset>().serverId = serverId;
    if (DirectoryHolder::Instance()->user) DirectoryHolder::Instance()->user->serverId = serverId;
    // An empty id is stored as well, replacing an earlier one; GoToStartScreen then builds the
    // lobby.
    if (DontDestroyManager* saved = DontDestroyManager::Instance()) saved->roomId = joinRoomId;
    if (!SendLoaderEvent.Empty()) SendLoaderEvent.Raise(true);
    if (DirectoryHolder::Instance()->pokerUser)
        DirectoryHolder::Instance()->pokerUser->authToken.clear();
    if (connection) {
        connection->FailOver().position.port = 0;
        // Comes last: the marker, the saved room and the cleared token must be in place before the
        // new login begins.
        connection->Login_SocketReconnect(serverId);
    }
}

// False is ignored and does not close an open leaderboard.
void ApplicationManager::SendLeaderBoard(bool open) {
    if (!open) return;
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::Leaderboard);
}

// Counts seconds from the clock's epoch: 86400 gives one day after it, and a negative value a time
// before it.
std::chrono::system_clock::time_point ApplicationManager::FromTimestamp(int timestamp) {
    return std::chrono::system_clock::time_point{} + std::chrono::seconds(timestamp);
}

// The callback and type are taken by value, so the coroutine holds its own copies through the
// wait, after the caller's have gone.
engine::Task ApplicationManager::DoItWithDelay(float delay,
                                               std::function<void(WindowType)> callback,
                                               WindowType type) {
    co_await engine::WaitSeconds(delay);
    // Calling an empty std::function would throw, so an unset callback just ends the task.
    if (callback) callback(type);
}
