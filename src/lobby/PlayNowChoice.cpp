/*
 * Picks a room in up to two passes over the list, both using the same test for an open room. The
 * first pass gathers occupied, affordable rooms for a random draw; only when it finds none does
 * the second take the first open room in list order.
 */
#include "lobby/PlayNowChoice.h"

#include "lobby/RoomListRules.h"

namespace lobby {

namespace {

bool IsOpenToPlayer(const PocketRoom& room, const PlayNowPlayer& player) {
    return room.freePlaces != 0 && !room.password &&
           !IsRoomLocked(room.smallBet, player.level, player.levels);
}

}  // namespace

std::optional<std::size_t> ChoosePlayNowRoom(const std::vector<PocketRoom>& rooms,
                                             const PlayNowPlayer& player, std::mt19937& random) {
    std::vector<std::size_t> affordable;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const PocketRoom& room = rooms[i];
        // The comparison is strict: with a balance of 100, a minimum buy-in of 100 is not
        // affordable.
        if (room.takenPlaces != 0 && IsOpenToPlayer(room, player) && room.minBuyIn < player.balance)
            affordable.push_back(i);
    }
    if (!affordable.empty()) {
        // Both bounds are inclusive, so three rooms give 0 to 2; an empty list would wrap the
        // upper bound around.
        std::uniform_int_distribution<std::size_t> pick(0, affordable.size() - 1);
        return affordable[pick(random)];
    }
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (IsOpenToPlayer(rooms[i], player)) return i;
    return std::nullopt;
}

}  // namespace lobby
