/*
 * Hands out the fixed token or 32 random hex digits and accepts only the latest.
 */
#include "tools/devserver/GameSessions.h"

#include <random>

namespace devserver {

std::string GameSessions::IssueToken() {
    if (!fixed_.empty()) return current_ = fixed_;
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
    current_ = token;
    return token;
}

bool GameSessions::IsCurrent(std::string_view token) const {
    // Before the first login current_ is empty, and an empty token must not match it.
    return !current_.empty() && token == current_;
}

}  // namespace devserver
