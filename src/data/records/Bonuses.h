#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// The player's bonus states.
struct Bonuses {
    // The daily bonus just collected.
    struct Collected {
        struct XP {
            std::string bonus;  // the XP bonus, as decimal text
            std::string xp;     // the new XP
            std::string level;  // the new level
        };

        bool first = false;   // the player's first collection
        Decimal amount = -1;  // the chips collected; -1 when the reply carries none
        int index = 0;        // the day position
        std::string loyalty;
        std::string daily;
        std::string basic;
        std::string days;
        std::string club;
        std::string vip;
        std::string buddy;
        bool success = false;
        std::optional<XP> xp;
    };

    struct DailyBonus {
        bool ready = false;
        std::optional<Collected> collected;
    };

    struct TimeBonus {
        bool ready = false;
        int seconds = 0;  // until ready
        Decimal amount;
    };

    struct LuckBonus {
        struct IDS {};

        bool ready = false;
        int seconds = 0;
        int limit = 0;
        int interval = 0;
        std::vector<IDS> ids;
    };

    struct LikeBonus {
        bool ready = false;
        Decimal amount;
    };

    std::optional<DailyBonus> daily_bonus;
    std::optional<TimeBonus> time_bonus;
    std::optional<LuckBonus> luck_bonus;
    std::optional<LikeBonus> like_bonus;
};

// Reply of the time-bonus request.
struct UserBonuses {
    bool success = false;
    std::optional<Bonuses> bonuses;
};

// Reply of collecting the time bonus: the chips collected and the bonus state after it.
struct Collect_TimeBonus {
    struct Bonus {
        bool ready = false;
        int seconds = 0;  // until ready again
    };

    Decimal amount;
    std::optional<Bonus> bonus;
    bool success = false;
};

void ReadJson(core::json::ObjectReader& in, Bonuses& out);
void ReadJson(core::json::ObjectReader& in, Bonuses::Collected& out);
void ReadJson(core::json::ObjectReader& in, Bonuses::Collected::XP& out);
void ReadJson(core::json::ObjectReader& in, Bonuses::DailyBonus& out);
void ReadJson(core::json::ObjectReader& in, Bonuses::TimeBonus& out);
void ReadJson(core::json::ObjectReader& in, Bonuses::LuckBonus& out);
void ReadJson(core::json::ObjectReader& in, Bonuses::LuckBonus::IDS& out);
void ReadJson(core::json::ObjectReader& in, Bonuses::LikeBonus& out);
void ReadJson(core::json::ObjectReader& in, UserBonuses& out);
void ReadJson(core::json::ObjectReader& in, Collect_TimeBonus& out);
void ReadJson(core::json::ObjectReader& in, Collect_TimeBonus::Bonus& out);
