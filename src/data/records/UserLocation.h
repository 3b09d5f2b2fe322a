#pragma once

#include <string>
#include <vector>

#include "data/json/JsonFwd.h"

// Reply of the players' location request.
struct UserLocation {
    struct LocationData {
        std::string updateTime;
        std::string roomId;
        std::string gameType;
        std::string userId;
        std::string serverId;
    };

    std::string time;
    std::vector<LocationData> data;
};

// Body of the location request: the ids asked for, as decimal text.
struct UserIdsData {
    std::vector<std::string> userIds;
};

void ReadJson(core::json::ObjectReader& in, UserLocation& out);
void ReadJson(core::json::ObjectReader& in, UserLocation::LocationData& out);
void WriteJson(core::json::ObjectWriter& out, const UserIdsData& in);
