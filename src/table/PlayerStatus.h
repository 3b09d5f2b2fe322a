#pragma once

#include <optional>
#include <string_view>

#include "core/EventTypes.h"

// The seat states the server's texts stand for: a player's status ("player", "sitin",
// "sitout_next_round", "sitout_now", "no_money") and his last command ("fold", "all_in").
// Any other text stands for none.
namespace PlayerStatus {

std::optional<PlayerState> FromStatus(std::string_view status);
std::optional<PlayerState> FromCommand(std::string_view command);

}  // namespace PlayerStatus
