#pragma once

// The kind of a leaderboard page; each has its path on the account server
// (ConnectionManager::GetLeaderboardPath).
enum class PageType : int {
    Club = 0,
    Friends = 1,
    Country = 2,
    World = 3,
    Female = 4,
    Male = 5,
    Full = 6,
    Buddies = 7,
    Invited = 8,
};
