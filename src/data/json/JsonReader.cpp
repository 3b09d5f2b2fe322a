#include "data/json/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "data/json/JsonCursor.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonFaultPlace.h"
#include "data/json/JsonLimits.h"
#include "data/json/JsonNumberText.h"

namespace core::json {

using detail::AppendUnescaped;
using detail::Cursor;
using detail::Fail;
using detail::HoldsEscape;
using detail::NumberText;
using detail::ReadFailure;
using detail::ScanNumber;
using detail::StartsNumber;

namespace {

void PrefixKey(ReadFailure& failure, std::string_view key) {
    std::string path(key);
    if (!failure.path.empty() && failure.path.front() != '[') path += '.';
    failure.path = path + failure.path;
}

void PrefixIndex(ReadFailure& failure, std::size_t index) {
    std::string path = "[";
    path.append(std::to_string(index)).append("]");
    if (!failure.path.empty() && failure.path.front() != '[') path += '.';
    failure.path = path + failure.path;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameKeyIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

template <class Word>
Word LoadWord(const char* at) {
    Word word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Keys are short: most differ in their size or their first eight bytes, and the rest is compared
// a word at a time (two words that overlap as the size needs). `start` is the first eight bytes
// at the key as written, whatever follows it: the document's text is followed by zeros, so the
// load stays inside it. No field's name holds a backslash, so a key written with an escape
// matches none here.
[[gnu::always_inline]] inline bool SameKey(const FieldBinding& field, std::string_view key,
                                           std::uint64_t start) {
    const std::size_t size = key.size();
    if (field.key.size() != size || (start & field.keyMask) != field.keyStart) return false;
    if (size <= 8) return true;
    const char* x = field.key.data();
    const char* y = key.data();
    if (size <= 16)
        return LoadWord<std::uint64_t>(x + size - 8) == LoadWord<std::uint64_t>(y + size - 8);
    return std::memcmp(x + 8, y + 8, size - 8) == 0;
}

// The field for a key that is not the one expected next: any field spelled as the key, then any
// field whose name differs from it only in letter case; nothing when no field takes the key.
// `raw` is the key as written; one with escapes is unescaped first.
[[gnu::noinline]] const FieldBinding* FindField(std::initializer_list<FieldBinding> fields,
                                                std::string_view raw, std::uint64_t keyStart) {
    std::string unescaped;
    std::string_view key = raw;
    if (HoldsEscape(raw.data(), raw.size())) {
        AppendUnescaped(raw, unescaped);
        key = unescaped;
        keyStart = 0;
        std::memcpy(&keyStart, key.data(), std::min(key.size(), sizeof keyStart));
    }
    for (const FieldBinding& field : fields) {
        if (SameKey(field, key, keyStart)) return &field;
    }
    for (const FieldBinding& field : fields) {
        if (SameKeyIgnoringCase(field.key, key)) return &field;
    }
    return nullptr;
}

// The text of the number at hand, checked.
[[gnu::always_inline]] inline std::string_view CheckedNumberText(const Cursor& document) {
    const std::string_view text = document.NumberText();
    if (!IsJsonNumber(text)) Fail(ReadErrorKind::NotJson);
    return text;
}

// Holds a value as it came.
void Capture(Cursor& document, JsonValue& out) {
    switch (document.Char()) {
        case 'n':
            document.SkipWord();
            out = JsonValue{};
            return;
        case '"': {
            std::string text;
            AppendUnescaped(document.RawString(), text);
            ++document.token;
            out = JsonValue{JsonKind::String, std::move(text)};
            return;
        }
        case 't':
        case 'f': {
            const bool flag = document.Char() == 't';
            document.SkipWord();
            out = JsonValue{JsonKind::Bool, flag ? "true" : "false"};
            return;
        }
        case '{':
            out = JsonValue{JsonKind::Object, std::string(document.SkipHolding())};
            return;
        case '[':
            out = JsonValue{JsonKind::Array, std::string(document.SkipHolding())};
            return;
        default: {
            if (!StartsNumber(document.Char())) Fail(ReadErrorKind::NotJson);
            const std::string_view text = CheckedNumberText(document);
            ++document.token;
            out = JsonValue{JsonKind::Number, std::string(text)};
        }
    }
}

// Null leaves the target as it is; any other value is of the wrong type. (A value that is not
// JSON at all is found when the whole document is checked after the failure.)
[[gnu::always_inline]] inline void TakeNullOrFail(Cursor& document) {
    if (document.Char() != 'n') Fail(ReadErrorKind::WrongType);
    document.SkipWord();
}

[[gnu::always_inline]] inline void ReadInt(Cursor& document, int& out) {
    const char* start = document.At(document.token);
    if (!StartsNumber(*start)) return TakeNullOrFail(document);
    const NumberText number = ScanNumber(start, document.EndOfScalar(document.token));
    if (!number.valid) Fail(ReadErrorKind::NotJson);
    if (!number.whole) Fail(ReadErrorKind::WrongType);
    if (!number.fits || number.value < std::numeric_limits<int>::min() ||
        number.value > std::numeric_limits<int>::max()) {
        Fail(ReadErrorKind::OutOfRange);
    }
    out = static_cast<int>(number.value);
    ++document.token;
}

[[gnu::always_inline]] inline void ReadBool(Cursor& document, bool& out) {
    const char c = document.Char();
    if (c == 't' && document.IsWord("true")) {
        out = true;
    } else if (c == 'f' && document.IsWord("false")) {
        out = false;
    } else {
        return TakeNullOrFail(document);
    }
    ++document.token;
}

// The longest text that a std::string holds without a block of its own.
constexpr std::size_t kShortText = 15;

// Most strings are short and without escapes: they are copied as one block of kShortText bytes,
// which costs no call, and cut to their size. The document's text is followed by zeros, so the
// copy stays inside it.
// A text longer than `letters` characters is cut there.
[[gnu::always_inline]] inline void ReadString(Cursor& document, std::string& out,
                                              std::size_t letters) {
    if (document.Char() != '"') return TakeNullOrFail(document);
    const std::string_view raw = document.RawString();
    if (raw.size() <= kShortText && !HoldsEscape(raw.data(), raw.size())) {
        out.assign(raw.data(), kShortText);
        out.resize(raw.size());
    } else {
        out.clear();
        AppendUnescaped(raw, out);
    }
    if (out.size() > letters) detail::CutToLetters(out, letters);
    ++document.token;
}

[[gnu::always_inline]] inline void ReadString(Cursor& document, std::string& out) {
    ReadString(document, out, document.textLetters);
}

// Out of line: inside a record's reader the compiler builds the 128-bit amount on the stack and
// stalls on reading it back.
[[gnu::noinline]] void ParseAmount(std::string_view text, Decimal& out) {
    if (!Decimal::TryParse(text, out)) Fail(ReadErrorKind::OutOfRange);
}

[[gnu::always_inline]] inline void ReadDecimal(Cursor& document, Decimal& out) {
    if (!StartsNumber(document.Char())) return TakeNullOrFail(document);
    ParseAmount(CheckedNumberText(document), out);
    ++document.token;
}

}  // namespace

struct ReaderAccess {
    static ValueReader Value(Cursor& document) { return ValueReader(&document); }
    static ObjectReader Object(Cursor& document) { return ObjectReader(&document); }
};

namespace {

Cursor& AsCursor(void* document) {
    return *static_cast<Cursor*>(document);
}

// Runs `read` on the value at hand, and skips the value when `read` left it.
[[gnu::always_inline]] inline void ReadValue(Cursor& document, void (*read)(ValueReader&, void*),
                                             void* target) {
    const std::uint32_t* start = document.token;
    ValueReader reader = ReaderAccess::Value(document);
    read(reader, target);
    document.FinishValue(start);
}

// Reads the object at hand with `read`, which is given its members; null leaves the target.
[[gnu::always_inline]] inline void ReadObjectAt(Cursor& document,
                                                void (*read)(ObjectReader&, void*), void* target) {
    if (document.Char() != '{') return TakeNullOrFail(document);
    const std::uint32_t* start = document.token;
    document.Enter();
    ObjectReader reader = ReaderAccess::Object(document);
    read(reader, target);
    --document.depth;
    if (document.token == start + 1 && document.Char() != '}') {
        // The record read none of its members.
        document.token = start;
        document.Skip();
    } else {
        // ObjectReader::Fields stops at the closing bracket.
        ++document.token;
    }
}

// Reads a field's value, the commonest types without a call through the binding. `local` is
// the object reader's copy of `shared`; a value read through a call works on `shared`, which is
// brought up to date before it.
[[gnu::always_inline]] inline void ReadField(Cursor& local, Cursor& shared,
                                             const FieldBinding& binding) {
    switch (binding.kind) {
        case FieldKind::Int:
            return ReadInt(local, *static_cast<int*>(binding.target));
        case FieldKind::Bool:
            return ReadBool(local, *static_cast<bool*>(binding.target));
        case FieldKind::String:
            return ReadString(local, *static_cast<std::string*>(binding.target),
                              binding.textLetters);
        case FieldKind::Decimal:
            return ReadDecimal(local, *static_cast<Decimal*>(binding.target));
        case FieldKind::Record:
        case FieldKind::Other:
            break;
    }
    shared.MoveTo(local);
    if (binding.kind == FieldKind::Record) {
        ReadObjectAt(shared, binding.readRecord, binding.target);
    } else {
        // The texts of the value (an optional text, a list of texts) take the field's limit.
        struct Limit {
            Cursor& document;
            std::uint32_t before;
            ~Limit() { document.textLetters = before; }
        } limit{shared, shared.textLetters};
        shared.textLetters = binding.textLetters;
        ReadValue(shared, binding.read, binding.target);
    }
    local.MoveTo(shared);
}

// A key that no field takes: held in `others` as it came, or skipped when there is none. `raw`
// is the key as written.
[[gnu::noinline]] void TakeUnknownKey(Cursor& document, std::string_view raw, JsonTable* others) {
    if (!others) {
        document.Skip();
        return;
    }
    document.CountElement();
    std::string key;
    AppendUnescaped(raw, key);
    JsonValue held;
    Capture(document, held);
    others->Add(std::move(key), std::move(held));
}

// Reads the array at hand with `read`, which takes one element from the document; null leaves
// it unread. An element's error gets the element's index in its path.
template <class ReadElement>
[[gnu::always_inline]] inline void ReadElements(Cursor& shared, ReadElement read) {
    if (shared.Char() != '[') return TakeNullOrFail(shared);
    Cursor document = shared;
    document.Enter();
    if (document.Char() == ']') {
        ++document.token;
    } else {
        std::size_t index = 0;
        do {
            try {
                document.CountElement();
                read(document);
            } catch (ReadFailure& failure) {
                PrefixIndex(failure, index);
                throw;
            }
            ++index;
        } while (document.NextMember(']'));
    }
    --document.depth;
    shared.MoveTo(document);
}

// Reads the array at hand into `out`, one element at a time with `read`; null leaves `out` empty.
template <class T, class ReadElement>
[[gnu::always_inline]] inline void ReadList(Cursor& shared, std::vector<T>& out, ReadElement read) {
    out.clear();
    ReadElements(shared, [&](Cursor& document) {
        if (out.capacity() == 0) out.reserve(4);  // lists are short: skip the first regrowths
        read(document, out.emplace_back());
    });
}

}  // namespace

// ---- ValueReader ----------------------------------------------------------------------------

void ValueReader::Read(int& out) {
    ReadInt(AsCursor(document_), out);
}

void ValueReader::Read(float& out) {
    Cursor& document = AsCursor(document_);
    if (!StartsNumber(document.Char())) return TakeNullOrFail(document);
    const std::string_view text = CheckedNumberText(document);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || !std::isfinite(number) ||
        std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail(ReadErrorKind::OutOfRange);
    }
    out = static_cast<float>(number);
    ++document.token;
}

void ValueReader::Read(bool& out) {
    ReadBool(AsCursor(document_), out);
}

void ValueReader::Read(std::string& out) {
    ReadString(AsCursor(document_), out);
}

void ValueReader::Read(Decimal& out) {
    ReadDecimal(AsCursor(document_), out);
}

void ValueReader::Read(std::vector<std::string>& out) {
    ReadList(AsCursor(document_), out,
             [](Cursor& document, std::string& element) { ReadString(document, element); });
}

void ValueReader::Read(std::vector<int>& out) {
    ReadList(AsCursor(document_), out,
             [](Cursor& document, int& element) { ReadInt(document, element); });
}

void ValueReader::ReadAsText(std::string& out) {
    Cursor& document = AsCursor(document_);
    if (!StartsNumber(document.Char())) return ReadString(document, out);
    out.assign(CheckedNumberText(document));
    ++document.token;
}

void ValueReader::ReadIntOrText(int& out) {
    Cursor& document = AsCursor(document_);
    if (document.Char() != '"') return ReadInt(document, out);
    std::string text;
    AppendUnescaped(document.RawString(), text);
    std::optional<int> number = IntFromText(text);
    if (!number) Fail(ReadErrorKind::WrongType);
    out = *number;
    ++document.token;
}

void ValueReader::Read(JsonValue& out) {
    Capture(AsCursor(document_), out);
}

void ValueReader::Read(JsonTable& out) {
    Cursor& document = AsCursor(document_);
    if (document.Char() != '{') return TakeNullOrFail(document);
    document.Enter();
    out = JsonTable{};
    if (document.Char() == '}') {
        ++document.token;
    } else {
        do {
            if (document.Char() != '"') Fail(ReadErrorKind::NotJson);
            document.CountElement();
            std::string key;
            AppendUnescaped(document.RawString(), key);
            ++document.token;
            document.Expect(':');
            JsonValue held;
            Capture(document, held);
            out.Add(std::move(key), std::move(held));
        } while (document.NextMember('}'));
    }
    --document.depth;
}

JsonSpan ValueReader::Place() const {
    return AsCursor(document_).Place();
}

bool ValueReader::ReadObjectKeepingPlace(void (*read)(ObjectReader&, void*), void* target,
                                         JsonSpan& place, std::optional<ReadError>& error) {
    Cursor& document = AsCursor(document_);
    error.reset();
    if (document.Char() != '{') {
        place = document.Place();
        return false;
    }
    const std::uint32_t* start = document.token;
    const int depth = document.depth;
    try {
        ReadObjectAt(document, read, target);
    } catch (ReadFailure& failure) {
        // Text that is not JSON, nested too deep or with too many list elements fails the whole
        // document.
        if (failure.kind == ReadErrorKind::NotJson || failure.kind == ReadErrorKind::TooDeep ||
            failure.kind == ReadErrorKind::TooMany)
            throw;
        error = ReadError{failure.kind, std::move(failure.path)};
        document.token = start;
        document.depth = depth;
        document.Skip();
    }
    place =
        document.SpanOf(JsonKind::Object, document.At(start), document.At(document.token - 1) + 1);
    return true;
}

bool ValueReader::ConsumeIfNull() {
    Cursor& document = AsCursor(document_);
    if (document.Char() != 'n') return false;
    document.SkipWord();
    return true;
}

void ValueReader::ReadObject(void (*read)(ObjectReader&, void*), void* target) {
    ReadObjectAt(AsCursor(document_), read, target);
}

void ValueReader::ReadArray(void (*read)(ValueReader&, void*), void* target) {
    // Every element's reader takes all of its value, so the list needs no ReadValue.
    ReadElements(AsCursor(document_), [&](Cursor& document) {
        ValueReader element = ReaderAccess::Value(document);
        read(element, target);
    });
}

void ValueReader::ReadRecords(void* (*add)(void*), void (*read)(ObjectReader&, void*), void* list) {
    ReadElements(AsCursor(document_),
                 [&](Cursor& document) { ReadObjectAt(document, read, add(list)); });
}

// ---- ObjectReader ---------------------------------------------------------------------------

void ObjectReader::ReadFields(std::initializer_list<FieldBinding> fields, JsonTable* others) {
    // The position is read and moved in a copy, which the compiler keeps in registers.
    Cursor& shared = AsCursor(document_);
    Cursor document = shared;
    if (document.Char() != '}') {
        // Keys usually come exactly as the fields are spelled and in their order, so the field
        // after the last match is tried first.
        const FieldBinding* expected = fields.begin();
        for (;;) {
            if (document.Char() != '"') Fail(ReadErrorKind::NotJson);
            const std::string_view key = document.RawString();
            ++document.token;
            document.Expect(':');
            const std::uint64_t keyStart = LoadWord<std::uint64_t>(key.data());
            const FieldBinding* binding =
                expected != fields.end() && SameKey(*expected, key, keyStart)
                    ? expected
                    : FindField(fields, key, keyStart);
            if (binding) {
                expected = binding + 1;
                try {
                    ReadField(document, shared, *binding);
                } catch (ReadFailure& failure) {
                    PrefixKey(failure, binding->key);
                    throw;
                }
            } else {
                shared.MoveTo(document);
                TakeUnknownKey(shared, key, others);
                document.MoveTo(shared);
            }
            const char separator = document.Char();
            if (separator == '}') break;
            if (separator != ',') Fail(ReadErrorKind::NotJson);
            ++document.token;
        }
    }
    // The closing bracket is left to the object's reader.
    shared.MoveTo(document);
}

// ---- documents ------------------------------------------------------------------------------

namespace detail {

namespace {

// Checks the whole document from its first token: one JSON value and nothing after it.
void CheckWhole(const ParsedDocument& parsed) {
    Cursor document;
    document.text = parsed.text;
    document.token = parsed.tokens;
    document.Skip();
    if (document.token != parsed.tokens + parsed.tokenCount) Fail(ReadErrorKind::NotJson);
}

}  // namespace

std::optional<ReadError> ReadDocument(std::string_view text, void (*read)(ValueReader&, void*),
                                      void* target) {
    DocumentParser parser;
    ParsedDocument parsed;
    if (const std::optional<ReadErrorKind> refused = parser.Parse(text, parsed)) {
        if (*refused == ReadErrorKind::NotJson) return LocateFault(text, *refused);
        return ReadError{*refused, {}};
    }
    std::size_t elements = 0;
    Cursor document;
    document.text = parsed.text;
    document.token = parsed.tokens;
    document.elements = &elements;
    try {
        const char first = document.Char();
        if (first != '{' && first != '[') {
            CheckWhole(parsed);
            return ReadError{first == 'n' ? ReadErrorKind::Empty : ReadErrorKind::WrongType, {}};
        }
        try {
            ReadValue(document, read, target);
            if (document.token != parsed.tokens + parsed.tokenCount) Fail(ReadErrorKind::NotJson);
        } catch (ReadFailure& failure) {
            if (failure.kind == ReadErrorKind::NotJson || failure.kind == ReadErrorKind::TooDeep)
                throw;
            // A record refused a value; the document must still be JSON throughout, or it is
            // refused as such.
            CheckWhole(parsed);
            return ReadError{failure.kind, std::move(failure.path)};
        }
    } catch (ReadFailure& failure) {
        return LocateFault(text, failure.kind);
    }
    return std::nullopt;
}

std::optional<ReadError> ReadDocument(const JsonValue& value, void (*read)(ValueReader&, void*),
                                      void* target) {
    if (value.IsNull()) return ReadError{ReadErrorKind::Empty, {}};
    return ReadDocument(std::string_view(value.text), read, target);
}

}  // namespace detail

}  // namespace core::json
