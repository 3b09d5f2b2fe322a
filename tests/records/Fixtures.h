#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/json/JsonReader.h"

// The text of tests/records/fixtures/<name>.
inline std::string Fixture(std::string_view name) {
    const std::string path = std::string(RECORDS_FIXTURES_DIR) + "/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fixture that holds one document per key.
inline core::json::JsonTable FixtureTable(std::string_view name) {
    auto table = core::json::ReadTable(Fixture(name));
    if (!table) throw std::runtime_error(std::string(name) + ": " + table.error().Describe());
    return *std::move(table);
}

// The record under `key` of a fixture table; a missing key or a failed read fails the test.
template <class T>
T RecordAt(const core::json::JsonTable& table, std::string_view key) {
    const core::json::JsonValue* value = table.Find(key);
    if (!value) throw std::runtime_error("no fixture entry " + std::string(key));
    auto record = core::json::Read<T>(*value);
    if (!record) throw std::runtime_error(std::string(key) + ": " + record.error().Describe());
    return *std::move(record);
}
