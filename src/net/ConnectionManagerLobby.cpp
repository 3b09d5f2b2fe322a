// ConnectionManager: the lobby's requests to the game server (room lists, jackpots, creating,
// joining and leaving a room).
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/StatusReplies.h"
#include "engine/log/Log.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/LobbyRequests.h"
#include "net/Payload.h"

using engine::Log;

using namespace requests::lobby;

namespace {

DirectoryHolder* Directory() {
    return DirectoryHolder::Instance();
}

// This asks for the game server's user, which is held apart from the account user that the account
// requests test for.
bool HasGameUser() {
    const DirectoryHolder* directory = Directory();
    return directory && directory->pokerUser;
}

// Without a player holder the variant is an empty text, and the request is still made.
std::string PokerVariant() {
    const PlayerHolder* player = PlayerHolder::Instance();
    return player ? player->pokerType() : std::string();
}

}  // namespace

void ConnectionManager::GetRooms(const requests::Request& list) {
    // The test for a game user comes first, so Send is not tried without one. Both a missing user
    // and a failed send end in NoRoomList.
    if (HasGameUser() && Send(list, {GetTime(), PokerVariant()})) return;
    NoRoomList();
}

void ConnectionManager::NoRoomList() {
    // Who waits for the list hears at once that none comes.
    Log::Warning("the room list cannot be asked for: no room list comes");
    SendGetRoomsDataEvent(RequestStatus::Error);
}

void ConnectionManager::GetPublicRoomsData() {
    GetRooms(kPublicRooms);
}

void ConnectionManager::GetPrivateRoomsData() {
    // This list is asked for with the time alone, without the poker variant, which is why it does
    // not go through GetRooms.
    if (HasGameUser() && Send(kPrivateRooms, {GetTime()})) return;
    NoRoomList();
}

void ConnectionManager::GetVipRoomsData() {
    GetRooms(kVipRooms);
}

void ConnectionManager::GetSitNGoRoomsData() {
    GetRooms(kSitngoRooms);
}

void ConnectionManager::GetSpinNGoRoomsData() {
    GetRooms(kSpintgoRooms);
}

void ConnectionManager::GetRoomsResponse(const std::string& reply) {
    // An empty reply leaves the stored rooms alone, whereas an unreadable one, further down,
    // clears them.
    if (reply.empty()) {
        SendGetRoomsDataEvent(RequestStatus::Error);
        return;
    }
    auto rooms = core::json::Read<CurrentRooms>(reply);
    // Kept as a plain flag because the result is moved from before the event is chosen.
    const bool parsed = rooms.ok();
    if (!parsed)
        Log::Error("no room list: " +
                   rooms.error().Describe());
    if (DirectoryHolder* directory = Directory())
        directory->rooms = parsed ? std::optional<CurrentRooms>(*std::move(rooms)) : std::nullopt;
    // A reply that is no room list also ends the listeners' wait, as an Error.
    SendGetRoomsDataEvent(parsed ? RequestStatus::Done : RequestStatus::Error);
}

std::string ConnectionManager::GetTime() {
    return GetTime(std::time(nullptr));
}

// Gives the seconds since local midnight as text: 13:05:09 becomes 46800 + 300 + 9 = "47109". It
// depends on the device's time zone and carries no date. localtime_r fills the caller's own
// struct, so calls on other threads cannot overwrite it.
std::string ConnectionManager::GetTime(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return std::to_string(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

void ConnectionManager::GetJackpotValue() {
    Send(kJackpots);
}

void ConnectionManager::GetJackpotResponse(const std::string& reply) {
    if (reply.empty()) return;
    auto jackpots = core::json::ReadList<Jackpot>(reply);
    if (!jackpots) {
        Log::Error("no jackpot list: " +
                   jackpots.error().Describe());
        return;
    }
    // The amount of the last entry is copied out now, since the list is moved into the directory
    // below.
    std::string lastAmount = jackpots->empty() ? std::string() : jackpots->back().amount;
    const bool any = !jackpots->empty();
    if (DirectoryHolder* directory = Directory()) directory->jackpot = *std::move(jackpots);
    // An empty list is stored and replaces the old one, but there is no amount to announce, so no
    // event follows.
    if (!any) return;
    Provider* locator = Provider::Instance();
    if (const EventManager* events = locator ? locator->EventManager() : nullptr)
        events->UpdateJackpot(lastAmount);
}

void ConnectionManager::CreateRoom(const std::string& roomName, const std::string& smallBet,
                                   const std::string& maxPlayers, const std::string& autoFold,
                                   const std::string& password) {
    // The password is registered with the log before the request that carries it is sent.
    Log::AddSecret(password);
    Send(kCreateRoom, {roomName, smallBet, maxPlayers, autoFold, password});
}

void ConnectionManager::GetJoinRoom(const std::string& roomId, const std::string& password,
                                    const std::string& type) {
    Log::AddSecret(password);
    // The request takes the password first and the room second, the other way round from this
    // method's parameters. The type goes in separately, as the game part.
    if (!Send(kJoinRoom, {password, roomId}, {}, {.game = type}))
        DropJoinWaiters("GetJoinRoom", "the join was not sent");
}

void ConnectionManager::GetJoinRoomResponse(const std::string& reply) {
    if (reply.empty()) {
        // This must come before DropJoinWaiters, which clears the event's listeners; in the other
        // order nobody would be left to hear the Error.
        SendJoinRoomEvent(RequestStatus::Error);
        // Those that wait for the join without listening to JoinRoomEvent (the lobby's loader)
        // learn that it is over too.
        DropJoinWaiters("GetJoinRoomResponse", "the join request failed");
        return;
    }
    auto join = core::json::Read<JoinResponse>(reply);
    if (join && join->result) {
        SendJoinRoomEvent(RequestStatus::Done);
        return;
    }
    // From here on the join has failed with a reply in hand. The waiting listeners are dropped
    // without a status, and JoinRoomRefused tells of the outcome. The error text may be asked for
    // only when the reply could not be read.
    std::string why = "the server refused the join";
    if (!join) {
        why = "no join reply: ";
        why += join.error().Describe();
    }
    DropJoinWaiters("GetJoinRoomResponse", why);
}

void ConnectionManager::DropJoinWaiters(const char* method, const std::string& why) {
    // The count is taken before Clear, or it would read zero.
    Log::Warning(std::string(method) + ": " + why + "; " + std::to_string(JoinRoomEvent.Count()) +
                 " waiting listener(s) dropped");
    JoinRoomEvent.Clear();
    JoinRoomRefused.Raise();
}

void ConnectionManager::GetLeaveRoom() {
    // The game's popups go before the send, so they are cleared even if the leave then fails.
    popups_.ClearGamePopups();
    if (Send(kLeaveRoom)) return;
    // A leave that cannot be sent ends the listeners' wait as a failed one would.
    SendLeaveRoomEvent(RequestStatus::Error);
    TableNotLeft("the leave was not sent");
}

void ConnectionManager::GetLeaveRoomResponse(const std::string& reply) {
    Log::Info("Leave room responce: " + reply);
    if (reply.empty()) {
        SendLeaveRoomEvent(RequestStatus::Error);
        TableNotLeft("no leave reply");
        return;
    }
    auto leave = core::json::Read<JoinResponse>(reply);
    if (leave && leave->result) {
        // After an accepted leave the player's balance and experience are asked for anew, as play
        // at the table may have changed them.
        UpdateUserInfo();
        return;
    }
    // The error exists only for a reply that could not be read, so a plain refusal gets a fixed
    // text instead.
    TableNotLeft(leave ? std::string("the server refused the leave")
                       : "unreadable leave reply: " + leave.error().Describe());
    LeaveRoomRefused.Raise();
}

// Tells the player only when the application is in the Room state. With no application control, or
// in another state, the reason goes to the log as plain information and no message opens.
void ConnectionManager::TableNotLeft(const std::string& why) {
    const ApplicationControl* application = FindHook<ApplicationControl>();
    if (!application || application->State() != ApplicationState::Room) {
        Log::Info(why + "; the player is at no table");
        return;
    }
    Log::Warning(why + ": the player stays at the table");
    popups_.OpenViewMessage(kTableNotLeftMessage);
}
