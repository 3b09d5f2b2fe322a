#pragma once

#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// One player's entry of a chips board (friends, country, world, club). The boards show the id,
// name, photo, balance, rank and, on the friends board, whether he takes a brag on the social
// network ("facebook" "1"); the other fields are carried.
struct LeaderboardEntry {
    int id = 0;
    std::string facebook;
    std::string name;
    std::string login;
    std::string photo;
    std::string country;
    std::string level;
    Decimal balance;
    std::string experience;
    std::string rank;
    std::string before;
};

// The answers of the board requests, each with its list under its own key.
struct FriendsLeaderboard {
    bool success = false;
    std::vector<LeaderboardEntry> top_chips_friends;
    const std::vector<LeaderboardEntry>& Entries() const { return top_chips_friends; }
};
struct CountryLeaderboard {
    bool success = false;
    std::vector<LeaderboardEntry> top_chips_country;
    const std::vector<LeaderboardEntry>& Entries() const { return top_chips_country; }
};
struct WorldLeaderboard {
    bool success = false;
    std::vector<LeaderboardEntry> top_chips_world;
    const std::vector<LeaderboardEntry>& Entries() const { return top_chips_world; }
};
struct ClubLeaderboard {
    bool success = false;
    std::vector<LeaderboardEntry> top_chips_club;
    const std::vector<LeaderboardEntry>& Entries() const { return top_chips_club; }
};

// The most entries a board shows: the top of a longer list is kept.
inline constexpr std::size_t kMaxLeaderboardEntries = 1000;

void ReadJson(core::json::ObjectReader& in, LeaderboardEntry& out);
void ReadJson(core::json::ObjectReader& in, FriendsLeaderboard& out);
void ReadJson(core::json::ObjectReader& in, CountryLeaderboard& out);
void ReadJson(core::json::ObjectReader& in, WorldLeaderboard& out);
void ReadJson(core::json::ObjectReader& in, ClubLeaderboard& out);
