#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Decimal.h"

// The groups of the configuration file. Each list group holds one record per entry element of
// its group element, in document order; fields keep their defaults when the entry lacks the
// attribute. Nothing here is written after the load that made it.
namespace config {

// Social-network application settings.
struct Apps {
    struct App {
        std::string network;
        std::string id;
        std::string link;
        std::string scope;
        std::string page_id;
        std::string page_url;
        std::string invite;
    };
    std::vector<App> apps;
};

// Typed base addresses ("i18n", "feeds", "gifts", "clubs", "achievements", "promos").
struct Urls {
    struct Url {
        std::string type;
        std::string path;
    };
    std::vector<Url> urls;
};

// The game servers.
struct Servers {
    struct Server {
        std::int32_t id = 0;
        std::string name;
        std::int32_t secure = 0;
        std::int32_t active = 0;
        std::string host;
        std::optional<std::string> ports;
        std::string sports;
        std::int32_t special = 0;
    };
    std::vector<Server> servers;
};

// Attributes of the "money" element.
struct Money {
    std::string postfixes;
    std::int32_t zeros = 0;
    std::int32_t digits = 0;
};

// Table speeds offered when creating a room; `value` is the auto-fold time in seconds.
struct Speeds {
    struct Speed {
        std::string name;
        std::int32_t value = 0;
    };
    std::vector<Speed> speeds;
};

// Small-bet choices for new rooms, with the attributes of the "bets" element.
struct Bets {
    struct Bet {
        Decimal value;
    };
    Decimal buyInMin;
    Decimal buyInMax;
    std::string text;  // attribute "__text"
    std::vector<Bet> bets;
};

// The player levels; the entry at position n - 1 describes level n.
struct Levels {
    struct Level {
        std::int32_t id = 0;
        std::int32_t xp = 0;
        std::int32_t maxBet = 0;
        std::string name;
    };
    std::vector<Level> levels;

    // Whether a player of that level may play at a small bet of that size. A level outside the
    // table (0, negative, or past its end) and a level whose maxBet is 0 limit nothing.
    static bool AllowsStake(const std::vector<Level>& levels, int level, const Decimal& smallBet) {
        if (level < 1 || level > static_cast<int>(levels.size())) return true;
        const std::int32_t maxBet = levels[static_cast<std::size_t>(level - 1)].maxBet;
        return maxBet == 0 || smallBet <= Decimal(maxBet);
    }
    bool AllowsStake(int level, const Decimal& smallBet) const {
        return AllowsStake(levels, level, smallBet);
    }
};

// The gift catalogue.
struct Gifts {
    struct Gift {
        std::int32_t id = 0;
        std::string name;
        std::string pic;
        std::string category;
    };
    std::vector<Gift> gifts;
};

// Social-post picture names by post kind ("welcome" -> file name under the "feeds" address).
struct Feeds {
    std::unordered_map<std::string, std::string> feeds;
};

// XP awards by code.
struct XP {
    struct XpData {
        std::optional<std::string> code;
        std::optional<std::string> xp;
        std::optional<std::string> vipXp;  // attribute "vip_xp"
        std::optional<std::string> description;
    };
    std::vector<XpData> dataList;
};

// The VIP tiers.
struct VIP {
    struct VipData {
        std::optional<std::string> id;
        std::optional<std::string> name;
        std::optional<std::string> description;
        std::optional<std::string> pic;
        Decimal bonus;
        Decimal bonus_extra;
        Decimal chips_extra;
    };
    std::vector<VipData> dataList;
};

// Promotions; `type` "tandrel-mobile-promo" marks those shown after login.
struct Promos {
    struct Promo {
        std::string id;
        std::string text;
        std::string link;
        std::string pic;
        std::string type;
        std::string width;
        std::string height;
    };
    std::vector<Promo> promos;
};

// The whole file: each group is absent when the file has no element of that name.
struct PokerConfiguration {
    std::shared_ptr<const Apps> apps;
    std::shared_ptr<const Urls> urls;
    std::shared_ptr<const Servers> servers;
    std::shared_ptr<const Money> money;
    std::shared_ptr<const Speeds> speeds;
    std::shared_ptr<const Bets> bets;
    std::shared_ptr<const Levels> levels;
    std::shared_ptr<const Gifts> gifts;
    std::shared_ptr<const Feeds> feeds;
    std::shared_ptr<const XP> xp;
    std::shared_ptr<const VIP> vip;
    std::shared_ptr<const Promos> promos;
};

}  // namespace config
