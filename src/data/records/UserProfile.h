/*
 * Declares the profile as plain data with one ReadJson overload for each nested record. Sections
 * held as optional can be told apart from ones filled with zeros, while lists are simply empty
 * when they hold nothing. The nested types are complete before the members that use them, so a new
 * section has to be declared above its first use.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"
#include "data/json/JsonValue.h"
#include "data/records/CurrentUserInfo.h"

// A player's profile, as the profile window shows it.
struct UserProfile {
    struct Common {
        std::string user_id;
        // The game counters and the gain are Decimal, unlike the int count of a Combo, so code
        // that adds or compares them has to use that type.
        Decimal games;
        Decimal wins;
        Decimal autowins;
        Decimal sitngo_games;
        Decimal sitngo_wins;
        Decimal allin_wins;
        Decimal max_gain;
    };

    struct Combo {
        std::string user_id;
        std::string code;  // a hand combination code
        int count = 0;
    };

    struct GameStats {
        // Test this before use: an empty optional means no common block was stored, which is not
        // the same as a player with 0 games.
        std::optional<Common> common;
        std::vector<Combo> combo;
    };

    // Declared by the server's schema; no reply carries it.
    struct Stats {
        std::optional<GameStats> QZ_POKER;
    };

    struct Achievement {
        int id = 0;
        int level_id = 0;
        std::string name;
        std::string description;
        std::string type;
        std::string field;
        Decimal amount;
        // The reward and the XP and bonus figures are text, while amount is a Decimal; arithmetic
        // on them needs a conversion first.
        std::string reward;
        std::string xp;
        std::string bonus;
        std::string vip_xp;
        std::string vip_bonus;
        std::string pic;
    };

    struct Achievements {
        std::string user_id;
        int achievement_id = 0;
        int collected = 0;
        int count = 0;
        std::string temp;
        // May be empty even when achievement_id is set, so the details have to be tested before
        // they are shown.
        std::optional<Achievement> achievement;
    };

    struct Gifts {
        struct Sender {
            std::string name;
            std::string photo;
            std::string id;
        };

        int gift_id = 0;
        // Empty when no sender was stored; a reader of the gift must check it before taking the
        // name or photo.
        std::optional<Sender> sender;
        int time = 0;
        std::string date;
    };

    bool success = false;
    // Empty until it is filled, independently of success, so both have to be checked.
    std::optional<CurrentUserInfo> info;
    core::json::JsonValue vip;  // not interpreted
    std::optional<GameStats> stats;
    std::vector<Achievements> achievements;
    std::vector<Gifts> gifts;
    bool buddy = false;          // a buddy of the viewer
    bool online = false;         // online now
    core::json::JsonValue club;  // not interpreted
    std::string country;
};

// A record added to the profile needs its own overload in this list, with the keys in the source
// file.
void ReadJson(core::json::ObjectReader& in, UserProfile& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::Common& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::Combo& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::GameStats& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::Stats& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::Achievement& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::Achievements& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::Gifts& out);
void ReadJson(core::json::ObjectReader& in, UserProfile::Gifts::Sender& out);
