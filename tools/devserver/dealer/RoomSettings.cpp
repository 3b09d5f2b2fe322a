/*
 * Turns the room catalogue into checked RoomSettings and can make up extra lobby rooms.
 * ReadCatalogue limits the file's size, loads it and hands the text to ParseCatalogue, which fills
 * each record in over the defaults and passes it to Check. One bad record refuses the whole
 * catalogue: the caller gets nullopt and a text in `error`, never a partial list.
 */
#include "tools/devserver/dealer/RoomSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <sstream>

namespace dealer {
namespace {

using nlohmann::json;

// A missing key leaves the default in place, while a value of the wrong type makes get throw,
// which ParseCatalogue turns into its error.
template <class T>
void Take(const json& record, const char* key, T& out) {
    if (auto it = record.find(key); it != record.end()) out = it->get<T>();
}

// Returns an empty string for a good room, otherwise the first broken rule. The entry fee, stack
// and prizes are checked just for tournaments, the buy-in range just for cash tables.
std::string Check(const RoomSettings& room) {
    if (room.roomId.empty()) return "a room without roomId";
    if (room.maxPlaces < kMinPlaces || room.maxPlaces > kMaxPlaces) return "places out of range";
    if (room.smallBet < 2 || room.ante < 0 || room.autoFold < 1) return "bad blinds or turn time";
    if (room.bots < 0 || room.bots > room.maxPlaces) return "bad bots";
    if (room.sitAndGo) {
        if (room.payment <= 0 || room.startStack <= 0) return "a Sit'n'Go needs payment and stack";
        // Shares of 50, 30 and 20 pass; 50 and 30 fail with a sum of 80. A Spin'n'Go skips this,
        // as its whole prize goes to the winner.
        if (!room.spin && (room.prizes.empty() ||
                           std::accumulate(room.prizes.begin(), room.prizes.end(), 0) != 100 ||
                           static_cast<int>(room.prizes.size()) > room.maxPlaces))
            return "Sit'n'Go prizes must add up to 100 over at most the places";
    } else if (room.minBuyIn < room.smallBet || room.maxBuyIn < room.minBuyIn) {
        return "bad buy-in range";
    }
    return {};
}

}  // namespace

std::string RoomSettings::PrizesText() const {
    if (!sitAndGo) return "";
    if (spin) return "1";
    std::string text;
    for (int share : prizes) {
        if (!text.empty()) text += '/';
        text += std::to_string(share);
    }
    return text;
}

std::optional<std::vector<RoomSettings>> ParseCatalogue(const std::string& text,
                                                        std::string& error) {
    if (text.size() > kMaxCatalogueBytes) {
        error = "room catalogue too large";
        return std::nullopt;
    }
    std::vector<RoomSettings> rooms;
    std::set<std::string> ids;
    try {
        const json document = json::parse(text);
        if (!document.is_array()) throw std::runtime_error("not a list of rooms");
        for (const json& record : document) {
            RoomSettings room;
            Take(record, "roomId", room.roomId);
            Take(record, "roomName", room.roomName);
            std::string variant = "texas";
            Take(record, "roomType", variant);
            if (variant != "texas" && variant != "omaha")
                throw std::runtime_error("unknown roomType");
            room.variant = variant == "omaha" ? Variant::Omaha : Variant::Texas;
            Take(record, "creatorId", room.creatorId);
            Take(record, "vip", room.vip);
            Take(record, "password", room.password);
            Take(record, "allIn", room.allIn);
            Take(record, "maxPlaces", room.maxPlaces);
            Take(record, "smallBet", room.smallBet);
            Take(record, "ante", room.ante);
            Take(record, "minBuyIn", room.minBuyIn);
            Take(record, "maxBuyIn", room.maxBuyIn);
            Take(record, "autoFold", room.autoFold);
            Take(record, "bots", room.bots);
            std::string kind;
            Take(record, "kind", kind);
            // A kind other than these two, or none, makes a cash table.
            room.sitAndGo = kind == "sitngo" || kind == "spinngo";
            room.spin = kind == "spinngo";
            Take(record, "payment", room.payment);
            Take(record, "stack", room.startStack);
            Take(record, "prizes", room.prizes);
            if (std::string problem = Check(room); !problem.empty())
                throw std::runtime_error(room.roomId + ": " + problem);
            // insert reports false for an id already seen, so a repeated roomId refuses the
            // catalogue.
            if (!ids.insert(room.roomId).second) throw std::runtime_error(room.roomId + ": twice");
            rooms.push_back(std::move(room));
        }
    } catch (const std::exception& e) {
        error = std::string("room catalogue: ") + e.what();
        return std::nullopt;
    }
    return rooms;
}

std::optional<std::vector<RoomSettings>> ReadCatalogue(const std::filesystem::path& file,
                                                       std::string& error) {
    std::error_code code;
    // The overload with an error code does not throw, and the size is known before anything is
    // loaded into memory.
    const auto size = std::filesystem::file_size(file, code);
    if (code) {
        error = "room catalogue not readable: " + file.string();
        return std::nullopt;
    }
    if (size > kMaxCatalogueBytes) {
        error = "room catalogue too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseCatalogue(text.str(), error);
}

std::vector<RoomSettings> LobbyRooms(int count) {
    static const char* const kNames[] = {
        "Aces",       "Blue River",  "Céleste", "dealer's choice", "Emerald",
        "Full House", "Golden Gate", "harbour", "Ivory",           "Jackpot Alley"};
    static const int kPlaces[] = {2, 6, 9, 6, 9};
    std::vector<RoomSettings> rooms;
    // A negative count would turn into a huge size_t without the max.
    rooms.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        RoomSettings room;
        room.roomId = std::to_string(10001 + i);
        room.roomName = std::string(kNames[i % 10]) + " " + std::to_string(i / 10 + 1);
        room.maxPlaces = kPlaces[i % 5];
        // Since 7 and 25 share no factor, the blinds run through 25 different values from 20 to
        // 500 before they repeat: 20, 160, 300, 440, 80 and so on.
        room.smallBet = 20 * (1 + (i * 7) % 25);
        room.minBuyIn = room.smallBet * 20;
        room.maxBuyIn = room.smallBet * 100;
        room.autoFold = i % 3 == 0 ? 20 : 15;
        // The remainder is below maxPlaces, so at least one seat stays free.
        room.bots = i % room.maxPlaces;
        rooms.push_back(std::move(room));
    }
    return rooms;
}

}  // namespace dealer
