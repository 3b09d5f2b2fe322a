#pragma once

#include <string>
#include <vector>

#include "core/config/PokerConfiguration.h"

namespace social {

// What a profile shows of a player's level: the level's caption, the experience text and how
// full the experience bar is.
struct LevelProgress {
    std::string caption;     // "3  Shark": the level, two blanks, the level's name
    std::string experience;  // "120/500" towards the next level's threshold; "120" at the top
    float fill = 0;          // 0 to 1
};

// The progress of a player of that level and experience over the configured levels (the entry
// at position n - 1 describes level n). A level outside the table is shown at its nearest end
// (below 1 as level 1, past the end as the last level); the caption keeps the player's own
// number. At the last level, or when the next threshold is 0 or less, the bar is full and the
// experience stands alone. Without configured levels the caption is the number alone.
LevelProgress ProgressOf(int level, int experience,
                         const std::vector<config::Levels::Level>& levels);

}  // namespace social
