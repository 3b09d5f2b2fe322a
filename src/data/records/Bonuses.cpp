/*
 * Reads the bonus replies: the full state of the four bonuses, and the result of collecting the
 * time bonus. The records nest, so the reading goes down level by level: UserBonuses holds
 * Bonuses, which holds the daily, time, luck and like parts, and the daily part may hold a
 * Collected with its XP. Every nested struct has its own overload here, and those held as
 * std::optional begin empty.
 */
#include "data/records/Bonuses.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, Bonuses& out) {
    in.Fields({Field("daily_bonus", out.daily_bonus), Field("time_bonus", out.time_bonus),
               Field("luck_bonus", out.luck_bonus), Field("like_bonus", out.like_bonus)});
}

// The amount member starts at -1, not 0, so a caller can tell a reply without chips from one that
// grants zero.
void ReadJson(core::json::ObjectReader& in, Bonuses::Collected& out) {
    in.Fields({Field("first", out.first), Field("amount", out.amount), Field("index", out.index),
               Field("loyalty", out.loyalty), Field("daily", out.daily), Field("basic", out.basic),
               Field("days", out.days), Field("club", out.club), Field("vip", out.vip),
               Field("buddy", out.buddy), Field("success", out.success), Field("xp", out.xp)});
}

// The key xp occurs on two levels: in Collected it names this object, and inside this object it
// names a text value.
void ReadJson(core::json::ObjectReader& in, Bonuses::Collected::XP& out) {
    in.Fields({Field("bonus", out.bonus), Field("xp", out.xp), Field("level", out.level)});
}

void ReadJson(core::json::ObjectReader& in, Bonuses::DailyBonus& out) {
    in.Fields({Field("ready", out.ready), Field("collected", out.collected)});
}

void ReadJson(core::json::ObjectReader& in, Bonuses::TimeBonus& out) {
    in.Fields(
        {Field("ready", out.ready), Field("seconds", out.seconds), Field("amount", out.amount)});
}

void ReadJson(core::json::ObjectReader& in, Bonuses::LuckBonus& out) {
    in.Fields({Field("ready", out.ready), Field("seconds", out.seconds), Field("limit", out.limit),
               Field("interval", out.interval), Field("ids", out.ids)});
}

// IDS has no members, so no key is listed and the parameter stays unnamed. The overload gives the
// elements of ids a reader of their own; the vector then tells no more than how many there are.
void ReadJson(core::json::ObjectReader& in, Bonuses::LuckBonus::IDS&) {
    in.Fields({});
}

void ReadJson(core::json::ObjectReader& in, Bonuses::LikeBonus& out) {
    in.Fields({Field("ready", out.ready), Field("amount", out.amount)});
}

void ReadJson(core::json::ObjectReader& in, UserBonuses& out) {
    in.Fields({Field("success", out.success), Field("bonuses", out.bonuses)});
}

void ReadJson(core::json::ObjectReader& in, Collect_TimeBonus& out) {
    in.Fields(
        {Field("amount", out.amount), Field("bonus", out.bonus), Field("success", out.success)});
}

// Holds no amount, unlike Bonuses::TimeBonus: the chips collected stand one level up, in
// Collect_TimeBonus.
void ReadJson(core::json::ObjectReader& in, Collect_TimeBonus::Bonus& out) {
    in.Fields({Field("ready", out.ready), Field("seconds", out.seconds)});
}
