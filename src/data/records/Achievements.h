/*
 * Holds the achievement reply as plain data, filled by the two readers declared at the end.
 * Defaults matter, since a key that is missing or null leaves its field untouched.
 */
#pragma once

#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// The achievement catalogue.
struct Achievements {
    struct Achievement {
        int id = 0;
        std::string level_id;
        std::string name;
        std::string description;
        std::string type;
        std::string field;
        // Kept as a decimal, so a value such as 12.50 does not pass through binary floating point.
        Decimal amount;
        std::string reward;
        std::string xp;
        Decimal bonus;
        std::string vip_xp;
        std::string vip_bonus;
        std::string pic;
        std::string cards;
        std::string game;
        int section = 0;
        std::string repeat;
        std::string done;
        std::string collected;
    };

    bool success = false;
    std::vector<Achievement> achievements;
};

void ReadJson(core::json::ObjectReader& in, Achievements& out);
void ReadJson(core::json::ObjectReader& in, Achievements::Achievement& out);
