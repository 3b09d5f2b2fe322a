/*
 * Turns the server's JSON replies into values the leaderboards can show, or into nothing when a
 * reply cannot be used. Boards and buddy lists pass through ReadSuccess, which turns down
 * unreadable and refused replies and leaves the reason in `why`; KeepFirst then cuts lists that
 * are too long. The chips allowance takes its own path: it is read directly, its amount picks one
 * of three popups, and a failure goes to the log because that function has no `why`. Nothing is
 * kept between calls.
 */
#include "social/LeaderboardReplies.h"

#include <charconv>

#include "data/json/JsonReader.h"
#include "engine/log/Log.h"
#include "net/ConstantData.h"

using engine::Log;

namespace {

// The free-chips allowance toward one player.
struct ChipsAllowance {
    bool success = false;
    Decimal amount;
    // `limit` and `send` stay text here. ReadChipsLimitPopup has WholeNumber check them when it
    // needs the difference, and shows `limit` as it came.
    std::string limit;
    std::string send;
    std::string done;
};

void ReadJson(core::json::ObjectReader& in, ChipsAllowance& out) {
    using core::json::AsText;
    using core::json::Field;
    in.Fields({Field("success", out.success), Field("amount", out.amount),
               AsText("limit", out.limit), AsText("send", out.send), AsText("done", out.done)});
}

std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "12a" stops at the "a" and gives nothing. A leading blank and a number too big for long long
    // come back as errors.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Item>
void KeepFirst(std::vector<Item>& items, std::size_t most, const char* what) {
    if (items.size() <= most) return;
    // Logged before the cut, since the message names the full length.
    Log::Warning("a list of " + std::to_string(items.size()) + " " + what + ": the first " +
                 std::to_string(most) + " are shown");
    // Only shrinks the list, yet resize still requires an Item that can be default-constructed.
    items.resize(most);
}

// The reply's record when it reads and says it succeeded; otherwise none, and why.
template <class Record>
std::optional<Record> ReadSuccess(const std::string& reply, std::string& why) {
    auto record = core::json::Read<Record>(reply);
    if (!record) {
        why = record.error().Describe();
        return std::nullopt;
    }
    // Each Record used here needs a `success` member; a reply that reads well but says no ends
    // here.
    if (!record->success) {
        why = "the server refused it";
        return std::nullopt;
    }
    return std::move(*record);
}

// A Record must also offer Entries(), which brings the separate board kinds to one entry type, so
// the cut is written once.
template <class Record>
std::optional<std::vector<LeaderboardEntry>> ReadBoard(const std::string& reply, std::string& why) {
    auto record = ReadSuccess<Record>(reply, why);
    if (!record) return std::nullopt;
    std::vector<LeaderboardEntry> entries = record->Entries();
    KeepFirst(entries, kMaxLeaderboardEntries, "board entries");
    return entries;
}

}  // namespace

std::optional<std::vector<LeaderboardEntry>> ReadLeaderboard(PageType type, const std::string& reply,
                                                             std::string& why) {
    switch (type) {
        case PageType::Friends: return ReadBoard<FriendsLeaderboard>(reply, why);
        case PageType::Country: return ReadBoard<CountryLeaderboard>(reply, why);
        case PageType::World: return ReadBoard<WorldLeaderboard>(reply, why);
        case PageType::Club: return ReadBoard<ClubLeaderboard>(reply, why);
        // PageType::Buddies ends here as well: its answer has a reader of its own below.
        default: why = "no such board"; return std::nullopt;
    }
}

std::optional<std::vector<Buddies::Buddy>> ReadLeaderboardBuddies(const std::string& reply,
                                                                  std::string& why) {
    auto record = ReadSuccess<Buddies>(reply, why);
    if (!record) return std::nullopt;
    KeepFirst(record->buddies, kMaxLeaderboardBuddies, "buddies");
    return std::move(record->buddies);
}

std::optional<ChipsLimitPopup> ReadChipsLimitPopup(const std::string& reply,
                                                   const std::string& userId,
                                                   const std::string& shownName,
                                                   const Decimal& balance) {
    auto allowance = core::json::Read<ChipsAllowance>(reply);
    if (!allowance || !allowance->success) {
        Log::Warning("no chips limit for " + userId);
        return std::nullopt;
    }
    // Tested before the balance, so an amount of 0 reports the daily limit whatever the player
    // owns.
    if (allowance->amount.IsZero())
        return ChipsLimitPopup{WindowType::ViewMessage, {ErrorMsg::GetError(Error::Daily_Limit_Reached)}};
    // Strictly above: with a balance of 500 an amount of 500 goes on to SendChips, and 501 gets
    // the message. Both messages return before limit and count are parsed, so they do not depend
    // on those two.
    if (allowance->amount > balance)
        return ChipsLimitPopup{WindowType::ViewMessage, {ErrorMsg::GetError(Error::Not_Enough_Chips)}};
    const auto limit = WholeNumber(allowance->limit), send = WholeNumber(allowance->send);
    if (!limit || !send) {
        Log::Warning("a chips limit whose limit or count is no whole number: nothing opens");
        return std::nullopt;
    }
    // The last text is the limit less the count: "5000" and "1200" give "3800".
    return ChipsLimitPopup{WindowType::SendChips,
                           {userId, shownName, allowance->amount.ToString(), allowance->limit,
                            std::to_string(*limit - *send)}};
}

const char* LeaderboardName(PageType type) {
    switch (type) {
        case PageType::Friends: return "friends";
        case PageType::Country: return "country";
        case PageType::World: return "world";
        case PageType::Club: return "club";
        case PageType::Buddies: return "buddies";
        default: return "other";
    }
}
