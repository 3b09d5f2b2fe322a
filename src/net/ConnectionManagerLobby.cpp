// ConnectionManager: the lobby's requests to the game server (room lists, jackpots, creating,
// joining and leaving a room).
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/StatusReplies.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"

using engine::Log;

namespace {

// The cash tables' and the tournaments' room-list type keys; created rooms are cash tables.
constexpr const char* kCashRooms = "QZ_POKER";
constexpr const char* kTournamentRooms = "QZ_POKER_SITNGO";
// The client always asks for the first rows, at most this many, and never pages.
constexpr const char* kRoomPageSize = "1000";

DirectoryHolder* Directory() {
    return DirectoryHolder::Instance();
}

bool HasGameUser() {
    const DirectoryHolder* directory = Directory();
    return directory && directory->pockerUser;
}

std::string AccountToken() {
    const DirectoryHolder* directory = Directory();
    return directory && directory->user ? directory->user->authToken : std::string();
}

std::string PokerVariant() {
    const PlayerHolder* player = PlayerHolder::Instance();
    return player ? player->pokerType() : std::string();
}

// The list query's fields after the token and the time, for a list of cash tables.
FieldSet CashList(const char* subType) {
    FieldSet fields;
    fields.AddField("subType", subType);
    fields.AddField("game", PokerVariant());
    fields.AddField("startRow", "0");
    fields.AddField("type", kCashRooms);
    fields.AddField("pageSize", kRoomPageSize);
    return fields;
}

FieldSet TournamentList() {
    FieldSet fields = CashList("null");
    fields.AddField("type", kTournamentRooms);
    return fields;
}

}  // namespace

void ConnectionManager::GetRooms(const FieldSet& fields) {
    if (!HasGameUser()) return;
    FieldSet query;
    query.AddField("authToken", GameToken());
    query.AddField("t", GetTime());
    for (const auto& [name, value] : fields.Entries()) query.AppendField(name, value);
    Get(ConstantData::POCKER_PATH, ConstantData::POKER_GET_ROOMS, query,
        Reply(&ConnectionManager::GetRoomsResponse));
}

void ConnectionManager::GetPublicRoomsData() {
    GetRooms(CashList("default"));
}

void ConnectionManager::GetPrivateRoomsData() {
    FieldSet fields;
    fields.AddField("subType", "private");
    fields.AddField("startRow", "0");
    fields.AddField("type", kCashRooms);
    fields.AddField("pageSize", kRoomPageSize);
    GetRooms(fields);
}

void ConnectionManager::GetVipRoomsData() {
    GetRooms(CashList("vip"));
}

void ConnectionManager::GetSintgoRoomsData() {
    GetRooms(TournamentList());
}

void ConnectionManager::GetSpintgoRoomsData() {
    FieldSet fields = TournamentList();
    fields.AddField("flags", "sng:random");
    GetRooms(fields);
}

void ConnectionManager::GetRoomsResponse(const std::string& reply) {
    if (reply.empty()) {
        SendGetRoomsDataEvent(RequestStatus::Error);
        return;
    }
    auto rooms = core::json::Read<CurrentRooms>(reply);
    const bool parsed = rooms.ok();
    if (!parsed)
        Log::Error("[ConnectionManager][GetRoomsResponse] no room list: " +
                   rooms.error().Describe());
    if (DirectoryHolder* directory = Directory())
        directory->rooms = parsed ? std::optional<CurrentRooms>(*std::move(rooms)) : std::nullopt;
    // A reply that is no room list also ends the listeners' wait, as an Error.
    SendGetRoomsDataEvent(parsed ? RequestStatus::Done : RequestStatus::Error);
}

std::string ConnectionManager::GetTime() {
    return GetTime(std::time(nullptr));
}

std::string ConnectionManager::GetTime(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return std::to_string(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

void ConnectionManager::GetJackpotValue() {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    Get(ConstantData::POCKER_PATH, ConstantData::GET_JACKPOTS, fields,
        Reply(&ConnectionManager::GetJackpotResponse));
}

void ConnectionManager::GetJackpotResponse(const std::string& reply) {
    if (reply.empty()) return;
    auto jackpots = core::json::ReadList<Jackpot>(reply);
    if (!jackpots) {
        Log::Error("[ConnectionManager][GetJackpotResponse] no jackpot list: " +
                   jackpots.error().Describe());
        return;
    }
    std::string lastAmount = jackpots->empty() ? std::string() : jackpots->back().amount;
    const bool any = !jackpots->empty();
    if (DirectoryHolder* directory = Directory()) directory->jackpot = *std::move(jackpots);
    if (!any) return;
    Provider* locator = Provider::Instance();
    if (const EventManager* events = locator ? locator->EventManager() : nullptr)
        events->UpdateJackpot(lastAmount);
}

void ConnectionManager::CreateRoom(const std::string& roomName, const std::string& smallBet,
                                   const std::string& maxPlayers, const std::string& autoFold,
                                   const std::string& password) {
    Log::AddSecret(password);
    FieldSet fields;
    fields.AddField("authToken", GameToken());
    fields.AddField("gameType", kCashRooms);
    fields.AddField("roomName", roomName);
    fields.AddField("smallBet", smallBet);
    fields.AddField("maxPlayers", maxPlayers);
    fields.AddField("autoFold", autoFold);
    fields.AddField("password", password);
    Post(ConstantData::POCKER_PATH, ConstantData::POKER_CREATE_ROOM, fields,
         [](const std::string& reply) {
             Log::Info("[ConnectionManager][CreateRoom] CreateRoom responce: " + reply);
         });
}

void ConnectionManager::GetJoinRoom(const std::string& roomId, const std::string& password,
                                    const std::string& type) {
    Log::AddSecret(password);
    FieldSet fields;
    fields.AddField("password", password);
    fields.AddField("roomId", roomId);
    if (!PostToTable(ConstantData::POKER_JOIN_ROOM, type, fields,
                     Reply(&ConnectionManager::GetJoinRoomResponse)))
        DropJoinWaiters("GetJoinRoom", "the join was not sent");
}

void ConnectionManager::GetJoinRoomResponse(const std::string& reply) {
    if (reply.empty()) {
        SendJoinRoomEvent(RequestStatus::Error);
        return;
    }
    auto join = core::json::Read<JoinResponse>(reply);
    if (join && join->result) {
        SendJoinRoomEvent(RequestStatus::Done);
        return;
    }
    std::string why = "the server refused the join";
    if (!join) {
        why = "no join reply: ";
        why += join.error().Describe();
    }
    DropJoinWaiters("GetJoinRoomResponse", why);
}

void ConnectionManager::DropJoinWaiters(const char* method, const std::string& why) {
    std::string line = "[ConnectionManager][";
    line += method;
    line += "] ";
    line += why;
    line += "; ";
    line += std::to_string(JoinRoomEvent.Count());
    line += " waiting listener(s) dropped";
    Log::Warning(line);
    JoinRoomEvent.Clear();
    JoinRoomRefused.Raise();
}

void ConnectionManager::GetLeaveRoom() {
    popups_.ClearGamePopups();
    // A leave that cannot be sent ends the listeners' wait as a failed one would.
    if (!PostToTable(ConstantData::POKER_LEAVE_ROOM, CurrentGame(), FieldSet{},
                     Reply(&ConnectionManager::GetLeaveRoomResponce)))
        SendLeaveRoomEvent(RequestStatus::Error);
}

void ConnectionManager::GetLeaveRoomResponce(const std::string& reply) {
    Log::Info("[ConnectionManager][GetLeaveRoomResponce] Leave room responce: " + reply);
    if (reply.empty()) {
        SendLeaveRoomEvent(RequestStatus::Error);
        return;
    }
    auto leave = core::json::Read<JoinResponse>(reply);
    if (leave && leave->result) UpdateUserInfo();
}
