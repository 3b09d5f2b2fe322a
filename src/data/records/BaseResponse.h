#pragma once

#include <string>

#include "data/json/JsonFwd.h"

// The status part of many account-server replies.
struct BaseResponse {
    bool success = false;
    std::string cause;  // the server's reason
    int code = 0;       // the server's error code
};

void ReadJson(core::json::ObjectReader& in, BaseResponse& out);
