#pragma once

#include <cstdint>

// The tab the profile popup opens on.
enum class ProfilePage : std::int32_t {
    Profile = 0,
    Gifts = 1,
    Achievement = 2,
    Combinations = 3,
    Buddy = 4,
};

// The tabs of the leaderboard popup.
enum class TabLeaderboardName : std::int32_t {
    ClubTop = 0,
    FriendsTop = 1,
    CountryTop = 2,
    WorldTop = 3,
    AllBuddies = 4,
    Online = 5,
    Invite = 6,
};
