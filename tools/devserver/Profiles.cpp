/*
 * Answers requests for player profiles and takes the guest's renames, building the JSON from fixed
 * figures, the gift list and one stored name. A path is tested with Serves first and then given to
 * Handle, which relies on that test having passed. Handle passes the update path to Rename and any
 * other to Profile. The two meet in guestName_: Rename writes it and the guest's later profiles
 * read it. The bodies still hold "{base}" marks, which the router fills in before the answer
 * leaves.
 */
#include "tools/devserver/Profiles.h"

#include <charconv>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "tools/devserver/Query.h"
#include "tools/devserver/dealer/Table.h"

namespace devserver {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kUsers = "/api/v1/users/";
constexpr std::string_view kProfile = "/profile";
constexpr std::string_view kUpdate = "/api/v1/users/update";
constexpr int kGuestAccountId = 1001;
constexpr int kGuestGameId = 5001;
// The longest name a rename keeps.
constexpr std::size_t kMaxName = 64;

// The id of "/api/v1/users/<id>/profile", or none.
std::optional<int> ProfileId(std::string_view path) {
    // In "/api/v1/users/profile" the prefix and the suffix share a slash, so 21 - 14 - 8 wraps
    // round to the largest size. substr then clips to "profile", which is refused below as no
    // number.
    if (!path.starts_with(kUsers) || !path.ends_with(kProfile)) return std::nullopt;
    const std::string_view text =
        path.substr(kUsers.size(), path.size() - kUsers.size() - kProfile.size());
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The number must fill the whole text and be above zero: "12x" stops early, an empty text or
    // one too large for an int gives an error, and "-5" parses but is refused by the last test.
    if (error != std::errc{} || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

// The figures go in by position: Common(42, 17, 3, 1, 12500) gives 42 games with 17 wins, 3 sitngo
// games with 1 win, and a max_gain of 12500.
Json Common(int games, int wins, int sitngoGames, int sitngoWins, int maxGain) {
    return {{"user_id", ""},
            {"games", games},
            {"wins", wins},
            {"autowins", 0},
            {"sitngo_games", sitngoGames},
            {"sitngo_wins", sitngoWins},
            {"allin_wins", 0},
            {"max_gain", maxGain}};
}

Json Earned(int id, const char* name, int count) {
    return {{"user_id", ""},
            {"achievement_id", id},
            {"collected", 1},
            {"count", count},
            {"achievement", {{"id", id}, {"name", name}, {"pic", "achievement.png"}}}};
}

// The hands won with each combination, as pairs of code and count.
Json Combos(std::initializer_list<std::pair<const char*, int>> counts) {
    // Starting from an array makes an empty list come out as [] and not as null.
    Json combo = Json::array();
    for (const auto& [code, count] : counts)
        combo.push_back({{"user_id", ""}, {"code", code}, {"count", count}});
    return combo;
}

// The sender's id is written as text, while gift_id stays a number.
Json Gift(int giftId, const char* sender, int senderId) {
    return {{"gift_id", giftId},
            {"sender",
             {{"name", sender},
              {"photo", "{base}/files/avatars/guest.png"},
              {"id", std::to_string(senderId)}}},
            {"time", 1798761600},
            {"date", "2026-12-26"}};
}

}  // namespace

bool Profiles::Serves(std::string_view path) {
    return path == kUpdate || ProfileId(path).has_value();
}

Response Profiles::Handle(std::string_view path, const Request& request, const Fields& query) {
    if (path == kUpdate) return Rename(request, query);
    // The dereference needs a path that Serves accepts; for any other, ProfileId is empty here.
    return Profile(*ProfileId(path));
}

Response Profiles::Profile(int id) const {
    Json info = {{"id", id},
                 {"photo", "{base}/files/avatars/guest.png"},
                 {"createTime", 1735689600},
                 {"buddies", "0"}};
    Json profile = {{"success", true}, {"online", true}, {"buddy", false}};
    // The guest is reached by either of his two ids, and "id" in the answer repeats the one asked
    // for.
    if (id == kGuestAccountId || id == kGuestGameId) {
        info.update({{"name", guestName_},
                     {"facebookId", ""},
                     {"country", "US|United States"},
                     {"balance", 25000},
                     {"max_amount", 40000},
                     {"level", 2},
                     {"experience", 120},
                     {"vip", 0}});
        profile["stats"] = {{"common", Common(42, 17, 3, 1, 12500)},
                            {"combo", Combos({{"HC", 6}, {"1P", 7}, {"2P", 3}, {"F", 1}})}};
        profile["achievements"] = Json::array({Earned(1, "First win", 1)});
        profile["gifts"] = Json::array({Gift(1, "Ada", 900001)});
    } else {
        const std::optional<std::string> bot = dealer::BotName(id);
        // update overwrites keys that are already there, so the "0" buddies set above become "12"
        // for these players. An id without a bot name, such as 77, is called "Player 77".
        info.update({{"name", bot ? *bot : "Player " + std::to_string(id)},
                     {"facebookId", "fb-" + std::to_string(id)},
                     {"country", "DE|Germany"},
                     {"balance", 1250000},
                     {"max_amount", 2400000},
                     {"level", 7},
                     {"experience", 5200},
                     {"vip", 2},
                     {"buddies", "12"}});
        profile["stats"] = {{"common", Common(1380, 402, 57, 11, 340000)},
                            {"combo", Combos({{"HC", 96},
                                              {"1P", 160},
                                              {"2P", 80},
                                              {"3K", 31},
                                              {"S", 14},
                                              {"F", 11},
                                              {"FH", 8},
                                              {"4K", 2}})}};
        profile["achievements"] = Json::array({Earned(1, "First win", 1), Earned(4, "Big pot", 1)});
        profile["gifts"] = Json::array({Gift(1, "Boris", 900002), Gift(2, "Chen", 900003)});
        profile["vip"] = {{"level", 2}};
    }
    // The guest's gifts are looked up under his game id, so a request for 1001 searches 5001 and
    // both of his profiles list the same gifts.
    const int receiver = id == kGuestAccountId ? kGuestGameId : id;
    // Both branches have made "gifts" an array by now. An entry that is not valid JSON would make
    // parse throw.
    for (const std::string& entry : gifts_.ReceivedBy(receiver))
        profile["gifts"].push_back(Json::parse(entry));
    profile["info"] = std::move(info);
    // Read from the stored copy, because info has been moved from on the line before.
    profile["country"] = profile["info"]["country"];
    return JsonAnswer(200, profile.dump());
}

Response Profiles::Rename(const Request& request, const Fields& query) {
    // The body goes before the query. An empty name in the body still counts as found, so the
    // query is not tried and the rename is refused.
    std::optional<std::string> name = FieldValue(ParseQuery(request.body), "name");
    if (!name) name = FieldValue(query, "name");
    // The limit counts bytes, not letters: 64 pass and 65 do not. A refusal is still HTTP status
    // 200, with the failure in the body, and the old name stays.
    if (!name || name->empty() || name->size() > kMaxName)
        return JsonAnswer(200,
                          Json{{"success", false}, {"code", 400}, {"cause", "bad name"}}.dump());
    guestName_ = *name;
    return JsonAnswer(200, Json{{"success", true}}.dump());
}

}  // namespace devserver
