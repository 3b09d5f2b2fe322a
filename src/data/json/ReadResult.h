#pragma once

#include <string>
#include <utility>
#include <variant>

namespace core::json {

enum class ReadErrorKind {
    Empty,       // no text, only blanks, or null: reads as no record
    NotJson,     // not a JSON document (or trailing text after it)
    TooLarge,    // above kMaxDocumentBytes
    TooDeep,     // nested deeper than kMaxDepth
    TooMany,     // lists holding more than kMaxListElements elements together
    WrongType,   // a value of another JSON type than its field takes
    OutOfRange,  // a number that its field cannot hold (an int beyond 32 bits, an amount beyond
                 // 96 bits or 28 decimals)
};

struct ReadError {
    ReadErrorKind kind = ReadErrorKind::NotJson;
    std::string path;  // where it failed: "gameInfo.players[2].stack.value"; empty at the top

    // For a log line: "wrong type at gameInfo.players[2].stack.value".
    std::string Describe() const;
};

// The outcome of a read: the whole record, or the error and no record at all.
template <class T>
class ReadResult {
  public:
    ReadResult(T value) : state_(std::move(value)) {}          // NOLINT: implicit by design
    ReadResult(ReadError error) : state_(std::move(error)) {}  // NOLINT: implicit by design

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& operator*() & { return std::get<T>(state_); }
    const T& operator*() const& { return std::get<T>(state_); }
    T&& operator*() && { return std::get<T>(std::move(state_)); }
    T* operator->() { return &std::get<T>(state_); }
    const T* operator->() const { return &std::get<T>(state_); }

    // Only when !ok().
    const ReadError& error() const { return std::get<ReadError>(state_); }

  private:
    std::variant<T, ReadError> state_;
};

}  // namespace core::json
