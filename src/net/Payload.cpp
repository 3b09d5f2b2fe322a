/*
 * Looks keys up in an envelope's payload table, where an absent key gives an empty optional; Int
 * hands the found text on to IntFromText.
 */
#include "net/Payload.h"

namespace payload {

std::optional<std::string> Text(const core::json::JsonTable& data, std::string_view key) {
    const core::json::JsonValue* value = data.Find(key);
    if (!value) return std::nullopt;
    return value->text;
}

std::optional<int> Int(const core::json::JsonTable& data, std::string_view key) {
    const core::json::JsonValue* value = data.Find(key);
    if (!value) return std::nullopt;
    return core::json::IntFromText(value->text);
}

}  // namespace payload
