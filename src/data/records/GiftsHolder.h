#pragma once

#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonReader.h"

// The account server's gift catalogue for tables (the answer of the gift list request).
struct GiftsHolder {
    struct Gift {
        std::string id;
        std::string name;
        Decimal price;      // in chips
        Decimal price_usd;  // in dollars
        std::string pic;    // the picture's file name
        std::string category;
    };

    bool success = false;
    std::vector<Gift> gifts;
};

void ReadJson(core::json::ObjectReader& in, GiftsHolder& out);
void ReadJson(core::json::ObjectReader& in, GiftsHolder::Gift& out);
