#include "data/json/JsonFaultPlace.h"

#include <simdjson.h>

#include <string>

#include "data/json/JsonLimits.h"
#include "data/json/JsonNumberText.h"

namespace core::json::detail {

namespace od = simdjson::ondemand;

namespace {

// Walks the document value by value with simdjson's on-demand parser, which checks what it is
// asked to read as it goes; thrown at the first value that does not read.
struct Fault {
    ReadErrorKind kind;
    std::string path;
};

[[noreturn]] void Fail(ReadErrorKind kind) {
    throw Fault{kind, {}};
}

void Prefix(Fault& fault, std::string step) {
    if (!fault.path.empty() && fault.path.front() != '[') step += '.';
    fault.path = step + fault.path;
}

void Walk(od::value& value, int depth) {
    od::json_type type;
    if (value.type().get(type)) Fail(ReadErrorKind::NotJson);
    switch (type) {
        case od::json_type::object: {
            if (depth >= kMaxDepth) Fail(ReadErrorKind::TooDeep);
            od::object object;
            if (value.get_object().get(object)) Fail(ReadErrorKind::NotJson);
            for (auto entry : object) {
                od::field field;
                if (std::move(entry).get(field)) Fail(ReadErrorKind::NotJson);
                std::string_view key;
                if (field.unescaped_key().get(key)) Fail(ReadErrorKind::NotJson);
                try {
                    Walk(field.value(), depth + 1);
                } catch (Fault& fault) {
                    Prefix(fault, std::string(key));
                    throw;
                }
            }
            return;
        }
        case od::json_type::array: {
            if (depth >= kMaxDepth) Fail(ReadErrorKind::TooDeep);
            od::array array;
            if (value.get_array().get(array)) Fail(ReadErrorKind::NotJson);
            std::size_t index = 0;
            for (auto entry : array) {
                od::value element;
                if (std::move(entry).get(element)) Fail(ReadErrorKind::NotJson);
                try {
                    Walk(element, depth + 1);
                } catch (Fault& fault) {
                    Prefix(fault, "[" + std::to_string(index) + "]");
                    throw;
                }
                ++index;
            }
            return;
        }
        case od::json_type::string: {
            std::string_view text;
            if (value.get_string().get(text)) Fail(ReadErrorKind::NotJson);
            return;
        }
        case od::json_type::number: {
            std::string_view text = value.raw_json_token();
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t' ||
                                     text.back() == '\n' || text.back() == '\r')) {
                text.remove_suffix(1);
            }
            if (!IsJsonNumber(text)) Fail(ReadErrorKind::NotJson);
            return;
        }
        case od::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag)) Fail(ReadErrorKind::NotJson);
            return;
        }
        case od::json_type::null: {
            bool isNull = false;
            if (value.is_null().get(isNull) || !isNull) Fail(ReadErrorKind::NotJson);
            return;
        }
    }
}

}  // namespace

ReadError LocateFault(std::string_view text, ReadErrorKind kind) {
    const simdjson::padded_string padded(text);
    od::parser parser;
    od::document document;
    if (parser.iterate(padded).get(document)) return ReadError{kind, {}};
    od::json_type type;
    if (document.type().get(type)) return ReadError{kind, {}};
    if (type != od::json_type::object && type != od::json_type::array) return ReadError{kind, {}};
    od::value root;
    if (document.get_value().get(root)) return ReadError{kind, {}};
    try {
        Walk(root, 0);
    } catch (Fault& fault) {
        if (fault.kind == ReadErrorKind::TooDeep) {
            // The value that holds the nesting, not the chain of brackets down to the limit.
            while (!fault.path.empty() && fault.path.back() == ']') {
                fault.path.erase(fault.path.rfind('['));
            }
        }
        return ReadError{fault.kind, std::move(fault.path)};
    }
    return ReadError{kind, {}};
}

}  // namespace core::json::detail
