/*
 * Stateless tests on one room: two choose which rooms stay in the list, the third whether a kept
 * room is locked.
 */
#include "lobby/RoomListRules.h"

#include <string_view>

namespace lobby {

bool IsRoomShown(const PocketRoom& room, bool emptyView, bool fullView) {
    // With both switches off, a room of 6 places passes with 1 to 5 taken.
    return (emptyView || room.takenPlaces != 0) && (fullView || room.maxPlaces != room.takenPlaces);
}

bool IsOfRoomKind(const PocketRoom& room, CurrentRoom kind, bool isAllInRoom) {
    const std::string_view name = room.roomName;
    switch (kind) {
        case CurrentRoom::Public:
            return name.find("[H]") == std::string_view::npos;
        case CurrentRoom::SitnGo:
            return room.flags == "sng:static";
        case CurrentRoom::SpinNGo:
            return room.flags == "sng:random";
        case CurrentRoom::Vip:
            // The flag picks the side: set, the name must contain the text; clear, it must not.
            return (name.find("allin") != std::string_view::npos) == isAllInRoom;
        case CurrentRoom::Private:
        case CurrentRoom::PvpReady:
        case CurrentRoom::PvpAccept:
        case CurrentRoom::Highroller:
            return true;
    }
    return true;
}

bool IsRoomLocked(const Decimal& smallBet, std::optional<int> level, const config::Levels* levels) {
    // The order matters: level and table are tested before either is dereferenced.
    return level && levels && !levels->AllowsStake(*level, smallBet);
}

}  // namespace lobby
