/*
 * Checks the club requests of the development server: search, creating, joining, leaving, members
 * and details. SetUp loads the shipped clubs anew, and the expected counts rely on that. Ask sends
 * a request as a given player and parses the answer, Post does the same for requests that change
 * something, and Own reads back which club the player is in. Tests that change a club follow up
 * with such a read, so a refusal must also have left things as they were.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Clubs.h"

namespace {

using devserver::Fields;

// The shipped seed: six clubs; "Aces High" (11) has four members, its creator 2001 and leader
// 2002; the guest (5001, his id in the login event) and the second player (6001) are in no club.
class ClubsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the variable the data is looked for under the current folder, so the tests must
        // then run from the source root.
        const char* source = std::getenv("POKER_SOURCE_DIR");
        clubs.emplace(devserver::DataFolder(std::filesystem::path(source ? source : ".") /
                                            "tools/devserver/data"));
    }
    nlohmann::json Ask(std::string_view path, Fields fields = {}, const std::string& method = "GET",
                       const devserver::Clubs::Player* player = &guest) {
        return nlohmann::json::parse(clubs->Handle(path, method, fields, player).body);
    }
    nlohmann::json Post(std::string_view path, Fields fields = {},
                        const devserver::Clubs::Player* player = &guest) {
        return Ask(path, std::move(fields), "POST", player);
    }
    static std::vector<std::string> Names(const nlohmann::json& page) {
        std::vector<std::string> names;
        for (const auto& club : page["list"]) names.push_back(club["name"]);
        return names;
    }
    // The answer is null while the player is in no club.
    nlohmann::json Own(const devserver::Clubs::Player* player = &guest) {
        return Ask("/api/v1/users/details", {{"list", "club"}}, "GET", player)["club"];
    }

    static inline const devserver::Clubs::Player guest{"5001", "Guest 1001", ""};
    static inline const devserver::Clubs::Player bob{"6001", "Bob", "http://pics/bob.png"};
    std::optional<devserver::Clubs> clubs;
};

TEST_F(ClubsTest, ServesTheClubPathsAndOnlyTheClubPartOfTheDetails) {
    EXPECT_TRUE(devserver::Clubs::Serves("/api/v1/clubs", {}));
    EXPECT_TRUE(devserver::Clubs::Serves("/api/v1/clubs/11/people", {}));
    EXPECT_TRUE(devserver::Clubs::Serves("/api/v1/users/details", {{"list", "club"}}));
    // The details path is shared: the "list" field decides whether it is a club request.
    EXPECT_FALSE(devserver::Clubs::Serves("/api/v1/users/details", {{"list", "bonuses"}}));
    // A longer word that merely starts with the club path does not count.
    EXPECT_FALSE(devserver::Clubs::Serves("/api/v1/clubsx", {}));
}

TEST_F(ClubsTest, TheSearchPagesTheClubsWhoseNameHoldsTheText) {
    struct Case {
        Fields query;
        std::vector<std::string> names;
        int total;
    };
    // Case does not matter in the search, and the text may stand anywhere in the name: "r" finds
    // "Chip & Chair" by its last letter. The total counts all matches, so page 9 is empty but
    // still reports 6.
    const Case cases[] = {
        {{{"page", "1"}, {"perPage", "4"}, {"q", ""}},
         {"Aces High", "Spades", "Royal Table", "River Rats"}, 6},
        {{{"page", "2"}, {"perPage", "4"}, {"q", ""}}, {"Bluff Masters", "Chip & Chair"}, 6},
        {{{"page", "1"}, {"perPage", "4"}, {"q", "aCeS"}}, {"Aces High"}, 1},
        {{{"page", "1"}, {"perPage", "4"}, {"q", "r"}},
         {"Royal Table", "River Rats", "Bluff Masters", "Chip & Chair"}, 4},
        {{{"page", "1"}, {"perPage", "4"}, {"q", "nobody"}}, {}, 0},
        {{{"page", "9"}, {"perPage", "4"}}, {}, 6},
    };
    for (const Case& c : cases) {
        const nlohmann::json page = Ask("/api/v1/clubs", c.query);
        EXPECT_EQ(Names(page), c.names) << c.query.back().second;
        EXPECT_EQ(page["total"], c.total);
    }
    EXPECT_EQ(Ask("/api/v1/clubs/images")["pics"].size(), 6u);
}

TEST_F(ClubsTest, CreateJoinAndLeaveChangeTheOwnClubAndAreRefusedOutOfTurn) {
    EXPECT_TRUE(Own().is_null());
    struct Step {
        std::string path;
        Fields form;
        bool success;
        std::string ownClub;  // the own club's name after the step, "" for none
    };
    // The order matters, as each step starts from the club the one before it left. The refusals
    // cover an unknown picture, a name that differs from "Spades" only in case, leaving a club he
    // is not in, an unknown club, and joining or creating while in a club. The new club gets id
    // 17, which the leave step relies on.
    const Step steps[] = {
        {"/api/v1/clubs/create", {{"name", "Night Owls"}, {"pic", "nothing.png"}}, false, ""},
        {"/api/v1/clubs/create", {{"name", ""}, {"pic", "badge2.png"}}, false, ""},
        {"/api/v1/clubs/create", {{"name", "spades"}, {"pic", "badge2.png"}}, false, ""},
        {"/api/v1/clubs/11/leave", {}, false, ""},
        {"/api/v1/clubs/99/join", {}, false, ""},
        {"/api/v1/clubs/create", {{"name", "Night Owls"}, {"pic", "badge2.png"}}, true, "Night Owls"},
        {"/api/v1/clubs/11/join", {}, false, "Night Owls"},
        {"/api/v1/clubs/create", {{"name", "Day Owls"}, {"pic", "badge2.png"}}, false, "Night Owls"},
        {"/api/v1/clubs/17/leave", {}, true, ""},
        {"/api/v1/clubs/11/join", {}, true, "Aces High"},
        {"/api/v1/clubs/11/leave", {}, true, ""},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Post(step.path, step.form)["success"], step.success) << step.path;
        // Read after refused steps too, to show that they changed nothing.
        const nlohmann::json own = Own();
        EXPECT_EQ(own.is_null() ? "" : own["name"].get<std::string>(), step.ownClub) << step.path;
    }
    // The club stays after its only member has left, and still names the guest as its creator.
    const nlohmann::json found = Ask("/api/v1/clubs", {{"q", "night"}});
    ASSERT_EQ(Names(found), std::vector<std::string>{"Night Owls"});
    EXPECT_EQ(found["list"][0]["user_id"], "5001");
    EXPECT_EQ(found["list"][0]["pic"], "badge2.png");
}

TEST_F(ClubsTest, TheMembersComeMostExperiencedFirstWithTheLeaderAndTheDetails) {
    // Makes the guest the fifth member, so at four a page he falls on the second.
    Post("/api/v1/clubs/11/join");
    const auto ids = [](const nlohmann::json& page) {
        std::vector<std::string> out;
        for (const auto& person : page["people"]) out.push_back(person["id"]);
        return out;
    };
    const nlohmann::json first = Ask("/api/v1/clubs/11/people", {{"page", "1"}, {"perPage", "4"}, {"order", "xp"}});
    EXPECT_EQ(ids(first), (std::vector<std::string>{"2001", "2002", "2003", "2004"}));
    EXPECT_EQ(first["total"], 5);
    // The leader is a role of its own: here it is 2002, while 2001 created the club.
    EXPECT_EQ(first["leader"]["id"], "2002");
    const nlohmann::json second = Ask("/api/v1/clubs/11/people", {{"page", "2"}, {"perPage", "4"}});
    EXPECT_EQ(ids(second), std::vector<std::string>{"5001"});
    // For a club without a leader the key is left out, not set to null.
    EXPECT_FALSE(Ask("/api/v1/clubs/12/people").contains("leader"));
    const nlohmann::json info = Ask("/api/v1/clubs/11/info")["info"];
    EXPECT_EQ(info["name"], "Aces High");
    // The details give numbers as text, while the total of the members page is a number.
    EXPECT_EQ(info["users"], "5");
    EXPECT_EQ(info["multiplier"], "1.5");
    EXPECT_EQ(Ask("/api/v1/clubs/99/info")["success"], false);
}

// Two players: one creates, the other finds the club by search and joins, each entry his own,
// and a leave takes out only the one who leaves.
TEST_F(ClubsTest, EachPlayerIsInHisOwnClubAndTheMembersAreTheOnesWhoJoined) {
    ASSERT_EQ(Post("/api/v1/clubs/create", {{"name", "Night Owls"}, {"pic", "badge2.png"}},
                   &bob)["success"],
              true);
    // Bob's new club must not show up as the guest's.
    EXPECT_TRUE(Own().is_null());
    const nlohmann::json found = Ask("/api/v1/clubs", {{"q", "owls"}});
    ASSERT_EQ(Names(found), std::vector<std::string>{"Night Owls"});
    EXPECT_EQ(found["list"][0]["user_id"], "6001");
    // The id comes from the search answer, as a client would learn it.
    const std::string id = found["list"][0]["id"];
    EXPECT_EQ(Post("/api/v1/clubs/" + id + "/join")["success"], true);
    EXPECT_EQ(Own()["name"], "Night Owls");
    EXPECT_EQ(Own(&bob)["name"], "Night Owls");

    // Asks again on each call, so the same check works before and after Bob leaves. A member
    // becomes one line of id, name, photo and balance.
    const auto entries = [&] {
        std::vector<std::string> out;
        const nlohmann::json page = Ask("/api/v1/clubs/" + id + "/people");
        for (const auto& person : page["people"])
            out.push_back(person["id"].get<std::string>() + " " +
                          person["name"].get<std::string>() + " " +
                          person["photo"].get<std::string>() + " " + person["balance"].dump());
        return out;
    };
    const std::string avatar = "{base}/files/avatars/guest.png";
    EXPECT_EQ(entries(), (std::vector<std::string>{"6001 Bob http://pics/bob.png 15000.5",
                                                   "5001 Guest 1001 " + avatar + " 15000.5"}));
    EXPECT_EQ(Ask("/api/v1/clubs/" + id + "/info")["info"]["users"], "2");

    // Bob created the club, yet his leaving neither closes it nor removes the guest.
    EXPECT_EQ(Post("/api/v1/clubs/" + id + "/leave", {}, &bob)["success"], true);
    EXPECT_TRUE(Own(&bob).is_null());
    EXPECT_EQ(Own()["name"], "Night Owls");
    EXPECT_EQ(entries(), std::vector<std::string>{"5001 Guest 1001 " + avatar + " 15000.5"});
}

TEST_F(ClubsTest, ARequestForNoKnownPlayerChangesNothingAndIsInNoClub) {
    // Puts the guest in club 11 first, so that the leave request below would have someone to take
    // out by mistake.
    Post("/api/v1/clubs/11/join");
    for (const char* path :
         {"/api/v1/clubs/create", "/api/v1/clubs/12/join", "/api/v1/clubs/11/leave"})
        EXPECT_EQ(Post(path, {{"name", "Nobody's"}, {"pic", "badge2.png"}}, nullptr)["success"],
                  false)
            << path;
    EXPECT_TRUE(Own(nullptr).is_null());
    EXPECT_EQ(Own()["name"], "Aces High");
    // The search ignores case, so it would find "Nobody's" if the create had gone through.
    EXPECT_EQ(Ask("/api/v1/clubs", {{"q", "nobody"}})["total"], 0);
    // Reading needs no player. The count is the four seeded members and the guest.
    EXPECT_EQ(Ask("/api/v1/clubs/11/info", {}, "GET", nullptr)["info"]["users"], "5");
}

}  // namespace
