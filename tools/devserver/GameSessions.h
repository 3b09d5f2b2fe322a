#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace devserver {

// The game token the fake game-server login handed out last; the realtime channel opens only
// with it. A new login replaces it.
class GameSessions {
  public:
    // A fixed token is handed out by every login instead of a fresh one.
    explicit GameSessions(std::string fixedToken = {}) : fixed_(std::move(fixedToken)) {}

    std::string IssueToken();
    bool IsCurrent(std::string_view token) const;
    // The token of the last login; empty before the first.
    const std::string& Current() const { return current_; }

  private:
    std::string fixed_;
    std::string current_;
};

}  // namespace devserver
