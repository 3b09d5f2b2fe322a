// The rooms that players create: "/lobby/create_room" opens a private table of the player's,
// announced with "RoomCreatedEvent" on the lobby channel, and a second person may join it with
// its password through a control hook.
#include <charconv>

#include "engine/log/Log.h"
#include "tools/devserver/dealer/Dealer.h"

namespace dealer {
namespace {

// The largest room name a created room takes, in bytes.
constexpr std::size_t kMaxRoomNameBytes = 64;
constexpr int kMaxAutoFoldSeconds = 120;
// Created rooms are numbered from here.
constexpr int kFirstCreatedRoom = 9001;
// The person who joins a created room through the control hook.
constexpr int kGuestId = 7001;

std::string FieldOf(const FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Dealer::Reply Refused(const std::string& cause) {
    engine::Log::Info("create_room refused: " + cause);
    return {200, Json{{"result", false}, {"cause", cause}}.dump()};
}

}  // namespace

Dealer::Reply Dealer::CreateRoom(const FormFields& fields, const Person& person, Millis now) {
    RoomSettings room;
    room.roomName = FieldOf(fields, "roomName");
    if (room.roomName.empty() || room.roomName.size() > kMaxRoomNameBytes)
        return Refused("bad room name");
    if (FieldOf(fields, "gameType") != "QZ_POKER") return Refused("bad game type");
    const auto bet = WholeNumber(FieldOf(fields, "smallBet"));
    const auto places = WholeNumber(FieldOf(fields, "maxPlayers"));
    const auto autoFold = WholeNumber(FieldOf(fields, "autoFold"));
    if (!bet || *bet < 2 || *bet > kMaxRequestAmount / 200) return Refused("bad small bet");
    if (!places || *places < kMinPlaces || *places > kMaxPlaces) return Refused("bad seat count");
    if (!autoFold || *autoFold < 1 || *autoFold > kMaxAutoFoldSeconds)
        return Refused("bad turn time");
    room.roomId = std::to_string(kFirstCreatedRoom + createdRooms_++);
    room.creatorId = person.id;
    room.password = FieldOf(fields, "password");
    room.smallBet = *bet;
    room.minBuyIn = 10 * *bet;
    room.maxBuyIn = 200 * *bet;
    room.maxPlaces = static_cast<int>(*places);
    room.autoFold = static_cast<int>(*autoFold);
    tables_.push_back(std::make_unique<Table>(std::move(room), *this, 0));
    SendFrame("lobby", "RoomCreatedEvent", {{"roomInfo", tables_.back()->RoomInfoJson()}}, now,
              "lobby");
    return {200, Json{{"result", true}}.dump()};
}

Dealer::Reply Dealer::JoinAsGuest(const std::string& roomId, const std::string& password,
                                  Millis now) {
    return Join({{"roomId", roomId}, {"password", password}},
                Person{kGuestId, "Guest " + std::to_string(kGuestId), "", 0, false}, now);
}

}  // namespace dealer
