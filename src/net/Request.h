#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/http/HttpTypes.h"

class ConnectionManager;

// The declaration of one REST request: which server, which method and path, the fields in the
// order they go on the wire, and what becomes of the reply. ConnectionManager::Send runs it; the
// tables of declarations sit beside the operations that use them (SignInRequests.h and the rest).
namespace requests {

enum class Server { Account, Game };

// Where a field's value comes from.
enum class Source {
    Value,         // the next value the operation hands over
    Values,        // the next list of values the operation hands over: one entry per value, all
                   // under this name ("list[]"), none for an empty list
    Fixed,         // the text of the declaration
    AccountToken,  // the signed-in account's token ("" without one)
    GameToken,     // the game-server user's token ("" without one)
};

struct Field {
    std::string_view name;
    Source source = Source::Value;
    std::string_view fixed = {};
};

constexpr Field Value(std::string_view name) {
    return {name, Source::Value};
}
constexpr Field Values(std::string_view name) {
    return {name, Source::Values};
}
constexpr Field Fixed(std::string_view name, std::string_view text) {
    return {name, Source::Fixed, text};
}
constexpr Field AccountToken(std::string_view name = "authToken") {
    return {name, Source::AccountToken};
}
constexpr Field GameToken(std::string_view name = "authToken") {
    return {name, Source::GameToken};
}

// What becomes of the reply text ("" for a failed request).
struct ToCaller {};  // handed to the callback the operation was given
struct ToLog {};     // written to the log: "[<name>] <name> responce: <reply>"
using ReplyMethod = void (ConnectionManager::*)(const std::string& reply);  // a reply method
using ReplyFunction = void (*)(const std::string& reply);                   // a free function
using Reply = std::variant<ToCaller, ToLog, ReplyMethod, ReplyFunction>;

// Whether the request machinery logs a reply's body, or leaves that to a reply method that logs it
// once with what the reply holds of the player masked.
enum class BodyLog { Logged, ByHandler };

struct Request {
    // The operation's name, for the log lines.
    std::string_view name;
    Server server;
    engine::HttpMethod method;
    // Below the server's base address; "{game}" and "{ID}" are filled in by the call.
    std::string_view path;
    std::vector<Field> fields;
    Reply reply = ToLog{};
    BodyLog bodyLog = BodyLog::Logged;
};

// One field value handed over by an operation: a text for a Value field, a list for a Values one.
using FieldValue = std::variant<std::string, std::vector<std::string>>;

// What fills the path: the game kind of "{game}" ("poker" or "sitngo"; the player's current one
// when none is given) and the id of "{ID}".
struct PathValues {
    std::optional<std::string> game = std::nullopt;
    std::string id = {};
};

}  // namespace requests
