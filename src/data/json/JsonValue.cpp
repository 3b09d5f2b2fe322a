/*
 * Looks up held JSON values and turns their text into integers or plain strings, handing string
 * unescaping back to the list reader.
 */
#include "data/json/JsonValue.h"

#include <charconv>

#include "data/json/JsonReader.h"

namespace core::json {

const JsonValue* JsonTable::Find(std::string_view key) const {
    // Searching from the back makes the later of two equal keys win.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->first == key) return &it->second;
    }
    return nullptr;
}

std::optional<int> IntFromText(std::string_view text) {
    // from_chars takes a minus but no plus, so the plus is dropped here; the digit check then
    // refuses "+-5", which would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end refuses "12a" and "1.5".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string TextAt(std::string_view document, const JsonSpan& span) {
    const std::string_view text = span.In(document);
    if (span.kind != JsonKind::String) return std::string(text);
    // The string unescaped, read as the one element of a list.
    std::string list = "[";
    list.append(text).append("]");
    auto strings = ReadList<std::string>(list);
    if (!strings || strings->size() != 1) return {};
    return std::move(strings->front());
}

}  // namespace core::json
