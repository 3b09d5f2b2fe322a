#pragma once

// Built from the player channel's "XPEvent": the new level and the XP gained.
struct GetXP {
    GetXP() = default;
    GetXP(int level, int xp) : level(level), xp(xp) {}

    int level = 0;
    int xp = 0;  // gained, not a total
};
