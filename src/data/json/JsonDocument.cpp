#include "data/json/JsonDocument.h"

#include <simdjson.h>

#include <cstring>
#include <memory>
#include <vector>

#include "data/json/JsonLimits.h"
#include "data/json/JsonNumberText.h"

namespace core::json::detail {

namespace dom = simdjson::dom;

namespace {

// What a parser starts with; it grows to the largest document it has read.
constexpr std::size_t kFirstCapacity = 4096;
// Memory kept between documents; a parser that grew beyond it for one large reply lets go.
constexpr std::size_t kKeptBufferBytes = 256 * 1024;

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The DOM parser refuses numbers that are JSON but that it cannot hold: whole numbers beyond 64
// bits and exponents beyond a double's range. Only numbers with an exponent or with 20 digits or
// more before any fraction can be such a number.
bool MayBeBeyondTheParser(std::string_view number) {
    if (number.find_first_of("eE") != std::string_view::npos) return true;
    if (number.front() == '-') number.remove_prefix(1);
    return number.substr(0, number.find('.')).size() >= 20;
}

// Overwrites every such number outside strings with "0.0" and blanks up to its length (the
// shortest is "1e5"), so that the parser takes the document and every token keeps its place.
// The reader takes every number from its original text; the tape's value of a number is only
// read for whole numbers within 64 bits, which this leaves alone. Returns false when there was
// none.
bool RewriteWideNumbers(char* text, std::size_t size) {
    bool inString = false;
    bool rewritten = false;
    for (std::size_t at = 0; at < size; ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        std::size_t end = at;
        while (end < size && IsNumberChar(text[end])) ++end;
        const std::string_view number(text + at, end - at);
        if (IsJsonNumber(number) && MayBeBeyondTheParser(number)) {
            std::memcpy(text + at, "0.0", 3);
            std::memset(text + at + 3, ' ', number.size() - 3);
            rewritten = true;
        }
        at = end - 1;
    }
    return rewritten;
}

ReadErrorKind KindOf(simdjson::error_code error) {
    switch (error) {
        case simdjson::EMPTY:
            return ReadErrorKind::Empty;
        case simdjson::DEPTH_ERROR:
            return ReadErrorKind::TooDeep;
        default:
            return ReadErrorKind::NotJson;
    }
}

}  // namespace

struct DocumentParser::Slot {
    dom::parser parser{kMaxDocumentBytes};
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    bool busy = false;
    bool ready = false;

    // Sets the nesting limit, which the parser keeps as it grows.
    bool Prepare() {
        if (!ready) ready = parser.allocate(kFirstCapacity, kMaxDepth) == simdjson::SUCCESS;
        return ready;
    }

    // Copies the text into the buffer, followed by the padding the parser reads ahead into.
    char* Load(std::string_view text) {
        const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
        if (needed > capacity) {
            buffer = std::make_unique<char[]>(needed);
            capacity = needed;
        }
        std::memcpy(buffer.get(), text.data(), text.size());
        std::memset(buffer.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return buffer.get();
    }

    void LetGoIfLarge() {
        if (capacity <= kKeptBufferBytes) return;
        parser = dom::parser{kMaxDocumentBytes};
        ready = false;
        buffer.reset();
        capacity = 0;
    }
};

DocumentParser::DocumentParser() : slot_(nullptr) {
    thread_local std::vector<std::unique_ptr<Slot>> slots;
    for (auto& slot : slots) {
        if (!slot->busy) {
            slot_ = slot.get();
            break;
        }
    }
    if (!slot_) slot_ = slots.emplace_back(std::make_unique<Slot>()).get();
    slot_->busy = true;
}

DocumentParser::~DocumentParser() {
    slot_->LetGoIfLarge();
    slot_->busy = false;
}

std::optional<ReadErrorKind> DocumentParser::Parse(std::string_view text, ParsedDocument& out) {
    if (text.size() > kMaxDocumentBytes) return ReadErrorKind::TooLarge;
    if (!slot_->Prepare()) return ReadErrorKind::TooLarge;
    const char* source = slot_->Load(text);
    dom::element root;
    simdjson::error_code error = slot_->parser.parse(source, text.size(), false).get(root);
    if (error == simdjson::NUMBER_ERROR) {
        auto rewritten = std::make_unique<char[]>(text.size() + simdjson::SIMDJSON_PADDING);
        std::memcpy(rewritten.get(), source, text.size() + simdjson::SIMDJSON_PADDING);
        if (RewriteWideNumbers(rewritten.get(), text.size())) {
            error = slot_->parser.parse(rewritten.get(), text.size(), false).get(root);
        }
    }
    if (error) return KindOf(error);
    const dom::parser& parser = slot_->parser;
    out.tape = parser.doc.tape.get();
    out.strings = parser.doc.string_buf.get();
    out.tokens = parser.implementation->structural_indexes.get();
    out.tokenCount = parser.implementation->n_structural_indexes;
    out.text = source;
    return std::nullopt;
}

}  // namespace core::json::detail
