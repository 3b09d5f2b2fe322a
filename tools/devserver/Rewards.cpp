/*
 * Keeps whether a daily bonus is due and how many seconds the time bonus has left, and works both
 * into the account server's answers. Control sets them, Handle answers bonus details and collects,
 * and PatchUserDetails adds them to a user details body made elsewhere. Until a hook or a collect
 * has set the seconds, Handle leaves the bonus details to its caller. Nothing counts down here:
 * the seconds change only in Control and Collect.
 */
#include "tools/devserver/Rewards.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "tools/devserver/Query.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kDetails = "/api/v1/users/details";
constexpr std::string_view kCollect = "/api/v1/users/collect";
constexpr std::string_view kControl = "/__control/bonus/";
// The longest wait a test may set: a day.
constexpr int kMostSeconds = 86400;

// Gives none both for a missing field and for a bad number. Control tells the two apart for the
// optional interval by asking FieldValue first.
std::optional<int> Seconds(const Fields& query, std::string_view name) {
    const std::optional<std::string> text = FieldValue(query, name);
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || value < 0 ||
        value > kMostSeconds)
        return std::nullopt;
    return value;
}

// The daily bonus of a third day in a row: the base, the buddies' and the days' parts, no VIP
// part, and the XP it brought.
Json CollectedDailyBonus() {
    // The amount is the sum of basic 1500, days 2000 and buddy 1000, which makes 4500; "daily" is
    // not added to it. The parts are text while the amount is a number.
    return {{"ready", false},
            {"collected",
             {{"first", false},
              {"amount", 4500},
              {"index", 3},
              {"loyalty", "0"},
              {"daily", "1500"},
              {"basic", "1500"},
              {"days", "2000"},
              {"club", "0"},
              {"vip", "0"},
              {"buddy", "1000"},
              {"success", true},
              {"xp", {{"bonus", "50"}, {"xp", "170"}, {"level", "2"}}}}}};
}

}  // namespace

std::optional<Response> Rewards::Handle(std::string_view path, const Fields& fields) {
    if (path == kCollect) return Collect(fields);
    // The last test asks whether seconds are set, not whether they are above zero, so a ready
    // bonus (0) is answered here too. BonusDetails dereferences them and depends on this test.
    if (path == kDetails && FieldValue(fields, "list") == std::optional<std::string>("bonuses") &&
        timeBonusSeconds_)
        return BonusDetails();
    return std::nullopt;  // the other parts, and the bonuses as the fixture has them
}

bool Rewards::IsUserDetails(std::string_view path, const Fields& fields) {
    const std::optional<std::string> list = FieldValue(fields, "list");
    return path == kDetails && (!list || *list == "blist");
}

std::string Rewards::PatchUserDetails(std::string body) {
    // With nothing to put in, the body goes back byte for byte, without being parsed and written
    // anew.
    if (!dailyBonusDue_ && !timeBonusSeconds_) return body;
    Json details = Json::parse(body, nullptr, false);
    if (details.is_discarded() || !details.is_object()) return body;
    // The index creates a null entry when "bonuses" is missing, and the next line turns anything
    // that is no object into an empty one. Other bonuses already in the body are kept.
    Json& bonuses = details["bonuses"];
    if (!bonuses.is_object()) bonuses = Json::object();
    if (dailyBonusDue_) {
        bonuses["daily_bonus"] = CollectedDailyBonus();
        // Cleared only once the bonus is in a parsed body, so a body that was no JSON object
        // leaves it due for the next details.
        dailyBonusDue_ = false;
    }
    if (timeBonusSeconds_) {
        bonuses["time_bonus"] = {{"ready", *timeBonusSeconds_ == 0},
                                 {"seconds", *timeBonusSeconds_},
                                 {"amount", kTimeBonusAmount}};
    }
    return details.dump();
}

Response Rewards::BonusDetails() const {
    return JsonAnswer(200, Json{{"success", true},
                                {"bonuses",
                                 {{"daily_bonus", {{"ready", false}}},
                                  {"time_bonus",
                                   {{"ready", *timeBonusSeconds_ == 0},
                                    {"seconds", *timeBonusSeconds_},
                                    {"amount", kTimeBonusAmount}}}}}}
                               .dump());
}

Response Rewards::Collect(const Fields& fields) {
    // Another type, or none, changes neither the count nor the seconds.
    if (FieldValue(fields, "type") != std::optional<std::string>("time"))
        return JsonAnswer(200, Json{{"success", false}}.dump());
    ++collects_;
    // From the first collect on the seconds count as set, even if no hook ever set them, so later
    // bonus details come from here and no longer from the fixture.
    timeBonusSeconds_ = interval_;
    return JsonAnswer(200, Json{{"success", true},
                                {"amount", kTimeBonusAmount},
                                {"bonus", {{"ready", false}, {"seconds", interval_}}}}
                               .dump());
}

std::optional<Response> Rewards::Control(std::string_view path, const Fields& query) {
    if (!path.starts_with(kControl)) return std::nullopt;
    const std::string_view hook = path.substr(kControl.size());
    if (hook == "daily") {
        const std::optional<std::string> due = FieldValue(query, "due");
        // Only "0" switches the bonus off; a missing "due" or any other text makes one due.
        dailyBonusDue_ = due != std::optional<std::string>("0");
        return TextAnswer(200, "ok\n");
    }
    if (hook == "time") {
        const std::optional<int> seconds = Seconds(query, "seconds");
        if (!seconds) return TextAnswer(400, "seconds: 0 to 86400\n");
        // Both numbers are checked before either is stored, so a bad interval leaves the old state
        // whole. Without the field the earlier interval stays.
        if (FieldValue(query, "interval")) {
            const std::optional<int> interval = Seconds(query, "interval");
            if (!interval) return TextAnswer(400, "interval: 0 to 86400\n");
            interval_ = *interval;
        }
        timeBonusSeconds_ = *seconds;
        return TextAnswer(200, "ok\n");
    }
    if (hook == "collects") return TextAnswer(200, std::to_string(collects_) + "\n");
    // An unknown hook gives none, which lets the router try its other control hooks.
    return std::nullopt;
}

}  // namespace devserver
