#pragma once

#include <optional>
#include <string>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// The account server's record of a player, inside several replies.
struct CurrentUserInfo {
    int id = 0;
    std::string name;
    std::string photo;
    int age = 0;
    std::string gender;
    int level = 0;
    int experience = 0;
    Decimal balance;
    Decimal max_amount;  // the biggest win
    int createTime = 0;  // seconds since 1970-01-01
    std::string facebookId;
    std::string country;
    int vip = 0;
    std::string buddies;
};

// Reply of the account info request.
struct GetUserInfoResponse {
    bool success = false;
    std::optional<CurrentUserInfo> info;
};

// Reply of the player info update.
struct UpdateUsrInfoData {
    bool success = false;
    std::optional<CurrentUserInfo> player;
};

// Not a reply: the live balance of the player state.
struct CurrentUserData {
    Decimal balance;
};

void ReadJson(core::json::ObjectReader& in, CurrentUserInfo& out);
void ReadJson(core::json::ObjectReader& in, GetUserInfoResponse& out);
void ReadJson(core::json::ObjectReader& in, UpdateUsrInfoData& out);
