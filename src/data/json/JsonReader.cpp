#include "data/json/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "data/json/JsonDocument.h"
#include "data/json/JsonFaultPlace.h"

namespace core::json {

namespace {

// Thrown inside one document's read and turned into a ReadError at its top.
struct ReadFailure {
    ReadErrorKind kind;
    std::string path;
};

[[noreturn]] void Fail(ReadErrorKind kind) {
    throw ReadFailure{kind, {}};
}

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

// The entry types of simdjson's tape.
constexpr char kObject = '{';
constexpr char kObjectEnd = '}';
constexpr char kArray = '[';
constexpr char kArrayEnd = ']';
constexpr char kString = '"';
constexpr char kInt = 'l';
constexpr char kUnsigned = 'u';
constexpr char kDouble = 'd';
constexpr char kTrue = 't';
constexpr char kFalse = 'f';
constexpr char kNull = 'n';
constexpr std::uint64_t kPayloadMask = (std::uint64_t{1} << 56) - 1;

bool IsNumber(char type) {
    return type == kInt || type == kUnsigned || type == kDouble;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

JsonKind KindOf(char type) {
    switch (type) {
        case kObject:
            return JsonKind::Object;
        case kArray:
            return JsonKind::Array;
        case kString:
            return JsonKind::String;
        case kTrue:
        case kFalse:
            return JsonKind::Bool;
        case kNull:
            return JsonKind::Null;
        default:
            return JsonKind::Number;
    }
}

// A parsed document read front to back: the tape entry of the value at hand and its token in the
// text move together. The parser has checked the whole document, so the reader only meets values
// of another type than a field takes, never broken text; and the separators between tokens are
// where the grammar puts them: a colon after each key, a comma between the members of an object
// or array.
struct Document {
    const detail::ParsedDocument* parsed = nullptr;
    const std::uint8_t* strings = nullptr;  // parsed->strings, kept at hand for the keys
    const std::uint64_t* entry = nullptr;   // the tape entry at hand
    std::uint32_t token = 0;                // its token

    // Moves to where `other`, a copy of this document, has read up to.
    void MoveTo(const Document& other) {
        entry = other.entry;
        token = other.token;
    }

    char Type() const { return static_cast<char>(*entry >> 56); }
    std::uint64_t Payload() const { return *entry & kPayloadMask; }

    // Where the value at hand starts in the text.
    const char* Start() const {
        if (token >= parsed->tokenCount) Fail(ReadErrorKind::NotJson);
        const char* start = parsed->text + parsed->tokens[token];
        // Tape and tokens come from one parse; they disagree only if the parser's layout does.
        const char first = *start;
        const bool number = first == '-' || (first >= '0' && first <= '9');
        if (number ? !IsNumber(Type()) : first != Type()) Fail(ReadErrorKind::NotJson);
        return start;
    }

    // Past a scalar of the given type (the one at hand).
    void StepScalar(char type) {
        entry += IsNumber(type) ? 2 : 1;
        ++token;
    }
    // Past a key and its colon.
    void StepKey() {
        ++entry;
        token += 2;
    }
    // Into an object or array, or out of one at its end.
    void StepBracket() {
        ++entry;
        ++token;
    }
    // Past the comma before the next member.
    void StepComma() { ++token; }

    // The tape entry after the value at hand and everything it holds.
    const std::uint64_t* After() const {
        const char type = Type();
        if (type == kObject || type == kArray) return parsed->tape + (Payload() & 0xffffffffu);
        return entry + (IsNumber(type) ? 2 : 1);
    }

    // The token that closes the object or array opened at token `open`.
    std::uint32_t CloseOf(std::uint32_t open) const {
        int depth = 0;
        for (std::uint32_t at = open; at < parsed->tokenCount; ++at) {
            const char c = parsed->text[parsed->tokens[at]];
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return at;
            }
        }
        Fail(ReadErrorKind::NotJson);
    }

    // Moves past the value that started at `startEntry` and `startToken`, ending before entry
    // `after`, however much of it was read.
    void FinishValue(const std::uint64_t* startEntry, std::uint32_t startToken,
                     const std::uint64_t* after) {
        if (entry == after) return;
        const char type = static_cast<char>(*startEntry >> 56);
        token = type == kObject || type == kArray ? CloseOf(startToken) + 1 : startToken + 1;
        entry = after;
    }

    // Where the value at hand lies in the text: up to its closing bracket, or for a scalar up to
    // the separator after it, less the blanks before that.
    JsonSpan Place() const {
        const char type = Type();
        const char* start = Start();
        const char* end = nullptr;
        if (type == kObject || type == kArray) {
            end = parsed->text + parsed->tokens[CloseOf(token)] + 1;
        } else {
            if (token + 1 >= parsed->tokenCount) Fail(ReadErrorKind::NotJson);
            end = parsed->text + parsed->tokens[token + 1];
            while (end > start && IsBlank(end[-1])) --end;
        }
        return SpanOf(KindOf(type), start, type == kNull ? start : end);
    }

    JsonSpan SpanOf(JsonKind kind, const char* start, const char* end) const {
        return JsonSpan{kind, static_cast<std::uint32_t>(start - parsed->text),
                        static_cast<std::uint32_t>(end - start)};
    }

    // Moves past the value at hand, returning the text of an object or array as it was written.
    std::string_view Skip() {
        const char type = Type();
        if (type != kObject && type != kArray) {
            StepScalar(type);
            return {};
        }
        const char* start = Start();
        const std::uint32_t close = CloseOf(token);
        entry = After();
        token = close + 1;
        return std::string_view(start, parsed->text + parsed->tokens[close] + 1 - start);
    }

    std::string_view String() const {
        const std::uint8_t* at = strings + Payload();
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return std::string_view(reinterpret_cast<const char*>(at + sizeof length), length);
    }

    std::int64_t Int() const {
        std::int64_t value = 0;
        std::memcpy(&value, entry + 1, sizeof value);
        return value;
    }

    // The number's text as it was written: up to the separator after it, less any blanks.
    std::string_view NumberText() const {
        const char* start = Start();
        if (token + 1 >= parsed->tokenCount) Fail(ReadErrorKind::NotJson);
        const char* end = parsed->text + parsed->tokens[token + 1];
        while (end > start && IsBlank(end[-1])) --end;
        return std::string_view(start, end - start);
    }
};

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
// at the key, whatever follows it: the parser's string buffer is padded past its last string, so
// the load stays inside it.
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
[[gnu::noinline]] const FieldBinding* FindField(std::initializer_list<FieldBinding> fields,
                                                std::string_view key, std::uint64_t keyStart) {
    for (const FieldBinding& field : fields) {
        if (SameKey(field, key, keyStart)) return &field;
    }
    for (const FieldBinding& field : fields) {
        if (SameKeyIgnoringCase(field.key, key)) return &field;
    }
    return nullptr;
}

// Holds a value as it came.
void Capture(Document& document, JsonValue& out) {
    const char type = document.Type();
    switch (type) {
        case kNull:
            out = JsonValue{};
            break;
        case kString:
            out = JsonValue{JsonKind::String, std::string(document.String())};
            break;
        case kTrue:
        case kFalse:
            out = JsonValue{JsonKind::Bool, type == kTrue ? "true" : "false"};
            break;
        case kInt:
        case kUnsigned:
        case kDouble:
            out = JsonValue{JsonKind::Number, std::string(document.NumberText())};
            break;
        case kObject:
            out = JsonValue{JsonKind::Object, std::string(document.Skip())};
            return;
        case kArray:
            out = JsonValue{JsonKind::Array, std::string(document.Skip())};
            return;
        default:
            Fail(ReadErrorKind::NotJson);
    }
    document.StepScalar(type);
}

// Null leaves the target as it is; any other value is of the wrong type.
void TakeNullOrFail(Document& document) {
    if (document.Type() != kNull) Fail(ReadErrorKind::WrongType);
    document.StepScalar(kNull);
}

[[gnu::always_inline]] inline void ReadInt(Document& document, int& out) {
    switch (document.Type()) {
        case kInt: {
            const std::int64_t number = document.Int();
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                Fail(ReadErrorKind::OutOfRange);
            }
            out = static_cast<int>(number);
            return document.StepScalar(kInt);
        }
        case kUnsigned:
            Fail(ReadErrorKind::OutOfRange);
        case kDouble: {
            // A fraction, or a whole number beyond 64 bits.
            const bool whole = document.NumberText().find_first_of(".eE") == std::string_view::npos;
            Fail(whole ? ReadErrorKind::OutOfRange : ReadErrorKind::WrongType);
        }
        default:
            return TakeNullOrFail(document);
    }
}

[[gnu::always_inline]] inline void ReadBool(Document& document, bool& out) {
    const char type = document.Type();
    if (type != kTrue && type != kFalse) return TakeNullOrFail(document);
    out = type == kTrue;
    document.StepScalar(type);
}

// The longest text that a std::string holds without a block of its own.
constexpr std::size_t kShortText = 15;

// Most strings are short: they are copied as one block of kShortText bytes, which costs no call,
// and cut to their size. The parser's string buffer is padded past its last string, so the copy
// stays inside it.
[[gnu::always_inline]] inline void AssignParsedString(std::string& out, std::string_view text) {
    if (text.size() > kShortText) {
        out.assign(text);
        return;
    }
    out.assign(text.data(), kShortText);
    out.resize(text.size());
}

[[gnu::always_inline]] inline void ReadString(Document& document, std::string& out) {
    if (document.Type() != kString) return TakeNullOrFail(document);
    AssignParsedString(out, document.String());
    document.StepScalar(kString);
}

// Out of line: inside a record's reader the compiler builds the 128-bit amount on the stack and
// stalls on reading it back.
[[gnu::noinline]] void ParseAmount(std::string_view text, Decimal& out) {
    if (!Decimal::TryParse(text, out)) Fail(ReadErrorKind::OutOfRange);
}

[[gnu::always_inline]] inline void ReadDecimal(Document& document, Decimal& out) {
    const char type = document.Type();
    if (!IsNumber(type)) return TakeNullOrFail(document);
    ParseAmount(document.NumberText(), out);
    document.StepScalar(type);
}

}  // namespace

struct ReaderAccess {
    static ValueReader Value(Document& document) { return ValueReader(&document); }
    static ObjectReader Object(Document& document) { return ObjectReader(&document); }
};

namespace {

Document& AsDocument(void* document) {
    return *static_cast<Document*>(document);
}

// Runs `read` on the value at hand and moves past all of it, also when `read` left some of it.
[[gnu::always_inline]] inline void ReadValue(Document& document, void (*read)(ValueReader&, void*),
                                             void* target) {
    const std::uint64_t* startEntry = document.entry;
    const std::uint32_t startToken = document.token;
    const std::uint64_t* after = document.After();
    ValueReader reader = ReaderAccess::Value(document);
    read(reader, target);
    document.FinishValue(startEntry, startToken, after);
}

// Reads the object at hand with `read`, which is given its members; null leaves the target.
[[gnu::always_inline]] inline void ReadObjectAt(Document& document,
                                                void (*read)(ObjectReader&, void*), void* target) {
    if (document.Type() != kObject) return TakeNullOrFail(document);
    const std::uint64_t* startEntry = document.entry;
    const std::uint32_t startToken = document.token;
    const std::uint64_t* after = document.After();
    document.StepBracket();
    ObjectReader reader = ReaderAccess::Object(document);
    read(reader, target);
    if (document.entry + 1 == after) {
        document.StepBracket();
    } else {
        document.FinishValue(startEntry, startToken, after);
    }
}

// Reads a field's value, the commonest types without a call through the binding. `local` is
// the object reader's copy of `shared`; a value read through a call works on `shared`, which is
// brought up to date before it.
[[gnu::always_inline]] inline void ReadField(Document& local, Document& shared,
                                             const FieldBinding& binding) {
    switch (binding.kind) {
        case FieldKind::Int:
            return ReadInt(local, *static_cast<int*>(binding.target));
        case FieldKind::Bool:
            return ReadBool(local, *static_cast<bool*>(binding.target));
        case FieldKind::String:
            return ReadString(local, *static_cast<std::string*>(binding.target));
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
        ReadValue(shared, binding.read, binding.target);
    }
    local.MoveTo(shared);
}

// A key that no field takes: held in `others` as it came, or skipped when there is none.
[[gnu::noinline]] void TakeUnknownKey(Document& document, std::string_view key, JsonTable* others) {
    if (!others) {
        document.Skip();
        return;
    }
    JsonValue held;
    Capture(document, held);
    others->Add(std::string(key), std::move(held));
}

// Reads the array at hand into `out` with `read`, which takes one element from the document; null
// leaves `out` empty.
template <class T, class ReadElement>
[[gnu::always_inline]] inline void ReadList(Document& shared, std::vector<T>& out,
                                            ReadElement read) {
    out.clear();
    if (shared.Type() != kArray) return TakeNullOrFail(shared);
    Document document = shared;
    document.StepBracket();
    for (std::size_t index = 0; document.Type() != kArrayEnd; ++index) {
        if (index > 0) document.StepComma();
        if (out.capacity() == 0) out.reserve(4);  // lists are short: skip the first regrowths
        try {
            read(document, out.emplace_back());
        } catch (ReadFailure& failure) {
            PrefixIndex(failure, index);
            throw;
        }
    }
    document.StepBracket();
    shared.MoveTo(document);
}

}  // namespace

// ---- ValueReader ----------------------------------------------------------------------------

void ValueReader::Read(int& out) {
    ReadInt(AsDocument(document_), out);
}

void ValueReader::Read(float& out) {
    Document& document = AsDocument(document_);
    const char type = document.Type();
    if (!IsNumber(type)) return TakeNullOrFail(document);
    const std::string_view text = document.NumberText();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || !std::isfinite(number) ||
        std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail(ReadErrorKind::OutOfRange);
    }
    out = static_cast<float>(number);
    document.StepScalar(type);
}

void ValueReader::Read(bool& out) {
    ReadBool(AsDocument(document_), out);
}

void ValueReader::Read(std::string& out) {
    ReadString(AsDocument(document_), out);
}

void ValueReader::Read(Decimal& out) {
    ReadDecimal(AsDocument(document_), out);
}

void ValueReader::Read(std::vector<std::string>& out) {
    ReadList(AsDocument(document_), out,
             [](Document& document, std::string& element) { ReadString(document, element); });
}

void ValueReader::Read(std::vector<int>& out) {
    ReadList(AsDocument(document_), out,
             [](Document& document, int& element) { ReadInt(document, element); });
}

void ValueReader::ReadAsText(std::string& out) {
    Document& document = AsDocument(document_);
    const char type = document.Type();
    if (!IsNumber(type)) return ReadString(document, out);
    out.assign(document.NumberText());
    document.StepScalar(type);
}

void ValueReader::ReadIntOrText(int& out) {
    Document& document = AsDocument(document_);
    if (document.Type() != kString) return ReadInt(document, out);
    std::optional<int> number = IntFromText(document.String());
    if (!number) Fail(ReadErrorKind::WrongType);
    out = *number;
    document.StepScalar(kString);
}

void ValueReader::Read(JsonValue& out) {
    Capture(AsDocument(document_), out);
}

void ValueReader::Read(JsonTable& out) {
    Document& document = AsDocument(document_);
    if (document.Type() != kObject) return TakeNullOrFail(document);
    document.StepBracket();
    out = JsonTable{};
    for (bool first = true; document.Type() != kObjectEnd; first = false) {
        if (!first) document.StepComma();
        std::string key(document.String());
        document.StepKey();
        JsonValue held;
        Capture(document, held);
        out.Add(std::move(key), std::move(held));
    }
    document.StepBracket();
}

JsonSpan ValueReader::Place() const {
    return AsDocument(document_).Place();
}

bool ValueReader::ReadObjectKeepingPlace(void (*read)(ObjectReader&, void*), void* target,
                                         JsonSpan& place, std::optional<ReadError>& error) {
    Document& document = AsDocument(document_);
    error.reset();
    if (document.Type() != kObject) {
        place = document.Place();
        return false;
    }
    const std::uint64_t* startEntry = document.entry;
    const std::uint32_t startToken = document.token;
    const std::uint64_t* after = document.After();
    const char* start = document.Start();
    try {
        ReadObjectAt(document, read, target);
    } catch (ReadFailure& failure) {
        error = ReadError{failure.kind, std::move(failure.path)};
        document.FinishValue(startEntry, startToken, after);
    }
    const char* end = document.parsed->text + document.parsed->tokens[document.token - 1] + 1;
    place = document.SpanOf(JsonKind::Object, start, end);
    return true;
}

bool ValueReader::ConsumeIfNull() {
    Document& document = AsDocument(document_);
    if (document.Type() != kNull) return false;
    document.StepScalar(kNull);
    return true;
}

void ValueReader::ReadObject(void (*read)(ObjectReader&, void*), void* target) {
    ReadObjectAt(AsDocument(document_), read, target);
}

void ValueReader::ReadArray(void (*read)(ValueReader&, void*), void* target) {
    Document& document = AsDocument(document_);
    if (document.Type() != kArray) return TakeNullOrFail(document);
    document.StepBracket();
    // Every element's reader takes all of its value, so the list needs no ReadValue.
    ValueReader element = ReaderAccess::Value(document);
    for (std::size_t index = 0; document.Type() != kArrayEnd; ++index) {
        if (index > 0) document.StepComma();
        try {
            read(element, target);
        } catch (ReadFailure& failure) {
            PrefixIndex(failure, index);
            throw;
        }
    }
    document.StepBracket();
}

void ValueReader::ReadRecords(void* (*add)(void*), void (*read)(ObjectReader&, void*), void* list) {
    Document& document = AsDocument(document_);
    if (document.Type() != kArray) return TakeNullOrFail(document);
    document.StepBracket();
    for (std::size_t index = 0; document.Type() != kArrayEnd; ++index) {
        if (index > 0) document.StepComma();
        try {
            ReadObjectAt(document, read, add(list));
        } catch (ReadFailure& failure) {
            PrefixIndex(failure, index);
            throw;
        }
    }
    document.StepBracket();
}

// ---- ObjectReader ---------------------------------------------------------------------------

void ObjectReader::ReadFields(std::initializer_list<FieldBinding> fields, JsonTable* others) {
    // The position is read and moved in a copy, which the compiler keeps in registers.
    Document& shared = AsDocument(document_);
    Document document = shared;
    // Keys usually come exactly as the fields are spelled and in their order, so the field after
    // the last match is tried first.
    const FieldBinding* expected = fields.begin();
    for (bool first = true; document.Type() != kObjectEnd; first = false) {
        if (!first) document.StepComma();
        const std::string_view key = document.String();
        document.StepKey();
        const std::uint64_t keyStart = LoadWord<std::uint64_t>(key.data());
        const FieldBinding* binding = expected != fields.end() && SameKey(*expected, key, keyStart)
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
    }
    shared.MoveTo(document);
}

// ---- documents ------------------------------------------------------------------------------

namespace detail {

std::optional<ReadError> ReadDocument(std::string_view text, void (*read)(ValueReader&, void*),
                                      void* target) {
    DocumentParser parser;
    ParsedDocument parsed;
    if (const std::optional<ReadErrorKind> refused = parser.Parse(text, parsed)) {
        if (*refused == ReadErrorKind::NotJson || *refused == ReadErrorKind::TooDeep)
            return LocateFault(text, *refused);
        return ReadError{*refused, {}};
    }
    Document document;
    document.parsed = &parsed;
    document.strings = parsed.strings;
    document.entry = parsed.tape + 1;  // entry 0 is the root's
    const char type = document.Type();
    if (type == kNull) return ReadError{ReadErrorKind::Empty, {}};
    if (type != kObject && type != kArray) return ReadError{ReadErrorKind::WrongType, {}};
    try {
        ReadValue(document, read, target);
    } catch (ReadFailure& failure) {
        return ReadError{failure.kind, std::move(failure.path)};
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
