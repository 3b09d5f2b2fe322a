/*
 * Turns a read error into one short line of text for logs, joining a fixed phrase for its kind
 * with the path.
 */
#include "data/json/ReadResult.h"

namespace core::json {

namespace {

const char* KindText(ReadErrorKind kind) {
    switch (kind) {
        case ReadErrorKind::Empty:
            return "no record";
        case ReadErrorKind::NotJson:
            return "not JSON";
        case ReadErrorKind::TooLarge:
            return "document too large";
        case ReadErrorKind::TooDeep:
            return "nested too deep";
        case ReadErrorKind::TooMany:
            return "too many list elements";
        case ReadErrorKind::WrongType:
            return "wrong type";
        case ReadErrorKind::OutOfRange:
            return "number out of range";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new kind lacks its phrase.
    return "unknown error";
}

}  // namespace

std::string ReadError::Describe() const {
    std::string text = KindText(kind);
    // An error at the top has no path, so its phrase stands alone.
    if (!path.empty()) text += " at " + path;
    return text;
}

}  // namespace core::json
