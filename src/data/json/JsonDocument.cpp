#include "data/json/JsonDocument.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "data/json/JsonLimits.h"

namespace core::json::detail {

namespace {

// The scan is the first stage of simdjson's parsers, reached through the interface that its DOM
// parser drives it with (declared for the library's own use): the implementation for the
// processor at hand, chosen at run time, with its structural indexes.
using Scanner = simdjson::internal::dom_parser_implementation;

// What a scanner starts with; it grows to the largest document it has read.
constexpr std::size_t kFirstCapacity = 4096;
// Memory kept between documents; a scanner that grew beyond it for one large reply lets go.
constexpr std::size_t kKeptBufferBytes = 256 * 1024;

std::unique_ptr<Scanner> NewScanner(std::size_t capacity) {
    std::unique_ptr<Scanner> scanner;
    if (simdjson::get_active_implementation()->create_dom_parser_implementation(
            capacity, kMaxDepth, scanner) != simdjson::SUCCESS) {
        return nullptr;
    }
    return scanner;
}

}  // namespace

struct DocumentParser::Slot {
    std::unique_ptr<Scanner> scanner;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    bool busy = false;

    // A scanner that takes `size` bytes.
    bool Prepare(std::size_t size) {
        if (!scanner) scanner = NewScanner(std::max(size, kFirstCapacity));
        if (!scanner) return false;
        return scanner->capacity() >= size ||
               scanner->allocate(size, kMaxDepth) == simdjson::SUCCESS;
    }

    // Copies the text into the buffer, followed by the zeros the scanner reads ahead into.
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
        scanner.reset();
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
    if (!slot_->Prepare(text.size())) return ReadErrorKind::TooLarge;
    const char* source = slot_->Load(text);
    Scanner& scanner = *slot_->scanner;
    const simdjson::error_code error = scanner.stage1(reinterpret_cast<const std::uint8_t*>(source),
                                                      text.size(), simdjson::stage1_mode::regular);
    if (error == simdjson::EMPTY) return ReadErrorKind::Empty;
    if (error) return ReadErrorKind::NotJson;
    out.tokens = scanner.structural_indexes.get();
    out.tokenCount = scanner.n_structural_indexes;
    out.text = source;
    return std::nullopt;
}

bool Unescape(const char* body, std::size_t size, std::string& out) {
    // Stateless; any thread may use it.
    static const std::unique_ptr<Scanner> unescaper = NewScanner(kFirstCapacity);
    if (!unescaper) return false;
    const std::size_t start = out.size();
    // The unescaped text is never longer than the escaped one.
    out.resize(start + size + simdjson::SIMDJSON_PADDING);
    auto* begin = reinterpret_cast<std::uint8_t*>(out.data() + start);
    const std::uint8_t* end =
        unescaper->parse_string(reinterpret_cast<const std::uint8_t*>(body), begin);
    if (!end) {
        out.resize(start);
        return false;
    }
    out.resize(start + static_cast<std::size_t>(end - begin));
    return true;
}

}  // namespace core::json::detail
