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

// Where one value lies in the text of the document it was read from, holding none of that text:
// its kind and its JSON text as written (a string with its quotes and escapes). It means
// something only together with that text, and only while the text lives.
struct JsonSpan {
    JsonKind kind = JsonKind::Null;
    std::uint32_t offset = 0;  // documents are at most kMaxDocumentBytes
    std::uint32_t size = 0;

    bool IsNull() const { return kind == JsonKind::Null; }
    // The value's JSON text in `document`; nothing when it does not lie in `document`.
    std::string_view In(std::string_view document) const {
        if (offset > document.size() || size > document.size() - offset) return {};
        return document.substr(offset, size);
    }
};

// What JsonValue::text holds for the value at `span` in `document`: a string's text unescaped,
// any other value's JSON text, nothing for null.
std::string TextAt(std::string_view document, const JsonSpan& span);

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
