#pragma once

#include <string>
#include <string_view>

namespace devserver {

// The game token the fake game-server login handed out last; the realtime channel opens only
// with it. A new login replaces it.
class GameSessions {
  public:
    std::string IssueToken();
    bool IsCurrent(std::string_view token) const;

  private:
    std::string current_;
};

}  // namespace devserver
