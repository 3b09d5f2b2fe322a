#pragma once

#include <string>
#include <vector>

#include "data/json/JsonFwd.h"

// Joining and leaving a room.
struct JoinResponse {
    bool result = false;
};

// Creating, joining and leaving a club.
struct SingleResponse {
    bool success = false;
};

// Removing a buddy, blocking and unblocking chat.
struct ResponseDefaultData {
    int accepted = 0;
    bool success = false;
};

struct IgnoredUser {
    std::string id;
    std::string name;
    std::string photo;
    bool chat = false;
    bool gifts = false;
};

// The list of ignored players.
struct BlockList {
    bool success = false;
    std::vector<IgnoredUser> ignored;
};

void ReadJson(core::json::ObjectReader& in, JoinResponse& out);
void ReadJson(core::json::ObjectReader& in, SingleResponse& out);
void ReadJson(core::json::ObjectReader& in, ResponseDefaultData& out);
void ReadJson(core::json::ObjectReader& in, IgnoredUser& out);
void ReadJson(core::json::ObjectReader& in, BlockList& out);
