/*
 * Builds the texts and the bar's fill for one player's level, starting from the plain numbers and
 * adding only what the level table can supply.
 */
#include "social/LevelProgress.h"

#include <algorithm>

namespace social {

LevelProgress ProgressOf(int level, int experience,
                         const std::vector<config::Levels::Level>& levels) {
    LevelProgress progress;
    const int count = static_cast<int>(levels.size());
    progress.caption = std::to_string(level);
    progress.experience = std::to_string(experience);
    if (count == 0) return progress;
    // The position in the table: the nearest end for a level outside it.
    const int shown = std::clamp(level, 1, count);
    progress.caption += "  " + levels[static_cast<std::size_t>(shown - 1)].name;
    // The table counts from 0, so levels[shown] is the level after the one shown: of 3 levels,
    // level 2 reads levels[2].xp and level 3 has no next.
    const int next = shown < count ? levels[static_cast<std::size_t>(shown)].xp : 0;
    if (next <= 0) {
        progress.fill = 1;
        return progress;
    }
    progress.experience += "/" + std::to_string(next);
    // 120 of 500 fills 0.24; experience past the threshold stays at 1.
    progress.fill =
        std::clamp(static_cast<float>(experience) / static_cast<float>(next), 0.0f, 1.0f);
    return progress;
}

}  // namespace social
