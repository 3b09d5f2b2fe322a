#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"
#include "data/records/Bonuses.h"
#include "data/records/Club.h"
#include "data/records/Sender.h"

// The player's server-side settings; the switches are 0 (off) or 1 (on).
struct Settings {
    int volume = 0;
    int user_id = 0;
    int auto_muck = 0;
    int auto_rebuy = 0;
    int block_gifts = 0;
    int block_requests = 0;
    int hide_combo = 0;
};

// A player the player ignores.
struct Ignored {
    std::string id;
    std::string name;
    std::string photo;
};

struct Gift {
    std::string id;
    std::string gid;
    std::string name;
    std::string pic;  // the gift's picture
};

// One pending event: a buddy request, a gift or chips received.
struct UserEvents {
    std::string id;
    std::string gift_id;
    std::string type;  // "buddy_request", "gift" or "chips_usd"
    Decimal amount;    // the chips of a "chips_usd" event
    std::optional<Sender> sender;
    std::optional<Gift> gift;
};

// The account details.
struct UseData {
    struct Vip {};

    bool success = false;
    std::optional<Settings> settings;
    std::vector<int> blist;  // ids of the player's buddies
    std::vector<Ignored> ignored;
    std::optional<Bonuses> bonuses;
    std::vector<UserEvents> events;
    std::optional<Club> club;
    std::optional<Vip> vip;
    std::vector<std::string> devices;
    std::string country;
    std::string supportId;
    std::string email;
};

void ReadJson(core::json::ObjectReader& in, Settings& out);
void ReadJson(core::json::ObjectReader& in, Ignored& out);
void ReadJson(core::json::ObjectReader& in, Gift& out);
void ReadJson(core::json::ObjectReader& in, UserEvents& out);
void ReadJson(core::json::ObjectReader& in, UseData& out);
void ReadJson(core::json::ObjectReader& in, UseData::Vip& out);
