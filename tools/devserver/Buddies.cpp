/*
 * Answers the buddy requests of the account server from a book that is read once and then changed
 * in memory only. Handle picks the method by path; Search and Check read, while Delete and Answer
 * change buddies_ and requests_. Ids are kept as text throughout, so one that the book writes as a
 * number still matches the text of a query. A friendship stands in the lists of both players, and
 * the methods that change it touch both sides.
 */
#include "tools/devserver/Buddies.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "tools/devserver/Query.h"

namespace devserver {
namespace {

constexpr std::string_view kBuddies = "/api/v1/users/buddies";
constexpr std::string_view kCheck = "/api/v1/users/check";
constexpr std::string_view kDelete = "/api/v1/users/delete";
constexpr std::string_view kAccept = "/api/v1/users/accept";
constexpr std::string_view kRefuse = "/api/v1/users/refuse";
constexpr std::string_view kRequest = "/api/v1/users/request";

Response Json(const nlohmann::json& body) {
    return JsonAnswer(200, body.dump());
}

// The refusal is in the body alone: the HTTP status stays 200, as Json sends it.
Response Refusal(const std::string& cause) {
    return Json({{"success", false}, {"cause", cause}, {"code", 400}});
}

// A value as text: a text as it stands, a number in decimal.
std::string Text(const nlohmann::json& value) {
    // Both 7 and "7" become the text 7, which lets ids be compared whichever way the book writes
    // them.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string Text(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    return found == record.end() ? std::string() : Text(*found);
}

// A whole number of the query, or `fallback` when the field is absent or not a number.
int Number(const Fields& fields, std::string_view name, int fallback) {
    const std::string text = FieldValue(fields, name).value_or("");
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12x" stops early, and an empty text or one too large
    // for int sets the error, so all of these give the fallback.
    return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

BuddyBook::BuddyBook(const DataFolder& data) {
    auto file = data.Find("buddies/book.json");
    auto content = file ? DataFolder::Read(*file) : std::nullopt;
    // A missing file is parsed as an empty text. That and broken JSON give a discarded value
    // without an exception, and the book then stays empty.
    auto book = nlohmann::json::parse(content.value_or(""), nullptr, false);
    if (!book.is_object()) {
        engine::Log::Warning("no buddies: buddies/book.json is missing or not JSON");
        return;
    }
    self_ = Text(book, "self");
    // Looking up an absent key inserts a null, which fails the type checks below and leaves that
    // section empty. The references stay valid during these inserts because this JSON type keeps
    // its keys in a map.
    const nlohmann::json& players = book["players"];
    const nlohmann::json& buddies = book["buddies"];
    const nlohmann::json& requests = book["requests"];
    if (players.is_array())
        for (const auto& record : players) {
            Player player{Text(record, "id"),       Text(record, "name"),
                          Text(record, "photo"),    Text(record, "serverId"),
                          Text(record, "gameType"), Text(record, "gameInfo"),
                          Text(record, "balance"),  record.value("online", false)};
            if (player.gameInfo.empty()) player.gameInfo = "0";
            // Search and Check parse the balance back into JSON, which an empty text would not
            // survive.
            if (player.balance.empty()) player.balance = "0";
            players_.push_back(std::move(player));
        }
    if (buddies.is_object())
        for (const auto& [owner, ids] : buddies.items())
            for (const auto& id : ids) buddies_[owner].push_back(Text(id));
    if (requests.is_array())
        for (const auto& id : requests) requests_.push_back(Text(id));
}

bool BuddyBook::Serves(std::string_view path) {
    return path == kBuddies || path == kCheck || path == kDelete || path == kAccept ||
           path == kRefuse || path == kRequest;
}

// Expects a path that Serves accepts. Search and Check come before the id test because they work
// without an id; a path not matched by the end, such as kRequest, gets a plain success and changes
// nothing.
Response BuddyBook::Handle(std::string_view path, const Fields& fields) {
    if (path == kBuddies) return Search(fields);
    if (path == kCheck) return Check(fields);
    const std::string id = FieldValue(fields, "id").value_or("");
    if (id.empty()) return Refusal("no id");
    if (path == kDelete) return Delete(id);
    if (path == kAccept || path == kRefuse) return Answer(id, path == kAccept);
    return Json({{"success", true}, {"cause", ""}, {"code", 0}});
}

// The pointer leads into players_, which the methods here fill in the constructor alone. Null
// means that the book has no record for the id.
const BuddyBook::Player* BuddyBook::Find(const std::string& id) const {
    auto found = std::find_if(players_.begin(), players_.end(),
                              [&](const Player& player) { return player.id == id; });
    return found == players_.end() ? nullptr : &*found;
}

Response BuddyBook::Search(const Fields& fields) const {
    const std::string owner = FieldValue(fields, "id").value_or(self_);
    const bool onlineOnly = FieldValue(fields, "online").value_or("") == "1";
    const std::string part = FieldValue(fields, "q").value_or("");
    const int perPage = std::max(0, Number(fields, "perPage", 0));
    const int page = std::max(1, Number(fields, "page", 1));
    std::vector<const Player*> matching;
    // Uses find instead of the index operator, so an unknown owner gives an empty result and no
    // new list. Ids without a player record are passed over; the name match is case-sensitive, and
    // an empty part matches every name.
    if (auto list = buddies_.find(owner); list != buddies_.end())
        for (const std::string& id : list->second)
            if (const Player* player = Find(id);
                player && (!onlineOnly || player->online) &&
                player->name.find(part) != std::string::npos)
                matching.push_back(player);
    // Pages count from 1, and perPage 0 means everything at once. With 7 matches and 3 per page,
    // page 3 runs from 6 to min(7, 9) = 7 and has one row; page 4 would start at 9, past the end
    // at 7, and stays empty.
    const std::size_t first = perPage == 0 ? 0 : static_cast<std::size_t>(page - 1) * perPage;
    const std::size_t end =
        perPage == 0 ? matching.size() : std::min(matching.size(), first + perPage);
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = first; i < end; ++i) {
        const Player& player = *matching[i];
        rows.push_back({{"id", player.id},
                        {"accepted", "1"},
                        {"request", "0"},
                        {"online", player.online},
                        {"login", "player-" + player.id},
                        {"name", player.name},
                        {"photo", player.photo},
                        {"serverId", player.serverId},
                        {"gameType", player.gameType},
                        {"gameInfo", player.gameInfo},
                        {"balance", nlohmann::json::parse(player.balance, nullptr, false)}});
    }
    // bTotal counts the matches on all pages, so a client can work out how many pages there are.
    return Json({{"success", true},
                 {"buddies", std::move(rows)},
                 {"bTotal", matching.size()},
                 {"bPage", page},
                 {"bPerPage", perPage}});
}

Response BuddyBook::Check(const Fields& fields) const {
    nlohmann::json people = nlohmann::json::array();
    // The field may occur many times, once for each player asked for; the answer keeps their order
    // and leaves out unknown ids.
    for (const auto& [name, id] : fields) {
        if (name != "list[]") continue;
        const Player* player = Find(id);
        if (!player) continue;
        // Turns stored text back into a JSON number, so "7" goes out as 7. Search sends id and
        // serverId as text instead.
        auto number = [](const std::string& text) {
            return nlohmann::json::parse(text, nullptr, false);
        };
        people.push_back({{"id", number(player->id)},
                          {"name", player->name},
                          {"photo", player->photo},
                          {"online", player->online},
                          {"serverId", number(player->serverId)},
                          {"gameType", player->gameType},
                          {"gameInfo", player->gameInfo},
                          {"balance", number(player->balance)}});
    }
    return Json({{"success", true}, {"people", std::move(people)}});
}

Response BuddyBook::Delete(const std::string& id) {
    auto unlink = [this](const std::string& owner, const std::string& other) {
        auto& list = buddies_[owner];
        const auto before = list.size();
        std::erase(list, other);
        return list.size() != before;
    };
    const bool was = unlink(self_, id);
    // The other player's list is cleared too, even if the own list did not have him; the answer
    // depends on the own list alone.
    unlink(id, self_);
    if (!was) return Json({{"accepted", 0}, {"success", false}});
    return Json({{"accepted", 1}, {"success", true}});
}

Response BuddyBook::Answer(const std::string& id, bool accept) {
    const auto before = requests_.size();
    // Removing the request first makes it count once: a second answer to the same player finds the
    // size unchanged and is refused.
    std::erase(requests_, id);
    if (requests_.size() == before) return Refusal("no buddy request from " + id);
    if (accept) {
        // The new buddy goes to the front of the own list and so comes first in Search, while the
        // own player goes to the end of the other's list. A refusal skips this and just uses up
        // the request.
        buddies_[self_].insert(buddies_[self_].begin(), id);
        buddies_[id].push_back(self_);
    }
    return Json({{"success", true}, {"cause", ""}, {"code", 0}});
}

}  // namespace devserver
