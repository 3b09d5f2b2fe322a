#pragma once

#include <optional>

#include "core/ApplicationState.h"
#include "core/config/PokerConfiguration.h"
#include "data/Decimal.h"
#include "data/records/CurrentRooms.h"

namespace lobby {

// Whether the visibility switches let `room` show: a room with no place taken only while empty
// rooms are shown, a room with every place taken only while full rooms are shown.
bool IsRoomShown(const PocketRoom& room, bool emptyView, bool fullView);

// Whether `room` belongs to the room kind the tabs chose (exact, case-sensitive tests).
bool IsOfRoomKind(const PocketRoom& room, CurrentRoom kind, bool isAllInRoom);

// Whether a room of big blind `smallBet` lies above what the player's level allows. The level
// table gives each level its highest big blind; a level outside the table (none known yet, 0,
// or past the configured levels) and a highest big blind of 0 (no limit) lock nothing.
bool IsRoomLocked(const Decimal& smallBet, std::optional<int> level, const config::Levels* levels);

}  // namespace lobby
