#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace social {

// What the places that show the own player's name held before a rename wrote a new one there:
// the start screen's name, the own seats' names at the table, the player's record and his entry
// in the running game's list of players.
struct OwnNameShown {
    std::vector<std::pair<engine::Ref<engine::ui::Text>, std::string>> texts;
    std::optional<std::string> userName;    // PlayerHolder's record
    std::optional<std::string> tableEntry;  // the game's entry of the own player
};

// The first word of a name (up to its first blank).
std::string FirstWord(const std::string& name);

// Writes the new name into every place that shows the own name (the whole name on the screens,
// its first word in the records) and returns what they held.
OwnNameShown ShowOwnName(int ownId, const std::string& name);

// Puts back what ShowOwnName found; a place that has gone since is skipped.
void RestoreOwnName(int ownId, const OwnNameShown& shown);

// The signed-in player's id: his record's on the game server, else the account's; 0 for none.
int OwnPlayerId();

}  // namespace social
