/*
 * Maps server texts to seat states by exact, case-sensitive comparison, with statuses and commands
 * in separate functions, so "fold" is unknown as a status. An unknown text gives nullopt, which
 * callers must handle.
 */
#include "table/PlayerStatus.h"

namespace PlayerStatus {

std::optional<PlayerState> FromStatus(std::string_view status) {
    if (status == "player") return PlayerState::Play;
    if (status == "sitin") return PlayerState::SitIn;
    if (status == "sitout_next_round") return PlayerState::SitOutNextRound;
    if (status == "sitout_now") return PlayerState::SitOut;
    if (status == "no_money") return PlayerState::NoMoney;
    return std::nullopt;
}

std::optional<PlayerState> FromCommand(std::string_view command) {
    if (command == "fold") return PlayerState::Fold;
    if (command == "all_in") return PlayerState::AllIn;
    return std::nullopt;
}

}  // namespace PlayerStatus
