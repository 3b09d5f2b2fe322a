#pragma once

#include <optional>
#include <random>
#include <vector>

#include "core/config/PokerConfiguration.h"
#include "data/Decimal.h"
#include "data/records/CurrentRooms.h"

namespace lobby {

// What of the player decides the room Play Now takes.
struct PlayNowPlayer {
    Decimal balance;
    std::optional<int> level;                // the player's level, when known
    const config::Levels* levels = nullptr;  // the configured level table, when loaded
};

// The room Play Now joins, as an index into `rooms`, or none when no room fits.
//
// The first choice is among the rooms with someone seated and a place free, no password, a stake
// the player's level allows, and a minimum buy-in below the balance: one of them, every one with
// the same chance, drawn from `random`. When there is none, the first room of the list with a
// place free, no password and a stake the level allows, empty or not, whatever the balance.
std::optional<std::size_t> ChoosePlayNowRoom(const std::vector<PocketRoom>& rooms,
                                             const PlayNowPlayer& player, std::mt19937& random);

}  // namespace lobby
