#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/json/ReadResult.h"

// The parse under the record readers: a whole document checked once, byte by byte, before any
// record is read from it.
namespace core::json::detail {

// One document as simdjson's DOM parser left it: the tape of its values (simdjson's documented
// tape format) and the position in the text of every token and separator in order, so that a
// number or a held value can be taken exactly as it was written.
struct ParsedDocument {
    const std::uint64_t* tape = nullptr;
    const std::uint8_t* strings = nullptr;  // the tape's strings, unescaped
    const std::uint32_t* tokens = nullptr;  // offsets into `text`
    std::uint32_t tokenCount = 0;
    const char* text = nullptr;  // the document as it came, padded
};

// A thread's parser, held for one document; a document read while another one is being read
// (a record held as text inside it) takes a second one.
class DocumentParser {
  public:
    DocumentParser();
    ~DocumentParser();
    DocumentParser(const DocumentParser&) = delete;
    DocumentParser& operator=(const DocumentParser&) = delete;

    // Parses the whole text (at most kMaxDocumentBytes, nested at most kMaxDepth levels) into
    // `out`, which stays valid as long as this parser. On failure: Empty for no text or only
    // blanks, TooDeep, or NotJson for anything else that is not one JSON value.
    std::optional<ReadErrorKind> Parse(std::string_view text, ParsedDocument& out);

  private:
    struct Slot;
    Slot* slot_;
};

}  // namespace core::json::detail
