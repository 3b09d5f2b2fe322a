#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/records/Buddies.h"
#include "data/records/Leaderboards.h"
#include "net/PageType.h"
#include "ui/WindowType.h"

// The replies that both leaderboards read: the boards, the buddy list and the free-chips
// allowance toward a player.

// The entries of a board answer of that kind (friends, country, world, club), the first
// kMaxLeaderboardEntries of a longer one; nothing, with the reason in `why`, when the answer does
// not read, is no success or is of another kind.
std::optional<std::vector<LeaderboardEntry>> ReadLeaderboard(PageType type, const std::string& reply,
                                                             std::string& why);

// The most buddies a list shows: the first of a longer one are kept.
inline constexpr std::size_t kMaxLeaderboardBuddies = 1000;

// The buddies of a buddy-list answer, as ReadLeaderboard.
std::optional<std::vector<Buddies::Buddy>> ReadLeaderboardBuddies(const std::string& reply,
                                                                  std::string& why);

// What a chips-limit answer opens: "Daily Limit Reached!" for an amount of 0, "You don't have
// enough chips!" above the player's balance (both ViewMessage), else SendChips with the
// receiver's id, his shown name, the amount, the limit and what is left of it.
struct ChipsLimitPopup {
    WindowType window = WindowType::ViewMessage;
    std::vector<std::string> texts;
};
// Nothing for an answer that does not read or is no success, or whose limit or count is no
// whole number.
std::optional<ChipsLimitPopup> ReadChipsLimitPopup(const std::string& reply,
                                                   const std::string& userId,
                                                   const std::string& shownName,
                                                   const Decimal& balance);

// The leaderboards' names of the boards, for the log ("friends"...).
const char* LeaderboardName(PageType type);
