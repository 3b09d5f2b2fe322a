/*
 * Drives the leaderboards directly, without a router: a control call changes a setting, and a
 * later request to the public path shows the effect in its JSON. Each test has its own boards, but
 * the steps within a test share them, so a setting holds for the requests that follow it. A path
 * the boards do not know gives an empty optional instead of an error response.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devserver/Leaderboards.h"

namespace {

using devserver::Fields;
using devserver::Leaderboards;

// Reports an unanswered path as a failure but returns a null JSON value, so the test can carry on
// to its other checks.
nlohmann::json Get(const Leaderboards& boards, std::string_view path, Fields fields = {}) {
    auto answer = boards.Handle(path, fields, "http://127.0.0.1:1");
    EXPECT_TRUE(answer.has_value()) << path;
    return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
}

bool HoldsOwn(const nlohmann::json& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const auto& e) { return e["id"] == Leaderboards::kOwnId; });
}

TEST(DevServerLeaderboardsTest, ABoardTakesAnySizeAndHoldsTheOwnPlayerWhereItIsSetTo) {
    Leaderboards boards;
    EXPECT_TRUE(HoldsOwn(Get(boards, "/api/v1/top/friends")["top_chips_friends"]));
    EXPECT_FALSE(HoldsOwn(Get(boards, "/api/v1/top/country")["top_chips_country"]));

    struct Case {
        std::string board, count, own;
        int status;
        std::size_t size;
    };
    const std::size_t max = Leaderboards::kMaxEntries;
    // For a refused case the loop ends after the status, so its size is not looked at. With count
    // 0 the own player is absent even though own is 1, because there is no row to hold it.
    for (const Case& c : {Case{"world", "0", "1", 200, 0}, Case{"world", "1", "1", 200, 1},
                          Case{"country", "5", "1", 200, 5},
                          Case{"world", std::to_string(max), "0", 200, max},
                          Case{"world", std::to_string(max + 1), "0", 400, max},
                          Case{"world", "-1", "0", 400, max}, Case{"moon", "4", "0", 400, max}}) {
        SCOPED_TRACE(c.board + " " + c.count);
        auto answer = boards.Control("/__control/leaderboard",
                                     {{"board", c.board}, {"count", c.count}, {"own", c.own}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        if (c.status != 200) continue;
        const auto list = Get(boards, "/api/v1/top/" + c.board)["top_chips_" + c.board];
        EXPECT_EQ(list.size(), c.size);
        EXPECT_EQ(HoldsOwn(list), c.own == "1" && c.size > 0);
        // Ranks are strings and start at 1, so the first row carries "1".
        for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]["rank"], std::to_string(i + 1));
    }
}

TEST(DevServerLeaderboardsTest, TheChipsLimitAndTheBragAnswerAsTheyAreSet) {
    Leaderboards boards;
    ASSERT_EQ(boards.Control("/__control/chipslimit", {{"amount", "0"}, {"limit", "5"}, {"send", "5"}})
                  ->status,
              200);
    auto limit = Get(boards, "/api/v1/gifts/get_chips_limit", {{"user_id", "2001"}});
    // The amount comes back as a number while send comes back as text, though both were set from
    // strings.
    EXPECT_EQ(limit["amount"], 0);
    EXPECT_EQ(limit["send"], "5");
    EXPECT_EQ(boards.Control("/__control/chipslimit", {{"amount", "x"}})->status, 400);

    ASSERT_EQ(boards.Control("/__control/brag", {{"mine", "7"}, {"friend", "2"}})->status, 200);
    auto brag = Get(boards, "/api/v1/users/friend", {{"id", "2001"}});
    EXPECT_EQ(brag["my_data"]["rank"], 7);
    EXPECT_EQ(brag["friend_data"]["rank"], 2);
    EXPECT_EQ(brag["friend_data"]["facebookId"], "fb-2001");
    EXPECT_FALSE(boards.Handle("/api/v1/top/club", {}, ""));
}

}  // namespace
