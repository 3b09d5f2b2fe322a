#pragma once

#include <optional>
#include <string>

#include "data/json/JsonFwd.h"

// One purchase step, sent to the account server's log.
struct LogData {
    std::string time;  // seconds since 1970-01-01 UTC, as text
    std::string key;   // the store's product id
    // The purchase step's name and its outcome; absent ones are sent as null.
    std::optional<std::string> step;
    std::optional<std::string> status;
};

void WriteJson(core::json::ObjectWriter& out, const LogData& in);
