#pragma once

#include <string>

#include "data/json/JsonFwd.h"

// A player named in a notification or a pending event.
struct Sender {
    std::string id;  // player id as decimal text
    std::string name;
    std::string photo;  // picture URL
    bool online = false;
};

void ReadJson(core::json::ObjectReader& in, Sender& out);
