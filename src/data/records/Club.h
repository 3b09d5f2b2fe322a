#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

struct Club {
    std::string id;
    std::string user_id;
    std::string name;
    std::string users;
    std::string is_abstract;
    std::string create_time;
    std::string pic;
};

// A page of the club search.
struct Clubs {
    bool success = false;
    int total = 0;
    int page = 0;
    int perPage = 0;
    std::string q;  // the search text
    std::vector<Club> list;
};

// Reply of the player's club request.
struct UserClub {
    bool success = false;
    std::optional<Club> club;
};

// The badge pictures a new club may take (file names).
struct ClubImages {
    bool success = false;
    std::vector<std::string> pics;
};

// A club's details, shown as sent.
struct ClubInfo {
    struct ClubInfoData {
        std::string id;
        std::string user_id;  // the creator's id
        std::string name;
        std::string users;  // the member count
        std::string is_abstract;
        std::string create_time;
        std::string pic;
        std::string bonus;
        std::string rank;
        std::string respect;
        std::string multiplier;
    };
    bool success = false;
    std::optional<ClubInfoData> info;
};

// A page of a club's members, by experience.
struct ClubPeople {
    struct People {
        std::string id;
        std::string name;
        std::string photo;  // a full address
        std::string rank_chips;
        std::string rank_xp;
        std::string level;
        std::string experience;
        Decimal balance;
    };
    struct Leader {
        std::string id;
        std::string name;
        std::string photo;
        std::string level;
        std::string experience;
        Decimal balance;
    };
    bool success = false;
    std::vector<People> people;
    int total = 0;
    int page = 0;
    int perPage = 0;
    std::optional<Leader> leader;  // none when the club names no leader
};

void ReadJson(core::json::ObjectReader& in, Club& out);
void ReadJson(core::json::ObjectReader& in, Clubs& out);
void ReadJson(core::json::ObjectReader& in, UserClub& out);
void ReadJson(core::json::ObjectReader& in, ClubImages& out);
void ReadJson(core::json::ObjectReader& in, ClubInfo& out);
void ReadJson(core::json::ObjectReader& in, ClubInfo::ClubInfoData& out);
void ReadJson(core::json::ObjectReader& in, ClubPeople& out);
void ReadJson(core::json::ObjectReader& in, ClubPeople::People& out);
void ReadJson(core::json::ObjectReader& in, ClubPeople::Leader& out);
