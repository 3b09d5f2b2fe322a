#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/dealer/Pots.h"

namespace dealer {

enum class Variant { Texas, Omaha };

// One room of the dealer, as its record in the room catalogue describes it.
struct RoomSettings {
    std::string roomId;
    std::string roomName;
    Variant variant = Variant::Texas;
    // -1 for a public room, the creator's id for a private one, 0 for a VIP room.
    int creatorId = -1;
    bool vip = false;
    // A private room's password; empty for none.
    std::string password;
    // Only all-in or fold is offered.
    bool allIn = false;
    int maxPlaces = 6;
    // The big blind (the small blind is half of it, rounded down).
    Chips smallBet = 20;
    Chips ante = 0;
    Chips minBuyIn = 400;
    Chips maxBuyIn = 2000;
    // Seconds a player has to act.
    int autoFold = 15;
    // Computer players seated when the room opens (cash tables) or when a player registers
    // (Sit'n'Go).
    int bots = 0;

    // Sit'n'Go and Spin'n'Go.
    bool sitAndGo = false;
    bool spin = false;  // the prize is drawn when the tournament starts; the winner takes it
    Chips payment = 0;  // the entry fee
    Chips startStack = 0;
    std::vector<int> prizes;  // percentages of the prize fund by place (Sit'n'Go)

    Chips SmallBlind() const { return std::max<Chips>(smallBet / 2, 1); }
    std::string GameType() const { return sitAndGo ? "QZ_POKER_SITNGO" : "QZ_POKER"; }
    std::string RoomType() const { return variant == Variant::Omaha ? "omaha" : "texas"; }
    std::string Flags() const { return sitAndGo ? (spin ? "sng:random" : "sng:static") : ""; }
    // "50/30/20" for a Sit'n'Go, "1" for a Spin'n'Go (one prize), "" for a cash table.
    std::string PrizesText() const;
};

// The catalogue's limits: a catalogue file larger than this is refused, as is a room outside
// these bounds.
inline constexpr std::size_t kMaxCatalogueBytes = 256 * 1024;
inline constexpr int kMinPlaces = 2;
inline constexpr int kMaxPlaces = 9;

// Reads the room catalogue (a JSON array of room records). Gives nothing and sets `error` for
// a file that is missing, too large, not JSON, or holds a room that breaks a rule.
std::optional<std::vector<RoomSettings>> ReadCatalogue(const std::filesystem::path& file,
                                                       std::string& error);
std::optional<std::vector<RoomSettings>> ParseCatalogue(const std::string& text,
                                                        std::string& error);

// The most extra rooms a lobby may be filled with.
inline constexpr int kMaxLobbyRooms = 5000;

// `count` public Texas Hold'em rooms numbered from 10001, with names, blinds, seat counts and
// computer players that vary (never a full room), to fill a long room list.
std::vector<RoomSettings> LobbyRooms(int count);

}  // namespace dealer
