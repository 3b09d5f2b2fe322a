#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/FieldSet.h"
#include "net/Request.h"

// How a declared request becomes what goes on the wire, apart from where it is sent from: its
// fields with the operation's values and the tokens in force, and its filled-in path.
namespace requests {

// The tokens that the token fields read.
struct Tokens {
    std::string account;
    std::string game;
};

// The declared fields in their order, each with its value. None, and `error` says why, when the
// operation's values do not match the declaration (too few, too many, a list for a text or a text
// for a list).
std::optional<FieldSet> FormFields(const Request& request, const std::vector<FieldValue>& values,
                                   const Tokens& tokens, std::string& error);

// The declared path with "{game}" and "{ID}" filled in ("{ID}" escaped as one path segment). None,
// and `error` says why, for a path with "{game}" and a game kind other than "poker" and "sitngo".
std::optional<std::string> FilledPath(const Request& request, const PathValues& path,
                                      std::string& error);

}  // namespace requests
