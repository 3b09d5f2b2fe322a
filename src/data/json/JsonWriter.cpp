/*
 * Builds a record as an ordered JSON tree, then prints that tree as compact text. Each writer
 * points at one object node of the tree, and nested records get a writer on a child node. Printing
 * is done by a walk of its own instead of one dump of the root, because amounts sit in the tree as
 * tagged bytes that must come out as bare digits.
 */
#include "data/json/JsonWriter.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace core::json {

namespace {

using nlohmann::ordered_json;

// An amount is held in the tree as a binary value of this subtype carrying its decimal text,
// and written out as that text: the tree's own numbers are binary floats.
constexpr std::uint8_t kAmountSubtype = 0xDE;

// Bytes that are not valid UTF-8 come out as the replacement character; the default handler would
// throw.
void AppendLeaf(const ordered_json& node, std::string& out) {
    out += node.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void AppendNode(const ordered_json& node, std::string& out) {
    if (node.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : node.items()) {
            if (!first) out += ',';
            first = false;
            // Keys go through the same dump as values, so they are quoted and escaped.
            AppendLeaf(ordered_json(key), out);
            out += ':';
            AppendNode(value, out);
        }
        out += '}';
    } else if (node.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& value : node) {
            if (!first) out += ',';
            first = false;
            AppendNode(value, out);
        }
        out += ']';
    } else if (node.is_binary() && node.get_binary().has_subtype() &&
               node.get_binary().subtype() == kAmountSubtype) {
        const auto& bytes = node.get_binary();
        // Copied without quotes: an amount whose text is 12.50 is written as 12.50, where dump
        // would print a binary value as an object listing its bytes.
        out.append(bytes.begin(), bytes.end());
    } else {
        AppendLeaf(node, out);
    }
}

}  // namespace

ObjectWriter& ObjectWriter::Field(std::string_view key, const std::string& value) {
    (*node_)[std::string(key)] = value;
    return *this;
}

ObjectWriter& ObjectWriter::Field(std::string_view key, const std::optional<std::string>& value) {
    if (value) return Field(key, *value);
    (*node_)[std::string(key)] = nullptr;
    return *this;
}

ObjectWriter& ObjectWriter::Field(std::string_view key, int value) {
    (*node_)[std::string(key)] = value;
    return *this;
}

ObjectWriter& ObjectWriter::Field(std::string_view key, const Decimal& value) {
    const std::string text = value.ToString();
    (*node_)[std::string(key)] =
        ordered_json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), kAmountSubtype);
    return *this;
}

ObjectWriter& ObjectWriter::Field(std::string_view key, const std::vector<std::string>& values) {
    ordered_json list = ordered_json::array();
    for (const auto& value : values) list.push_back(value);
    (*node_)[std::string(key)] = std::move(list);
    return *this;
}

ObjectWriter& ObjectWriter::FieldBool(std::string_view key, bool value) {
    (*node_)[std::string(key)] = value;
    return *this;
}

// The returned writer points into this node's storage. ordered_json keeps its members in a vector,
// so adding another key here may move them and leave the child's pointer dangling. Assigning an
// empty object also replaces whatever the key held before.
ObjectWriter ObjectWriter::Child(std::string_view key) {
    ordered_json& child = (*node_)[std::string(key)];
    child = ordered_json::object();
    return ObjectWriter(child);
}

namespace detail {

std::string WriteDocument(void (*write)(ObjectWriter&, const void*), const void* record) {
    ordered_json root = ordered_json::object();
    ObjectWriter writer(root);
    write(writer, record);
    std::string out;
    AppendNode(root, out);
    return out;
}

}  // namespace detail

}  // namespace core::json
