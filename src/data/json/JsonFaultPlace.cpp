#include "data/json/JsonFaultPlace.h"

#include <simdjson.h>

#include <string>
#include <vector>

#include "data/json/JsonLimits.h"
#include "data/json/JsonNumberText.h"

namespace core::json::detail {

namespace od = simdjson::ondemand;

namespace {

// Walks the document value by value with simdjson's on-demand parser, which checks what it is
// asked to read as it goes; thrown at the first value that does not read.
// The steps from the root down to the value, innermost first: a key, or an index of an array.
struct Step {
    std::string name;
    bool index = false;
};

struct Fault {
    ReadErrorKind kind;
    std::vector<Step> steps;

    // "a.b[2].c": keys joined by dots, indices in brackets.
    std::string Path() const {
        std::string path;
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            if (step->index) {
                path += "[" + step->name + "]";
            } else {
                if (!path.empty()) path += '.';
                path += step->name;
            }
        }
        return path;
    }
};

[[noreturn]] void Fail(ReadErrorKind kind) {
    throw Fault{kind, {}};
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
                    fault.steps.push_back(Step{std::string(key), false});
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
                    fault.steps.push_back(Step{std::to_string(index), true});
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
            // The value that holds the nesting, not the chain of indices down to the limit (a
            // key may hold brackets of its own: only the steps that are indices go).
            std::size_t innermostKey = 0;
            while (innermostKey < fault.steps.size() && fault.steps[innermostKey].index)
                ++innermostKey;
            fault.steps.erase(fault.steps.begin(),
                              fault.steps.begin() + static_cast<std::ptrdiff_t>(innermostKey));
        }
        return ReadError{fault.kind, fault.Path()};
    }
    return ReadError{kind, {}};
}

}  // namespace core::json::detail
