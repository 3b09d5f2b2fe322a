#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/json/ReadResult.h"

// The first pass under the record readers: simdjson's structural scan, which finds where every
// token of a document starts and checks the text's encoding and its strings. The readers check
// the rest (the grammar between tokens and every scalar) as they walk the tokens.
namespace core::json::detail {

// One document as the scan left it. `tokens` holds the offset into `text` of every bracket,
// colon, comma, string and other value, in order; after the last come two entries that hold the
// text's size, so the token after any token can be looked up. The text is followed by zeros.
// What the scan has checked: the text is UTF-8, every string is closed and holds no raw control
// character, and between a token and the next one there is nothing but the token and blanks.
struct ParsedDocument {
    const std::uint32_t* tokens = nullptr;
    std::uint32_t tokenCount = 0;
    const char* text = nullptr;
};

// A thread's scanner, held for one document; a document read while another one is being read
// (a record held as text inside it) takes a second one.
class DocumentParser {
  public:
    DocumentParser();
    ~DocumentParser();
    DocumentParser(const DocumentParser&) = delete;
    DocumentParser& operator=(const DocumentParser&) = delete;

    // Scans the whole text (at most kMaxDocumentBytes) into `out`, which stays valid as long as
    // this parser. On failure: Empty for no text or only blanks, TooLarge, or NotJson.
    std::optional<ReadErrorKind> Parse(std::string_view text, ParsedDocument& out);

  private:
    struct Slot;
    Slot* slot_;
};

// Appends the string whose text (after its opening quote) starts at `body` to `out`, with its
// escapes replaced. `body` points into a scanned document's text, which closes the string with a
// quote; `size` is the length up to that quote. False when an escape is not one of JSON's (a
// lone surrogate among them).
bool Unescape(const char* body, std::size_t size, std::string& out);

}  // namespace core::json::detail
