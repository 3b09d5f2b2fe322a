#pragma once

#include <concepts>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Decimal.h"

// Writing the records the client sends. A record type gets a writer found by argument-dependent
// lookup that names its fields in the order they go on the wire:
//
//   void WriteJson(core::json::ObjectWriter& out, const LogData& in) {
//       out.Field("time", in.time).Field("key", in.key).Field("step", in.step);
//   }
//
// Fields keep that order; an absent optional text is written as null; an amount is written as a
// JSON number with exactly its own digits (12.50 stays 12.50).
namespace core::json {

class ObjectWriter;

namespace detail {
// Writes the record that `write` fills into compact JSON text.
std::string WriteDocument(void (*write)(ObjectWriter&, const void*), const void* record);
}  // namespace detail

template <class T>
concept JsonWritable = requires(ObjectWriter& writer, const T& record) {
    WriteJson(writer, record);
};

class ObjectWriter {
  public:
    ObjectWriter& Field(std::string_view key, const std::string& value);
    ObjectWriter& Field(std::string_view key, const char* value) {
        return Field(key, std::string(value));
    }
    ObjectWriter& Field(std::string_view key, const std::optional<std::string>& value);
    ObjectWriter& Field(std::string_view key, int value);
    ObjectWriter& Field(std::string_view key, const Decimal& value);
    ObjectWriter& Field(std::string_view key, const std::vector<std::string>& values);

    template <std::same_as<bool> Bool>
    ObjectWriter& Field(std::string_view key, Bool value) {
        return FieldBool(key, value);
    }

    template <JsonWritable T>
    ObjectWriter& Field(std::string_view key, const T& record) {
        ObjectWriter child = Child(key);
        WriteJson(child, record);
        return *this;
    }

  private:
    friend std::string detail::WriteDocument(void (*)(ObjectWriter&, const void*), const void*);
    explicit ObjectWriter(nlohmann::ordered_json& node) : node_(&node) {}

    ObjectWriter& FieldBool(std::string_view key, bool value);
    // A nested object under `key`; written before any further field of this one.
    ObjectWriter Child(std::string_view key);

    nlohmann::ordered_json* node_;
};

template <JsonWritable T>
std::string ToJson(const T& record) {
    return detail::WriteDocument(
        [](ObjectWriter& out, const void* in) { WriteJson(out, *static_cast<const T*>(in)); },
        &record);
}

}  // namespace core::json
