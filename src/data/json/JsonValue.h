#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::json {

enum class JsonKind : std::uint8_t { Null, Bool, Number, String, Object, Array };

// One JSON value held as it came. A string holds its text (unescaped); a number, a boolean, an
// object or an array holds its JSON text ("12.50", "true", "{...}"); null holds no text.
// So `text` is what a reader of the value "as text" gets.
struct JsonValue {
    JsonKind kind = JsonKind::Null;
    std::string text;

    bool IsNull() const { return kind == JsonKind::Null; }
};

// A JSON object held as a table from key to value, in the order of the keys in the text. Keys
// are matched exactly; when a key appears twice the later value is the one found.
class JsonTable {
  public:
    using Entry = std::pair<std::string, JsonValue>;

    const JsonValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Add(std::string key, JsonValue value) {
        entries_.emplace_back(std::move(key), std::move(value));
    }

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<Entry> entries_;
};

// A whole 32-bit integer written in decimal ("12", "-7"), as a link reads an integer from a
// value's text; nothing for any other text (blanks, a fraction, out of range).
std::optional<int> IntFromText(std::string_view text);

}  // namespace core::json
