#pragma once

#include <string>
#include <vector>

#include "data/json/JsonFwd.h"

// One item of the news list: the line the ticker shows and what a tap on it does.
struct News {
    int id = 0;
    std::string text;
    std::string link;
    std::string create_timet;
};

// The reply of the news list.
struct NewsResponseData {
    bool success = false;
    std::vector<News> news;
};

void ReadJson(core::json::ObjectReader& in, NewsResponseData& out);
void ReadJson(core::json::ObjectReader& in, News& out);
