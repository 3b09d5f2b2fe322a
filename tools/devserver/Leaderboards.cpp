/*
 * Invents leaderboard, invitation, chips allowance and friend rank answers from a few settings
 * held in memory. Handle builds a reply from the current settings without changing them, and
 * Control checks and stores new ones, which later Handle calls then show. Both return nothing for
 * a path they do not know, so the caller can look elsewhere. The same settings give the same board
 * again, since nothing is random.
 */
#include "tools/devserver/Leaderboards.h"

#include <charconv>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "tools/devserver/Query.h"

namespace devserver {
namespace {

Response Answer(int status, std::string body, bool json) {
    return json ? JsonAnswer(status, std::move(body)) : TextAnswer(status, std::move(body));
}

// A missing field and a malformed one both give nothing, so callers that treat them differently
// ask FieldValue as well. The whole text must be digits with an optional minus: "-5" is read, "5 "
// and "+5" are not.
std::optional<long long> Whole(const Fields& fields, std::string_view name) {
    auto text = FieldValue(fields, name);
    if (!text) return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (text->empty() || error != std::errc{} || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

// A board of count players, richest first; the own player stands third (or last on a shorter
// board) where the board holds him.
nlohmann::json BoardEntries(std::string_view kind, std::size_t count, bool own,
                            const std::string& base) {
    nlohmann::json list = nlohmann::json::array();
    // The place counts from 0: a board of 6 puts the own player at 2, a board of 2 at 1. With
    // count 0 the guard avoids an unsigned wrap below zero, and the loop does not run.
    const std::size_t ownPlace = own ? std::min<std::size_t>(2, count ? count - 1 : 0) : count;
    int generated = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool isOwn = own && i == ownPlace;
        nlohmann::json entry;
        // The counter moves on for generated players alone, so the own player leaves no gap:
        // 10001, 10002, 5001, 10003.
        const int id = isOwn ? Leaderboards::kOwnId : 10001 + generated;
        const std::string name =
            isOwn ? "Guest 1001" : "Player " + std::to_string(10001 + generated);
        if (!isOwn) ++generated;
        entry["id"] = id;
        if (kind == "friends") entry["facebook"] = i % 2 == 0 ? "1" : "0";
        entry["name"] = name;
        entry["login"] = "player-" + std::to_string(id);
        entry["photo"] = base + "/files/avatars/guest.png";
        entry["country"] = "US";
        // Levels run from 30 down to 1 and start again at 30 with the 31st player.
        entry["level"] = std::to_string(30 - static_cast<int>(i % 30));
        // Balances fall with the rank; one in seven carries cents.
        const std::uint64_t whole = 90'000'000'000ULL / (i + 1);
        entry["balance"] = nlohmann::json::parse(std::to_string(whole) + (i % 7 == 3 ? ".50" : ""));
        // The subtraction is unsigned, but kMaxEntries keeps i below 5000, so the lowest value is
        // 95001.
        entry["experience"] = std::to_string(100000 - i);
        entry["rank"] = std::to_string(i + 1);
        if (kind != "friends") entry["before"] = std::to_string(i + 2);
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

// A missing board= arrives as an empty name and ends in nullptr too, which Control answers with
// 400.
Leaderboards::Board* Leaderboards::BoardNamed(std::string_view name) {
    if (name == "friends") return &friends_;
    if (name == "country") return &country_;
    if (name == "world") return &world_;
    if (name == "invitable") return &invitable_;
    return nullptr;
}

std::optional<Response> Leaderboards::Handle(std::string_view path, const Fields& fields,
                                             const std::string& base) const {
    for (std::string_view kind : {"friends", "country", "world"}) {
        if (path != "/api/v1/top/" + std::string(kind)) continue;
        const Board& board = kind == "friends" ? friends_ : kind == "country" ? country_ : world_;
        nlohmann::json reply;
        reply["success"] = true;
        // The key carries the board's name, as in "top_chips_world".
        reply["top_chips_" + std::string(kind)] = BoardEntries(kind, board.count, board.own, base);
        return Answer(200, reply.dump(), true);
    }
    if (path == "/api/v1/users/invitable") {
        nlohmann::json friends = nlohmann::json::array();
        // Ids follow from the count alone: the starting 3 gives 3001, 3002 and 3003.
        for (std::size_t i = 0; i < invitable_.count; ++i)
            friends.push_back({{"id", std::to_string(3001 + i)},
                               {"name", "Friend " + std::to_string(3001 + i)},
                               {"photo", base + "/files/avatars/guest.png"}});
        return Answer(200, nlohmann::json{{"success", true}, {"friends", friends}}.dump(), true);
    }
    if (path == "/api/v1/gifts/get_chips_limit") {
        // The user id must be a whole number, but its value does not affect the allowance. In the
        // body below, amount stands unquoted as a number while limit and send are quoted texts.
        if (!Whole(fields, "user_id")) return Answer(200, R"({"success":false})", true);
        const std::string body = R"({"success":true,"amount":)" + chipsAmount_ +
                                 R"(,"limit":")" + std::to_string(chipsLimit_) +
                                 R"(","send":")" + std::to_string(chipsSend_) +
                                 R"(","done":"0"})";
        return Answer(200, body, true);
    }
    if (path == "/api/v1/users/friend") {
        const auto id = Whole(fields, "id");
        if (!id) return Answer(200, R"({"success":false})", true);
        nlohmann::json reply{{"success", true}};
        reply["my_data"] = {{"id", std::to_string(kOwnId)}, {"facebookId", "fb-5001"},
                            {"name", "Guest 1001"}, {"photo", ""}, {"rank", myRank_},
                            {"level", 3}, {"experience", 420}};
        // The friend is made up from the requested id, so id=7 gives "Player 7" and "fb-7"; the
        // rank comes from the last brag hook, whoever is asked for.
        reply["friend_data"] = {{"id", std::to_string(*id)}, {"facebookId", "fb-" + std::to_string(*id)},
                                {"name", "Player " + std::to_string(*id)}, {"photo", ""},
                                {"rank", friendRank_}, {"level", 10}, {"experience", 5000}};
        return Answer(200, reply.dump(), true);
    }
    return std::nullopt;
}

std::optional<Response> Leaderboards::Control(std::string_view path, const Fields& query) {
    if (path == "/__control/leaderboard") {
        Board* board = BoardNamed(FieldValue(query, "board").value_or(""));
        if (!board) return Answer(400, "board= friends, country, world or invitable\n", false);
        // The field is looked up first so that an absent count keeps the board's size, while an
        // unreadable one is refused.
        if (FieldValue(query, "count")) {
            const auto count = Whole(query, "count");
            // Negative numbers are ruled out before the cast to unsigned; 0 is allowed and gives
            // an empty board.
            if (!count || *count < 0 || static_cast<unsigned long long>(*count) > kMaxEntries)
                return Answer(400, "count= 0 to " + std::to_string(kMaxEntries) + "\n", false);
            board->count = static_cast<std::size_t>(*count);
        }
        if (auto own = FieldValue(query, "own")) {
            if (*own != "0" && *own != "1") return Answer(400, "own= 0 or 1\n", false);
            board->own = *own == "1";
        }
        return Answer(200, "board of " + std::to_string(board->count) + "\n", false);
    }
    if (path == "/__control/chipslimit") {
        if (auto amount = FieldValue(query, "amount")) {
            const auto whole = Whole(query, "amount");
            if (!whole || *whole < 0) return Answer(400, "amount= a whole number\n", false);
            chipsAmount_ = *amount;
        }
        const auto limit = Whole(query, "limit"), send = Whole(query, "send");
        // Both values are checked before either is stored, so limit=10 with send=1001 changes
        // neither. An absent one keeps its setting.
        if ((FieldValue(query, "limit") && (!limit || *limit < 0 || *limit > 1000)) ||
            (FieldValue(query, "send") && (!send || *send < 0 || *send > 1000)))
            return Answer(400, "limit= and send= 0 to 1000\n", false);
        if (limit) chipsLimit_ = static_cast<int>(*limit);
        if (send) chipsSend_ = static_cast<int>(*send);
        return Answer(200, "chips limit set\n", false);
    }
    if (path == "/__control/brag") {
        const auto mine = Whole(query, "mine"), other = Whole(query, "friend");
        // Both ranks are required, and the upper bound of a million keeps the casts to int within
        // range.
        if (!mine || !other || *mine < 1 || *other < 1 || *mine > 1'000'000 || *other > 1'000'000)
            return Answer(400, "mine= and friend= ranks from 1\n", false);
        myRank_ = static_cast<int>(*mine);
        friendRank_ = static_cast<int>(*other);
        return Answer(200, "brag ranks set\n", false);
    }
    return std::nullopt;
}

}  // namespace devserver
