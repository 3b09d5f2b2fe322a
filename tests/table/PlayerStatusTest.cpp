/*
 * Puts each text through both FromStatus and FromCommand and compares the results with the two
 * columns of the table. A word known to one lookup must give nullopt from the other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "table/PlayerStatus.h"

namespace {

TEST(PlayerStatus, StatusAndCommandTextsMapToSeatStates) {
    struct Case {
        std::string text;
        std::optional<PlayerState> status;
        std::optional<PlayerState> command;
    };
    // The last four rows must fail both ways: matching is exact and case-sensitive, so "Player" is
    // not "player" and "sitout" is not "sitout_now".
    const std::vector<Case> cases = {
        {"player", PlayerState::Play, std::nullopt},
        {"sitin", PlayerState::SitIn, std::nullopt},
        {"sitout_next_round", PlayerState::SitOutNextRound, std::nullopt},
        {"sitout_now", PlayerState::SitOut, std::nullopt},
        {"no_money", PlayerState::NoMoney, std::nullopt},
        {"fold", std::nullopt, PlayerState::Fold},
        {"all_in", std::nullopt, PlayerState::AllIn},
        {"", std::nullopt, std::nullopt},
        {"Player", std::nullopt, std::nullopt},
        {"call", std::nullopt, std::nullopt},
        {"sitout", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerStatus::FromStatus(c.text), c.status) << c.text;
        EXPECT_EQ(PlayerStatus::FromCommand(c.text), c.command) << c.text;
    }
}

}  // namespace
