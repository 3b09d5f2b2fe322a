#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/Decimal.h"
#include "data/HeapOptional.h"
#include "data/json/JsonLimits.h"
#include "data/json/JsonValue.h"
#include "data/json/ReadResult.h"

// Reading JSON into plain records. A record type gets a reader found by argument-dependent
// lookup that names its fields, and nothing else:
//
//   void ReadJson(core::json::ObjectReader& in, RoomUser& out) {
//       using core::json::Field;
//       in.Fields({Field("id", out.id), Field("userName", out.userName), ...});
//   }
//
// Keys match field names regardless of letter case; keys without a field are skipped; a field
// without a key, or whose value is null, keeps its default. The field's type decides what it
// takes: int (a whole JSON number within 32 bits), float, bool, std::string (a JSON string),
// Decimal (a JSON number, exactly as written: 12.50 keeps its scale), JsonValue (any value, held
// as it came), JsonTable (an object as a key-value table), a nested record (an object),
// std::optional of any of these (absent until its key brings a value other than null),
// HeapOptional of a nested record (the same, kept on the heap) and std::vector of any of these
// (a JSON array). Keys that servers send either as a number or as
// its text are bound with AsText (a text field) or IntOrText (an integer field) instead of Field.
// Every text is cut to kMaxTextLetters characters, or to a shorter limit that Text binds.
// Anything else is an error that fails the whole read: a caller gets either the complete record or
// a ReadError, never a half-filled record.
//
// Every document is limited to kMaxDocumentBytes, kMaxDepth levels of nesting and kMaxListElements
// elements in all its lists together (TooMany, with the path to the first element past it), and is
// checked
// in full as it is read, every skipped key and held value too: a document that is not JSON
// throughout reads as NotJson, with the path to the broken value where there is one, whatever
// else a record would have refused in it.
namespace core::json {

class ObjectReader;
class ValueReader;
struct ReaderAccess;

template <class T>
concept JsonRecord = requires(ObjectReader& reader, T& record) {
    ReadJson(reader, record);
};

// The field types that the reader takes without a call through FieldBinding::read: a Record
// (a nested record, or an optional one) is read by `readRecord` straight from its object.
enum class FieldKind : std::uint8_t { Other, Int, Bool, String, Decimal, Record };

// One field of a record bound to its key, for ObjectReader::Fields.
struct FieldBinding {
    FieldBinding(std::string_view key, void* target, void (*read)(ValueReader&, void*),
                 FieldKind kind = FieldKind::Other,
                 void (*readRecord)(ObjectReader&, void*) = nullptr)
        : key(key),
          keyStart(StartOf(key)),
          keyMask(MaskOf(key.size())),
          target(target),
          read(read),
          kind(kind),
          readRecord(readRecord) {}

    // The first eight bytes of a key (fewer, followed by zeros, when it is shorter), against
    // which keys are matched first. For a key written in the code this is worked out as it is
    // compiled.
    static constexpr std::uint64_t StartOf(std::string_view key) {
        // Byte by byte rather than by memcpy, so that the compiler folds it for a literal.
        std::uint64_t start = 0;
        for (std::size_t i = 0; i < key.size() && i < sizeof start; ++i) {
            const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(key[i]));
            start |= byte << (std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i);
        }
        return start;
    }

    // The bytes of a word that a key of `size` bytes fills: a key read from a document is
    // matched by its first eight bytes under the field's mask, whatever follows it.
    static constexpr std::uint64_t MaskOf(std::size_t size) {
        if (size >= sizeof(std::uint64_t)) return ~std::uint64_t{0};
        const std::uint64_t low = (std::uint64_t{1} << (8 * size)) - 1;
        return std::endian::native == std::endian::little ? low
                                                          : ~(~std::uint64_t{0} >> (8 * size));
    }

    std::string_view key;
    std::uint64_t keyStart;
    std::uint64_t keyMask;
    void* target;
    void (*read)(ValueReader& value, void* target);
    FieldKind kind;
    // The longest text, in characters, that the field's texts take; longer ones are cut there.
    // (Beside `kind`, where the binding has room for it.)
    std::uint32_t textLetters = kMaxTextLetters;
    void (*readRecord)(ObjectReader& in, void* target);
};

namespace detail {
template <class T>
void ReadRecordInto(ObjectReader& in, void* target) {
    ReadJson(in, *static_cast<T*>(target));
}

// `Holder` is a std::optional or a HeapOptional of the record.
template <class Holder>
void ReadOptionalRecordInto(ObjectReader& in, void* target) {
    auto& record = *static_cast<Holder*>(target);
    // Not emplace(): clang takes a nested record with member initialisers for one without a
    // default constructor there.
    record = typename Holder::value_type{};
    ReadJson(in, *record);
}

template <class T>
struct IsOptionalRecord : std::false_type {};
template <JsonRecord T>
struct IsOptionalRecord<std::optional<T>> : std::true_type {};
template <JsonRecord T>
struct IsOptionalRecord<HeapOptional<T>> : std::true_type {};
}  // namespace detail

// The JSON value at the reader's position.
class ValueReader {
  public:
    void Read(int& out);
    void Read(float& out);
    void Read(bool& out);
    void Read(std::string& out);
    void Read(Decimal& out);
    void Read(JsonValue& out);
    void Read(JsonTable& out);
    // For keys that servers send as a number or as its text: a string as it stands or a number's
    // decimal text.
    void ReadAsText(std::string& out);
    // A whole 32-bit number, or a string holding one in decimal ("13").
    void ReadIntOrText(int& out);

    template <JsonRecord T>
    void Read(T& out) {
        ReadObject(&detail::ReadRecordInto<T>, &out);
    }

    template <JsonRecord T>
    void Read(std::optional<T>& out) {
        ReadObject(&detail::ReadOptionalRecordInto<std::optional<T>>, &out);
    }

    template <JsonRecord T>
    void Read(HeapOptional<T>& out) {
        ReadObject(&detail::ReadOptionalRecordInto<HeapOptional<T>>, &out);
    }

    template <class T>
    requires(!JsonRecord<T>) void Read(std::optional<T>& out) {
        if (!ConsumeIfNull()) Read(out.emplace());
    }

    // Lists of texts and of whole numbers, the commonest, are read without a call per element.
    void Read(std::vector<std::string>& out);
    void Read(std::vector<int>& out);

    template <JsonRecord T>
    void Read(std::vector<T>& out) {
        out.clear();
        ReadRecords(
            [](void* target) -> void* {
                auto& list = *static_cast<std::vector<T>*>(target);
                if (list.capacity() == 0)
                    list.reserve(4);  // lists are short: skip the first regrowths
                return &list.emplace_back();
            },
            &detail::ReadRecordInto<T>, &out);
    }

    template <class T>
    void Read(std::vector<T>& out) {
        out.clear();
        ReadArray(
            [](ValueReader& element, void* target) {
                auto& list = *static_cast<std::vector<T>*>(target);
                if (list.capacity() == 0)
                    list.reserve(4);  // lists are short: skip the first regrowths
                element.Read(list.emplace_back());
            },
            &out);
    }

    // Where the value at hand lies in the document's text (see JsonSpan); it stays unread.
    JsonSpan Place() const;

    // Reads an object straight into `out`, setting `place` to where it lies in the document's
    // text, and returns true. Any other value is left unread, its place set all the same, and
    // false returned: read it another way, or leave it to be skipped. A record that refuses the
    // object (a value of the wrong type, a number out of range) sets `error` instead of failing
    // the whole document, and leaves `out` as a new record: what was read of it before the
    // failure is dropped.
    template <JsonRecord T>
    bool ReadObjectKeepingPlace(T& out, JsonSpan& place, std::optional<ReadError>& error) {
        const bool object = ReadObjectKeepingPlace(&detail::ReadRecordInto<T>, &out, place, error);
        if (error) out = T{};
        return object;
    }

  private:
    friend struct ReaderAccess;
    explicit ValueReader(void* document) : document_(document) {}

    bool ReadObjectKeepingPlace(void (*read)(ObjectReader&, void*), void* target, JsonSpan& place,
                                std::optional<ReadError>& error);
    bool ConsumeIfNull();
    // Both do nothing for null.
    void ReadObject(void (*read)(ObjectReader&, void*), void* target);
    void ReadArray(void (*read)(ValueReader&, void*), void* target);
    // An array of objects, each read by `read` into the element that `add` appends to `list`.
    void ReadRecords(void* (*add)(void*), void (*read)(ObjectReader&, void*), void* list);

    void* document_;  // the document being read, at this value
};

template <class T>
FieldBinding Field(std::string_view key, T& target) {
    FieldBinding binding(key, &target,
                         [](ValueReader& value, void* out) { value.Read(*static_cast<T*>(out)); });
    if constexpr (std::is_same_v<T, int>) binding.kind = FieldKind::Int;
    if constexpr (std::is_same_v<T, bool>) binding.kind = FieldKind::Bool;
    if constexpr (std::is_same_v<T, std::string>) binding.kind = FieldKind::String;
    if constexpr (std::is_same_v<T, Decimal>) binding.kind = FieldKind::Decimal;
    if constexpr (JsonRecord<T>) {
        binding.kind = FieldKind::Record;
        binding.readRecord = &detail::ReadRecordInto<T>;
    }
    if constexpr (detail::IsOptionalRecord<T>::value) {
        binding.kind = FieldKind::Record;
        binding.readRecord = &detail::ReadOptionalRecordInto<T>;
    }
    return binding;
}

// A text field, or an optional text or a list of texts, whose texts are cut to `letters`
// characters (never inside a character); Field cuts them to kMaxTextLetters.
template <class T>
requires(std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>> ||
         std::is_same_v<T, std::vector<std::string>>) FieldBinding
    Text(std::string_view key, T& target, std::uint32_t letters) {
    FieldBinding binding = Field(key, target);
    binding.textLetters = letters;
    return binding;
}

// A text field that also takes a number, as its decimal text.
inline FieldBinding AsText(std::string_view key, std::string& target) {
    return {key, &target, [](ValueReader& value, void* out) {
                value.ReadAsText(*static_cast<std::string*>(out));
            }};
}

// An integer field that also takes a string holding the integer.
inline FieldBinding IntOrText(std::string_view key, int& target) {
    return {key, &target,
            [](ValueReader& value, void* out) { value.ReadIntOrText(*static_cast<int*>(out)); }};
}

// The JSON object at the reader's position.
class ObjectReader {
  public:
    // Reads the whole object into the given fields; call once.
    void Fields(std::initializer_list<FieldBinding> fields) { ReadFields(fields, nullptr); }
    // The same, holding every key that no field takes in `others`, as it came.
    void Fields(std::initializer_list<FieldBinding> fields, JsonTable& others) {
        others = JsonTable{};
        ReadFields(fields, &others);
    }

  private:
    friend struct ReaderAccess;
    explicit ObjectReader(void* document) : document_(document) {}
    void ReadFields(std::initializer_list<FieldBinding> fields, JsonTable* others);

    void* document_;  // the document being read, inside this object
};

namespace detail {
// Reads one document of at most kMaxDocumentBytes: `read` fills `target` from its root value.
// Returns the error, or nothing on success.
std::optional<ReadError> ReadDocument(std::string_view text, void (*read)(ValueReader&, void*),
                                      void* target);
std::optional<ReadError> ReadDocument(const JsonValue& value, void (*read)(ValueReader&, void*),
                                      void* target);

template <class T>
void ReadRoot(ValueReader& root, void* target) {
    root.Read(*static_cast<T*>(target));
}

// The record is read where the result holds it, so that it is never moved.
template <class T, class Source>
ReadResult<T> ReadFrom(const Source& source) {
    ReadResult<T> result{T{}};
    if (auto error = ReadDocument(source, &ReadRoot<T>, &*result)) result = *std::move(error);
    return result;
}
}  // namespace detail

// A record from a JSON object document.
template <JsonRecord T>
ReadResult<T> Read(std::string_view text) {
    return detail::ReadFrom<T>(text);
}

// A record from a held value: an object, or a string that holds the object's JSON text.
template <JsonRecord T>
ReadResult<T> Read(const JsonValue& value) {
    return detail::ReadFrom<T>(value);
}

// A list from a JSON array document (elements of any field type above).
template <class T>
ReadResult<std::vector<T>> ReadList(std::string_view text) {
    return detail::ReadFrom<std::vector<T>>(text);
}

// A list from a held value: an array, or a string that holds the array's JSON text.
template <class T>
ReadResult<std::vector<T>> ReadList(const JsonValue& value) {
    return detail::ReadFrom<std::vector<T>>(value);
}

// An object document as a table of its keys.
inline ReadResult<JsonTable> ReadTable(std::string_view text) {
    return detail::ReadFrom<JsonTable>(text);
}

}  // namespace core::json
