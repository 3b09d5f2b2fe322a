#include "data/json/JsonReader.h"

#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "data/json/JsonLimits.h"
#include "data/json/JsonNumberText.h"

namespace core::json {

namespace od = simdjson::ondemand;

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

struct Document {
    od::document doc;
    const char* textEnd = nullptr;
    int depth = 0;
};

class DepthGuard {
  public:
    explicit DepthGuard(Document& document) : document_(document) {
        if (++document_.depth > kMaxDepth) Fail(ReadErrorKind::TooDeep);
    }
    ~DepthGuard() { --document_.depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    Document& document_;
};

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty()) {
        const char c = text.back();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        text.remove_suffix(1);
    }
    return text;
}

// The object's text from its opening brace to the matching closing one (or to `end`, for text
// that never closes it), found without the parser: for an object whose reading stopped midway.
std::string_view ObjectTextFrom(const char* start, const char* end) {
    int depth = 0;
    bool inString = false;
    for (const char* at = start; at < end; ++at) {
        const char c = *at;
        if (inString) {
            if (c == '\\' && at + 1 < end) {
                ++at;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return std::string_view(start, at + 1 - start);
        }
    }
    return std::string_view(start, end - start);
}

od::json_type TypeOf(od::value& value) {
    od::json_type type;
    if (value.type().get(type)) Fail(ReadErrorKind::NotJson);
    return type;
}

void ConsumeNull(od::value& value) {
    bool isNull = false;
    if (value.is_null().get(isNull) || !isNull) Fail(ReadErrorKind::NotJson);
}

// The number's text, checked against the JSON grammar (the parser does not check what it
// only hands out as text).
std::string_view NumberText(od::value& value) {
    std::string_view text = TrimTrailingBlanks(value.raw_json_token());
    if (!IsJsonNumber(text)) Fail(ReadErrorKind::NotJson);
    return text;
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

// True when the raw key text (just after its opening quote) is exactly `key` and ends there.
// (The raw text lies in the padded input, so reading key.size() + 1 bytes of it is in bounds.)
bool RawKeyIs(const char* raw, std::string_view key) {
    return std::memcmp(raw, key.data(), key.size()) == 0 && raw[key.size()] == '"';
}

// Keys usually come exactly as the fields are spelled and in their order, so the field after
// the last match is tried first, then every field, on the key's raw text; only a key that
// matches none (one written with escapes or in another letter case, or an unknown one) is
// unescaped and compared ignoring case.
const FieldBinding* MatchField(std::initializer_list<FieldBinding> fields, std::size_t& next,
                               od::field& field, std::string_view& key) {
    const FieldBinding* begin = fields.begin();
    const std::size_t count = fields.size();
    const char* raw = field.key().raw();
    if (next < count && RawKeyIs(raw, begin[next].key)) return &begin[next++];
    for (std::size_t i = 0; i < count; ++i) {
        if (RawKeyIs(raw, begin[i].key)) {
            next = i + 1;
            return &begin[i];
        }
    }
    // Unescaping consumes the key: the caller goes on with `key`.
    if (field.unescaped_key().get(key)) Fail(ReadErrorKind::NotJson);
    for (std::size_t i = 0; i < count; ++i) {
        if (SameKeyIgnoringCase(begin[i].key, key)) {
            next = i + 1;
            return &begin[i];
        }
    }
    return nullptr;
}

// Goes through a value that no field takes, checking its nesting depth, its structure and every
// string, number and literal in it.
void Walk(od::value& value, Document& document) {
    switch (TypeOf(value)) {
        case od::json_type::object: {
            DepthGuard guard(document);
            od::object object;
            if (value.get_object().get(object)) Fail(ReadErrorKind::NotJson);
            for (auto entry : object) {
                od::field field;
                if (std::move(entry).get(field)) Fail(ReadErrorKind::NotJson);
                std::string_view key;
                if (field.unescaped_key().get(key)) Fail(ReadErrorKind::NotJson);
                Walk(field.value(), document);
            }
            break;
        }
        case od::json_type::array: {
            DepthGuard guard(document);
            od::array array;
            if (value.get_array().get(array)) Fail(ReadErrorKind::NotJson);
            for (auto entry : array) {
                od::value element;
                if (std::move(entry).get(element)) Fail(ReadErrorKind::NotJson);
                Walk(element, document);
            }
            break;
        }
        case od::json_type::string: {
            std::string_view text;
            if (value.get_string().get(text)) Fail(ReadErrorKind::NotJson);
            break;
        }
        case od::json_type::number:
            NumberText(value);
            break;
        case od::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag)) Fail(ReadErrorKind::NotJson);
            break;
        }
        case od::json_type::null:
            ConsumeNull(value);
            break;
    }
}

// Holds a value as it came. What a held object or array holds is checked, down to its nesting
// depth, when it is read into its record: holding it costs no more than finding its end.
void Capture(od::value& value, JsonValue& out) {
    const od::json_type type = TypeOf(value);
    switch (type) {
        case od::json_type::null:
            ConsumeNull(value);
            out = JsonValue{};
            return;
        case od::json_type::string: {
            std::string_view text;
            if (value.get_string().get(text)) Fail(ReadErrorKind::NotJson);
            out = JsonValue{JsonKind::String, std::string(text)};
            return;
        }
        case od::json_type::number:
            out = JsonValue{JsonKind::Number, std::string(NumberText(value))};
            return;
        case od::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag)) Fail(ReadErrorKind::NotJson);
            out = JsonValue{JsonKind::Bool, flag ? "true" : "false"};
            return;
        }
        case od::json_type::object: {
            od::object object;
            std::string_view text;
            if (value.get_object().get(object) || object.raw_json().get(text)) {
                Fail(ReadErrorKind::NotJson);
            }
            out = JsonValue{JsonKind::Object, std::string(TrimTrailingBlanks(text))};
            return;
        }
        case od::json_type::array: {
            od::array array;
            std::string_view text;
            if (value.get_array().get(array) || array.raw_json().get(text))
                Fail(ReadErrorKind::NotJson);
            out = JsonValue{JsonKind::Array, std::string(TrimTrailingBlanks(text))};
            return;
        }
    }
}

// Parsers and their padded input buffers, reused from one document to the next; a read that
// starts while another is running gets a slot of its own.
struct ParserSlot {
    od::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    bool busy = false;

    // Copies the text into the buffer, followed by the padding the parser reads ahead into.
    const char* Load(std::string_view text) {
        const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
        if (needed > capacity) {
            buffer = std::make_unique<char[]>(needed);
            capacity = needed;
        }
        std::memcpy(buffer.get(), text.data(), text.size());
        std::memset(buffer.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return buffer.get();
    }
};

// Memory kept between documents; a slot that grew beyond it for one large reply lets go.
constexpr std::size_t kKeptBufferBytes = 256 * 1024;

class SlotLease {
  public:
    SlotLease() {
        thread_local std::vector<std::unique_ptr<ParserSlot>> slots;
        for (auto& slot : slots) {
            if (!slot->busy) {
                slot_ = slot.get();
                break;
            }
        }
        if (!slot_) slot_ = slots.emplace_back(std::make_unique<ParserSlot>()).get();
        slot_->busy = true;
    }
    ~SlotLease() {
        if (slot_->capacity > kKeptBufferBytes) {
            slot_->parser = od::parser{};
            slot_->buffer.reset();
            slot_->capacity = 0;
        }
        slot_->busy = false;
    }
    SlotLease(const SlotLease&) = delete;
    SlotLease& operator=(const SlotLease&) = delete;

    ParserSlot& operator*() const { return *slot_; }

  private:
    ParserSlot* slot_ = nullptr;
};

}  // namespace

struct ReaderAccess {
    static ValueReader Value(od::value& value, Document& document) {
        return ValueReader(&value, &document);
    }
    static ObjectReader Object(od::object& object, Document& document) {
        return ObjectReader(&object, &document);
    }
};

namespace {

// Runs `read` on the value, adding the step to the path of a failure inside it.
template <class Step>
void ReadStep(od::value& value, Document& document, void (*read)(ValueReader&, void*), void* target,
              const Step& step) {
    ValueReader reader = ReaderAccess::Value(value, document);
    try {
        read(reader, target);
    } catch (ReadFailure& failure) {
        if constexpr (std::is_same_v<Step, std::size_t>) {
            PrefixIndex(failure, step);
        } else {
            PrefixKey(failure, step);
        }
        throw;
    }
}

od::value& AsValue(void* value) {
    return *static_cast<od::value*>(value);
}
Document& AsDocument(void* context) {
    return *static_cast<Document*>(context);
}

}  // namespace

// ---- ValueReader ----------------------------------------------------------------------------

// After a getter refused the value: null leaves the target as it is, a value of the expected
// type that still failed is broken, anything else is of the wrong type.
void TakeNullOrFail(od::value& value, od::json_type expected) {
    const od::json_type type = TypeOf(value);
    if (type == od::json_type::null) return ConsumeNull(value);
    Fail(type == expected ? ReadErrorKind::NotJson : ReadErrorKind::WrongType);
}

void ValueReader::Read(int& out) {
    od::value& value = AsValue(value_);
    std::int64_t number = 0;
    switch (value.get_int64().get(number)) {
        case simdjson::SUCCESS:
            break;
        case simdjson::NUMBER_OUT_OF_RANGE:
            Fail(ReadErrorKind::OutOfRange);
        case simdjson::INCORRECT_TYPE:
            if (TypeOf(value) == od::json_type::number) {
                // A fraction, or a whole number beyond 64 bits that the parser takes for one.
                const bool whole = NumberText(value).find_first_of(".eE") == std::string_view::npos;
                Fail(whole ? ReadErrorKind::OutOfRange : ReadErrorKind::WrongType);
            }
            return TakeNullOrFail(value, od::json_type::number);
        default:
            Fail(ReadErrorKind::NotJson);
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Fail(ReadErrorKind::OutOfRange);
    }
    out = static_cast<int>(number);
}

void ValueReader::Read(float& out) {
    od::value& value = AsValue(value_);
    double number = 0;
    if (value.get_double().get(number)) return TakeNullOrFail(value, od::json_type::number);
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail(ReadErrorKind::OutOfRange);
    }
    out = static_cast<float>(number);
}

void ValueReader::Read(bool& out) {
    od::value& value = AsValue(value_);
    if (value.get_bool().get(out)) return TakeNullOrFail(value, od::json_type::boolean);
}

void ValueReader::Read(std::string& out) {
    od::value& value = AsValue(value_);
    std::string_view text;
    if (value.get_string().get(text)) return TakeNullOrFail(value, od::json_type::string);
    out.assign(text);
}

void ValueReader::Read(Decimal& out) {
    od::value& value = AsValue(value_);
    const char first = value.raw_json_token().front();
    if (first != '-' && (first < '0' || first > '9')) {
        return TakeNullOrFail(value, od::json_type::number);
    }
    std::optional<Decimal> amount = Decimal::TryParse(NumberText(value));
    if (!amount) Fail(ReadErrorKind::OutOfRange);
    out = *amount;
}

void ValueReader::ReadAsText(std::string& out) {
    od::value& value = AsValue(value_);
    if (TypeOf(value) == od::json_type::number) {
        out.assign(NumberText(value));
        return;
    }
    Read(out);
}

void ValueReader::ReadIntOrText(int& out) {
    od::value& value = AsValue(value_);
    if (TypeOf(value) != od::json_type::string) return Read(out);
    std::string_view text;
    if (value.get_string().get(text)) Fail(ReadErrorKind::NotJson);
    std::optional<int> number = IntFromText(text);
    if (!number) Fail(ReadErrorKind::WrongType);
    out = *number;
}

void ValueReader::Read(JsonValue& out) {
    Capture(AsValue(value_), out);
}

void ValueReader::Read(JsonTable& out) {
    od::value& value = AsValue(value_);
    Document& document = AsDocument(context_);
    const od::json_type type = TypeOf(value);
    if (type == od::json_type::null) return ConsumeNull(value);
    if (type != od::json_type::object) Fail(ReadErrorKind::WrongType);
    DepthGuard guard(document);
    od::object object;
    if (value.get_object().get(object)) Fail(ReadErrorKind::NotJson);
    out = JsonTable{};
    for (auto entry : object) {
        od::field field;
        if (std::move(entry).get(field)) Fail(ReadErrorKind::NotJson);
        std::string_view key;
        if (field.unescaped_key().get(key)) Fail(ReadErrorKind::NotJson);
        JsonValue held;
        try {
            Capture(field.value(), held);
        } catch (ReadFailure& failure) {
            PrefixKey(failure, key);
            throw;
        }
        out.Add(std::string(key), std::move(held));
    }
}

bool ValueReader::ReadObjectKeepingText(void (*read)(ObjectReader&, void*), void* target,
                                        JsonValue& text, std::optional<ReadError>& error) {
    od::value& value = AsValue(value_);
    Document& document = AsDocument(context_);
    const char* start = value.raw_json_token().data();
    od::object object;
    if (value.get_object().get(object)) {
        Capture(value, text);
        return false;
    }
    try {
        DepthGuard guard(document);
        ObjectReader reader = ReaderAccess::Object(object, document);
        read(reader, target);
    } catch (ReadFailure& failure) {
        if (failure.kind == ReadErrorKind::NotJson) throw;
        error = ReadError{failure.kind, std::move(failure.path)};
        text = JsonValue{JsonKind::Object, std::string(ObjectTextFrom(start, document.textEnd))};
        return true;
    }
    const char* end = nullptr;
    if (document.doc.current_location().get(end) || end < start) end = document.textEnd;
    text = JsonValue{JsonKind::Object,
                     std::string(TrimTrailingBlanks(std::string_view(start, end - start)))};
    return true;
}

bool ValueReader::ConsumeIfNull() {
    od::value& value = AsValue(value_);
    if (TypeOf(value) != od::json_type::null) return false;
    ConsumeNull(value);
    return true;
}

void ValueReader::ReadObject(void (*read)(ObjectReader&, void*), void* target) {
    od::value& value = AsValue(value_);
    Document& document = AsDocument(context_);
    od::object object;
    if (value.get_object().get(object)) return TakeNullOrFail(value, od::json_type::object);
    DepthGuard guard(document);
    ObjectReader reader = ReaderAccess::Object(object, document);
    read(reader, target);
}

void ValueReader::ReadArray(void (*read)(ValueReader&, void*), void* target) {
    od::value& value = AsValue(value_);
    Document& document = AsDocument(context_);
    od::array array;
    if (value.get_array().get(array)) return TakeNullOrFail(value, od::json_type::array);
    DepthGuard guard(document);
    std::size_t index = 0;
    for (auto entry : array) {
        od::value element;
        if (std::move(entry).get(element)) Fail(ReadErrorKind::NotJson);
        ReadStep(element, document, read, target, index);
        ++index;
    }
}

// ---- ObjectReader ---------------------------------------------------------------------------

void ObjectReader::Fields(std::initializer_list<FieldBinding> fields) {
    ReadFields(fields, nullptr);
}

void ObjectReader::Fields(std::initializer_list<FieldBinding> fields, JsonTable& others) {
    others = JsonTable{};
    ReadFields(fields, &others);
}

void ObjectReader::ReadFields(std::initializer_list<FieldBinding> fields, JsonTable* others) {
    od::object& object = *static_cast<od::object*>(object_);
    Document& document = AsDocument(context_);
    std::size_t next = 0;
    for (auto entry : object) {
        if (entry.error()) Fail(ReadErrorKind::NotJson);
        od::field& field = entry.value_unsafe();
        std::string_view key;
        if (const FieldBinding* binding = MatchField(fields, next, field, key)) {
            ReadStep(field.value(), document, binding->read, binding->target, binding->key);
            continue;
        }
        try {
            if (others) {
                JsonValue held;
                Capture(field.value(), held);
                others->Add(std::string(key), std::move(held));
            } else {
                Walk(field.value(), document);
            }
        } catch (ReadFailure& failure) {
            PrefixKey(failure, key);
            throw;
        }
    }
}

// ---- documents ------------------------------------------------------------------------------

namespace detail {

std::optional<ReadError> ReadDocument(std::string_view text, void (*read)(ValueReader&, void*),
                                      void* target) {
    if (text.size() > kMaxDocumentBytes) return ReadError{ReadErrorKind::TooLarge, {}};
    SlotLease lease;
    ParserSlot& slot = *lease;
    const char* buffer = slot.Load(text);
    Document document;
    document.textEnd = buffer + text.size();
    switch (slot.parser.iterate(buffer, text.size(), slot.capacity).get(document.doc)) {
        case simdjson::SUCCESS:
            break;
        case simdjson::EMPTY:
            return ReadError{ReadErrorKind::Empty, {}};
        default:
            return ReadError{ReadErrorKind::NotJson, {}};
    }
    try {
        od::json_type type;
        if (document.doc.type().get(type)) return ReadError{ReadErrorKind::NotJson, {}};
        if (type == od::json_type::null) {
            bool isNull = false;
            if (document.doc.is_null().get(isNull) || !isNull)
                return ReadError{ReadErrorKind::NotJson, {}};
            return ReadError{ReadErrorKind::Empty, {}};
        }
        if (type != od::json_type::object && type != od::json_type::array) {
            return ReadError{ReadErrorKind::WrongType, {}};
        }
        od::value root;
        if (document.doc.get_value().get(root)) return ReadError{ReadErrorKind::NotJson, {}};
        ValueReader reader = ReaderAccess::Value(root, document);
        read(reader, target);
        const char* rest = nullptr;
        if (!document.doc.current_location().get(rest))
            return ReadError{ReadErrorKind::NotJson, {}};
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
