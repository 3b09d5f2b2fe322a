#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Exchange.h"

namespace devserver {

// The chips boards and the answers around them, made up on the fly:
//   /api/v1/top/friends, /api/v1/top/country, /api/v1/top/world   a board of generated players,
//                       richest first, with the own player (5001, "Guest 1001") among them where the board
//                       is set to hold him (friends and world at the start, not country)
//   /api/v1/users/invitable   friends who may be invited
//   /api/v1/gifts/get_chips_limit   the free-chips allowance toward a player
//   /api/v1/users/friend   a brag's answer: the own and the friend's rank
// and their control hooks (POST, loopback only):
//   /__control/leaderboard?board=friends|country|world|invitable&count=N&own=1|0
//                       the size of a board (0 to kMaxEntries) and whether the own player is on it
//   /__control/chipslimit?amount=A&limit=L&send=S   the next allowances (amount 0: the daily
//                       limit is reached; above the own 15000.50: more than the player has)
//   /__control/brag?mine=R&friend=F   the ranks of the next brag answers
class Leaderboards {
  public:
    static constexpr std::size_t kMaxEntries = 5000;
    static constexpr int kOwnId = 5001;  // the own player's id in the login event

    // The answer for a path these boards serve; nothing for any other path.
    std::optional<Response> Handle(std::string_view path, const Fields& fields,
                                   const std::string& base) const;
    // A control hook below /__control/ that these boards own; nothing for any other.
    std::optional<Response> Control(std::string_view path, const Fields& query);

  private:
    struct Board {
        std::size_t count;
        bool own;
    };
    Board friends_{6, true};
    Board country_{25, false};
    Board world_{100, true};
    Board invitable_{3, false};
    std::string chipsAmount_ = "500";
    int chipsLimit_ = 5;
    int chipsSend_ = 2;
    int myRank_ = 3;
    int friendRank_ = 5;

    Board* BoardNamed(std::string_view name);
};

}  // namespace devserver
