/*
 * Keeps the gift book in memory: a fixed catalogue, the list of gifts handed over and a text log
 * of the steps. Give looks the gift up and appends a record whose number is its place in the list;
 * Answer finds the record by that number and marks it accepted or refused; ReceivedBy then lists
 * what a player has not refused. The records point into the catalogue instead of copying its
 * entries.
 */
#include "tools/devserver/Gifts.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>


namespace devserver {

using Json = nlohmann::json;

// The list is built on the first call and stays unchanged afterwards, which keeps the pointers
// handed out by Find and stored in Handover::gift valid.
const std::vector<Gifts::CatalogueGift>& Gifts::Catalogue() {
    // Twelve flowers (two pages), then drinks, cars and luxury, the categories interleaved so
    // that their tabs follow the order in which each first appears.
    static const std::vector<CatalogueGift> catalogue = [] {
        std::vector<CatalogueGift> gifts = {
            {"1", "Rose", "rose.png", "flowers", 5000, "0"},
            {"2", "Cocktail", "cocktail.png", "drinks", 2500, "0"},
            {"3", "Tulip", "rose.png", "flowers", 0, "0.99"},
            {"4", "Cabriolet", "cocktail.png", "cars", 250000, "0"},
            {"5", "Lemonade", "cocktail.png", "drinks", 0, "0"},
        };
        const char* flowers[] = {"Lily", "Orchid", "Daisy", "Peony", "Iris", "Violet", "Lotus",
                                 "Aster", "Poppy", "Dahlia"};
        // Ids 1 to 5 are taken above, so the ten flowers get 6 to 15, then Champagne 16, Roadster
        // 17 and Diamond 18. Ids must stay numeric, since ReceivedBy converts them with std::stoi.
        int id = 6;
        for (const char* name : flowers)
            gifts.push_back({std::to_string(id++), name, "rose.png", "flowers", 1000, "0"});
        gifts.push_back({std::to_string(id++), "Champagne", "cocktail.png", "drinks", 12000, "0"});
        gifts.push_back({std::to_string(id++), "Roadster", "cocktail.png", "cars", 500000, "0"});
        gifts.push_back({std::to_string(id++), "Diamond", "rose.png", "luxury", 1500000, "0"});
        return gifts;
    }();
    return catalogue;
}

const Gifts::CatalogueGift* Gifts::Find(std::string_view id) {
    const auto& catalogue = Catalogue();
    auto found = std::find_if(catalogue.begin(), catalogue.end(),
                              [&](const CatalogueGift& gift) { return gift.id == id; });
    return found == catalogue.end() ? nullptr : &*found;
}

bool Gifts::Serves(std::string_view path) {
    return path == "/api/v1/gifts" || path == "/api/v1/gifts/send" ||
           path == "/api/v1/gifts/accept" || path == "/api/v1/gifts/refuse";
}

std::string Gifts::CatalogueAnswer() const {
    // priceUsd is parsed so that "0.99" goes out as a JSON number, so each catalogue entry needs
    // valid JSON number text there.
    Json list = Json::array();
    for (const CatalogueGift& gift : Catalogue())
        list.push_back({{"id", gift.id},
                        {"name", gift.name},
                        {"price", gift.price},
                        {"price_usd", Json::parse(gift.priceUsd)},
                        {"pic", gift.pic},
                        {"swf", ""},
                        {"category", gift.category},
                        {"w", "160"},
                        {"h", "160"},
                        {"pos", "0"},
                        {"vip", "0"}});
    return Json{{"success", true}, {"gifts", list}}.dump();
}

std::optional<Gifts::Handover> Gifts::Give(int from, std::string fromName, int to,
                                          std::string_view giftId, std::int64_t now) {
    const CatalogueGift* gift = Find(giftId);
    if (!gift || from == 0 || to == 0) return std::nullopt;
    // Received ids count from 1 in order of giving: the first gift is 1 and sits at index 0.
    // Answer relies on this, so records must not be removed or reordered; a refused one is just
    // flagged.
    Handover handover{static_cast<int>(given_.size()) + 1, from, std::move(fromName), to, gift,
                      now};
    given_.push_back({handover});
    log_.push_back("sent " + std::to_string(from) + " " + std::to_string(to) + " " + gift->id +
                   " " + std::to_string(handover.receivedId));
    return handover;
}

bool Gifts::Answer(std::string_view receivedId, bool accept, int by) {
    int id = 0;
    // The whole text has to be a number within the list: "", "3x" and, with two gifts given, "3"
    // are all turned down before the index is used.
    auto [end, error] = std::from_chars(receivedId.data(), receivedId.data() + receivedId.size(), id);
    if (error != std::errc{} || end != receivedId.data() + receivedId.size() || id < 1 ||
        id > static_cast<int>(given_.size()))
        return false;
    Given& given = given_[static_cast<std::size_t>(id - 1)];
    // An answer is final and belongs to the receiver: a second one, even with the opposite choice,
    // changes nothing and is not logged.
    if (given.answered || given.handover.to != by) return false;
    given.answered = true;
    given.refused = !accept;
    log_.push_back((accept ? "accepted " : "refused ") + std::to_string(id));
    return true;
}

std::vector<std::string> Gifts::ReceivedBy(int playerId) const {
    std::vector<std::string> entries;
    for (const Given& given : given_) {
        // Gifts still waiting for an answer are listed as well as accepted ones.
        if (given.refused || given.handover.to != playerId) continue;
        const Handover& handover = given.handover;
        entries.push_back(Json{{"gift_id", std::stoi(handover.gift->id)},
                               {"sender",
                                {{"id", std::to_string(handover.from)},
                                 {"name", handover.fromName},
                                 {"photo", "{base}/files/avatars/guest.png"}}},
                               {"time", handover.time},
                               {"date", ""}}
                              .dump());
    }
    return entries;
}

}  // namespace devserver
