#pragma once

#include <optional>
#include <string>
#include <vector>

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

void ReadJson(core::json::ObjectReader& in, Club& out);
void ReadJson(core::json::ObjectReader& in, Clubs& out);
void ReadJson(core::json::ObjectReader& in, UserClub& out);
