#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Accounts.h"
#include "tools/devserver/Exchange.h"

namespace devserver {

// The own player's records of the account server follow his account: the balance, level and
// experience (and id and name) of the signed-in account stand in the fixture's record, whose
// other values stay as the fixture has them.
//   /api/v1/users/<id>/info             the "info" record
//   /api/v1/users/details?list=player   the "player" record
// Control hook (loopback only):
//   /__control/accounts/balance?balance=15000.50[&user=<game id>]  sets the account's chips
namespace accountdetails {

// The record of the answer to this path that follows the account ("info", "player"); nothing
// for another path.
std::optional<std::string> RecordOf(std::string_view path, const Fields& fields);

// The fixture's answer with the account's values in its record; an answer without that record
// as an object is returned as it is.
std::string WithAccount(std::string body, const std::string& record, const Account& account,
                        const std::string& name);

// "15000.50", "25000", "0.5": the chips in cents; nothing for anything else (signs, more than two
// decimals, more than 12 whole digits).
std::optional<std::int64_t> ParseCents(std::string_view text);

}  // namespace accountdetails
}  // namespace devserver
