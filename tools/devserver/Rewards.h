#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Exchange.h"

namespace devserver {

// The signed-in player's bonuses on the account server:
//   GET /api/v1/users/details          the user details of rest/api/v1/users/details.json, with
//                                      the daily bonus collected at this sign-in while one is
//                                      due (once: the next details carry none), and the time
//                                      bonus's seconds when a test has set them
//   GET /api/v1/users/details?list=bonuses   the bonus details, the time bonus's seconds as set
//   POST /api/v1/users/collect (type=time)   credits the time bonus's amount and makes the next
//                                      one due after the interval; any other type is refused
//   POST /__control/bonus/daily?due=1|0      the next user details carry a daily bonus, or not
//                                      (--daily-bonus on gives one at the start)
//   POST /__control/bonus/time?seconds=N[&interval=M]   the time bonus is due in N seconds (0:
//                                      ready), and M seconds after each collect (3600 unless set)
//   POST /__control/bonus/collects     how many time bonuses were collected, as a number
// The seconds are the server's answer as set, not a clock of its own: a test that sets 3 gets 3
// in every bonus reply until the next collect.
class Rewards {
  public:
    static constexpr int kDefaultInterval = 3600;
    static constexpr int kTimeBonusAmount = 500;

    explicit Rewards(bool dailyBonusDue = false) : dailyBonusDue_(dailyBonusDue) {}

    // The answer of an account request this class serves; none for any other.
    std::optional<Response> Handle(std::string_view path, const Fields& fields);
    // Whether a request asks for the whole user details (the client asks with its buddy list).
    static bool IsUserDetails(std::string_view path, const Fields& fields);
    // The user details' body with the bonuses put in: the daily bonus while one is due (once),
    // the time bonus's seconds when a test set them. A body that is no JSON object, or one with
    // nothing to put in, comes back as it is.
    std::string PatchUserDetails(std::string body);
    // The answer of a control hook under /__control/bonus/; none for any other path.
    std::optional<Response> Control(std::string_view path, const Fields& query);

  private:
    Response BonusDetails() const;
    Response Collect(const Fields& fields);

    bool dailyBonusDue_ = false;
    // The time bonus's seconds as a test set them; none: the fixtures' own.
    std::optional<int> timeBonusSeconds_;
    int interval_ = kDefaultInterval;
    int collects_ = 0;
};

}  // namespace devserver
