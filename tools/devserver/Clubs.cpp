/*
 * Answers the club requests from a list held in memory, which the constructor seeds from JSON and
 * which Create, Join and Leave change; nothing is written back. Serves decides whether a request
 * belongs here, and Handle then picks the method by path and, for changes, by HTTP method. The
 * changes need a player, and Create and Join first ask ClubOf, so they never put him into a second
 * club. Answers go out as JSON with status 200, refusals included.
 */
#include "tools/devserver/Clubs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "tools/devserver/Query.h"

namespace devserver {
namespace {

constexpr std::string_view kClubs = "/api/v1/clubs";
constexpr std::string_view kDetails = "/api/v1/users/details";

Response Json(const nlohmann::json& body) {
    return JsonAnswer(200, body.dump());
}

Response Refused() {
    return Json({{"success", false}});
}

// A field that is no string is written out as JSON, so an id seeded as 12 becomes "12"; a missing
// field gives an empty text, also when the record is null.
std::string Text(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// The whole text has to be a number: "3" gives 3, while "3x", an empty text or a value too large
// for int gives the fallback.
int Number(const Fields& fields, std::string_view name, int fallback) {
    const std::string text = FieldValue(fields, name).value_or("");
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

// Takes the leading number and ignores the rest: "1200.5" gives 1200. A text that starts with no
// number, or with one too large, gives 0.
long long Whole(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Lower(std::string text) {
    // The cast is needed because std::tolower is undefined for a negative char, which a byte of a
    // non-ASCII name can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

Clubs::Clubs(const DataFolder& data) {
    auto file = data.Find("clubs/clubs.json");
    auto content = file ? DataFolder::Read(*file) : std::nullopt;
    // With exceptions off, bad JSON, like the empty text of a missing file, gives a value that is
    // no object, and the book stays empty.
    auto seed = nlohmann::json::parse(content.value_or(""), nullptr, false);
    if (!seed.is_object()) {
        engine::Log::Warning("no clubs: clubs/clubs.json is missing or not JSON");
        return;
    }
    for (const auto& pic : seed["pictures"])
        if (pic.is_string()) pictures_.push_back(pic.get<std::string>());
    const auto member = [](const nlohmann::json& in) {
        return Member{Text(in, "id"),    Text(in, "name"),       Text(in, "photo"),
                      Text(in, "level"), Text(in, "experience"), Text(in, "balance")};
    };
    figures_ = member(seed["player"]);
    for (const auto& in : seed["clubs"]) {
        Club club{Text(in, "id"),    Text(in, "user_id"), Text(in, "leader"),
                  Text(in, "name"),  Text(in, "pic"),     Text(in, "create_time"),
                  Text(in, "bonus"), Text(in, "rank"),    Text(in, "respect"),
                  Text(in, "multiplier"), {}};
        for (const auto& m : in["members"]) club.members.push_back(member(m));
        // Keeps the next id above each seeded one: clubs 3 and 7 leave it at 8. An id that is no
        // number counts as 0.
        nextId_ = std::max<int>(nextId_, static_cast<int>(Whole(club.id)) + 1);
        clubs_.push_back(std::move(club));
    }
}

bool Clubs::Serves(std::string_view path, const Fields& fields) {
    if (path == kDetails) return FieldValue(fields, "list") == "club";
    return path == kClubs || path.starts_with(std::string(kClubs) + "/");
}

Clubs::Club* Clubs::Find(const std::string& id) {
    for (Club& club : clubs_)
        if (club.id == id) return &club;
    return nullptr;
}

const Clubs::Club* Clubs::Find(const std::string& id) const {
    return const_cast<Clubs*>(this)->Find(id);
}

const Clubs::Club* Clubs::ClubOf(const std::string& playerId) const {
    for (const Club& club : clubs_)
        for (const Member& member : club.members)
            if (member.id == playerId) return &club;
    return nullptr;
}

// Starts from the seeded figures, so level, experience and balance are the same for each player
// who joins; the seeded photo stays when the player has none.
Clubs::Member Clubs::AsMember(const Player& player) const {
    Member member = figures_;
    member.id = player.id;
    member.name = player.name;
    if (!player.photo.empty()) member.photo = player.photo;
    return member;
}

namespace {

nlohmann::json Record(const std::string& id, const std::string& creator, const std::string& name,
                      std::size_t users, const std::string& createTime, const std::string& pic) {
    return {{"id", id},
            {"user_id", creator},
            {"name", name},
            {"users", std::to_string(users)},
            {"is_abstract", "0"},
            {"create_time", createTime},
            {"pic", pic}};
}

}  // namespace

Response Clubs::Handle(std::string_view path, const std::string& method, const Fields& fields,
                       const Player* player) {
    if (path == kDetails) return OwnClub(player);
    // This test has to precede the substr below, which would throw for a path that ends right
    // after kClubs.
    if (path == kClubs) return Search(fields);
    const std::string rest(path.substr(kClubs.size() + 1));
    if (rest == "images") return Images();
    if (rest == "create") return method == "POST" && player ? Create(fields, *player) : Refused();
    // For "/api/v1/clubs/12/join" rest is "12/join", which splits into id "12" and action "join".
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos) return Refused();
    const std::string id = rest.substr(0, slash);
    const std::string action = rest.substr(slash + 1);
    if (action == "join" && method == "POST") return player ? Join(id, *player) : Refused();
    if (action == "leave" && method == "POST") return player ? Leave(id, *player) : Refused();
    if (action == "info") return Info(id);
    if (action == "people") return People(id, fields);
    return Refused();
}

Response Clubs::Images() const {
    return Json({{"success", true}, {"pics", pictures_}});
}

Response Clubs::Search(const Fields& fields) const {
    const std::string q = Lower(FieldValue(fields, "q").value_or(""));
    const int page = std::max(1, Number(fields, "page", 1));
    const int perPage = std::max(1, Number(fields, "perPage", 4));
    std::vector<const Club*> found;
    for (const Club& club : clubs_)
        if (q.empty() || Lower(club.name).find(q) != std::string::npos) found.push_back(&club);
    nlohmann::json list = nlohmann::json::array();
    // Page 3 with 4 to a page starts at index 8, so of 10 matches it shows the last two; a page
    // past the end is empty, while total still counts all matches.
    const std::size_t from = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(perPage);
    for (std::size_t i = from; i < found.size() && i < from + static_cast<std::size_t>(perPage); ++i) {
        const Club& club = *found[i];
        list.push_back(Record(club.id, club.creator, club.name, club.members.size(),
                              club.createTime, club.pic));
    }
    return Json({{"success", true},
                 {"total", found.size()},
                 {"page", page},
                 {"perPage", perPage},
                 {"q", FieldValue(fields, "q").value_or("")},
                 {"list", std::move(list)}});
}

Response Clubs::Create(const Fields& fields, const Player& player) {
    const std::string name = FieldValue(fields, "name").value_or("");
    const std::string pic = FieldValue(fields, "pic").value_or("");
    if (ClubOf(player.id) || name.empty() ||
        std::find(pictures_.begin(), pictures_.end(), pic) == pictures_.end())
        return Refused();
    // Names that differ only in case count as taken, so "Aces" blocks "ACES".
    for (const Club& club : clubs_)
        if (Lower(club.name) == Lower(name)) return Refused();
    // The id is drawn after the refusals, so a refused request uses none up. The leader stays
    // empty; only the creator is recorded.
    Club club{std::to_string(nextId_++), player.id, "", name, pic, "1767000000", "0", "0", "0", "1",
              {AsMember(player)}};
    clubs_.push_back(std::move(club));
    return Json({{"success", true}});
}

Response Clubs::Join(const std::string& id, const Player& player) {
    Club* club = Find(id);
    // Being in this very club refuses as well, so a member is not listed twice.
    if (!club || ClubOf(player.id)) return Refused();
    club->members.push_back(AsMember(player));
    return Json({{"success", true}});
}

Response Clubs::Leave(const std::string& id, const Player& player) {
    Club* club = Find(id);
    // The null test has to come first: with an unknown id and a player in no club both pointers
    // are null and would compare equal.
    if (!club || ClubOf(player.id) != club) return Refused();
    // The club stays in the list even when its last member goes, with creator and leader
    // unchanged.
    std::erase_if(club->members, [&](const Member& m) { return m.id == player.id; });
    return Json({{"success", true}});
}

Response Clubs::Info(const std::string& id) const {
    const Club* club = Find(id);
    if (!club) return Refused();
    nlohmann::json info = Record(club->id, club->creator, club->name, club->members.size(),
                                 club->createTime, club->pic);
    info["bonus"] = club->bonus;
    info["rank"] = club->rank;
    info["respect"] = club->respect;
    info["multiplier"] = club->multiplier;
    return Json({{"success", true}, {"info", std::move(info)}});
}

Response Clubs::People(const std::string& id, const Fields& fields) const {
    const Club* club = Find(id);
    if (!club) return Refused();
    const int page = std::max(1, Number(fields, "page", 1));
    const int perPage = std::max(1, Number(fields, "perPage", 4));
    std::vector<const Member*> members;
    for (const Member& member : club->members) members.push_back(&member);
    // Compared as numbers, since as text "900" would rank above "1200". Equal experience keeps the
    // club's own order, which sorting pointers leaves untouched.
    std::stable_sort(members.begin(), members.end(), [](const Member* a, const Member* b) {
        return Whole(a->experience) > Whole(b->experience);
    });
    // The balance is kept as text but goes out as the JSON value it spells, "2500" as 2500 and an
    // empty one as 0.
    const auto person = [](const Member& m) {
        return nlohmann::json{{"id", m.id},
                              {"name", m.name},
                              {"photo", m.photo},
                              {"level", m.level},
                              {"experience", m.experience},
                              {"balance", nlohmann::json::parse(m.balance.empty() ? "0" : m.balance,
                                                                nullptr, false)}};
    };
    nlohmann::json people = nlohmann::json::array();
    const std::size_t from = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(perPage);
    for (std::size_t i = from; i < members.size() && i < from + static_cast<std::size_t>(perPage); ++i) {
        nlohmann::json entry = person(*members[i]);
        // Both ranks come from the experience order and count over the whole club: with 4 to a
        // page, the first entry of page 2 gets "5".
        entry["rank_chips"] = std::to_string(i + 1);
        entry["rank_xp"] = std::to_string(i + 1);
        people.push_back(std::move(entry));
    }
    nlohmann::json reply{{"success", true},
                         {"people", std::move(people)},
                         {"total", members.size()},
                         {"page", page},
                         {"perPage", perPage}};
    // Searched in the whole club, so the leader is given whatever the page; when he is no member
    // the key is left out.
    for (const Member& member : club->members)
        if (member.id == club->leader) reply["leader"] = person(member);
    return Json(reply);
}

Response Clubs::OwnClub(const Player* player) const {
    const Club* club = player ? ClubOf(player->id) : nullptr;
    if (!club) return Json({{"success", true}, {"club", nullptr}});
    return Json({{"success", true},
                 {"club", Record(club->id, club->creator, club->name, club->members.size(),
                                 club->createTime, club->pic)}});
}

}  // namespace devserver
