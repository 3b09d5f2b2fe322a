/*
 * Checks the buddy requests of the development server against a small book written for each test.
 * SetUp writes the book to a temporary folder and loads it, Ask sends a request and parses the
 * JSON answer, and Ids takes the player ids from a page. The last test changes the list and reads
 * it back through the same requests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/devserver/Buddies.h"

namespace fs = std::filesystem;

namespace {

using devserver::Fields;

class BuddyBookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("buddybook-" + std::to_string(::getpid()));
        fs::create_directories(root / "buddies");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the book is loaded from it.
        std::ofstream(root / "buddies/book.json") << R"({"self": "1", "players": [
            {"id": "2", "name": "Bob Stone", "online": true, "serverId": "1", "gameType": "QZ_POKER",
             "gameInfo": "101", "balance": 25},
            {"id": "3", "name": "Cleo", "online": false, "serverId": "2"},
            {"id": "4", "name": "Dan", "online": true, "serverId": "2", "gameInfo": "104"},
            {"id": "9", "name": "Ann", "online": true, "serverId": "1"}],
          "buddies": {"1": ["2", "3", "4"], "2": ["1"]}, "requests": [9]})";
        book.emplace(devserver::DataFolder(root));
    }
    void TearDown() override { fs::remove_all(root); }

    nlohmann::json Ask(std::string_view path, Fields fields) {
        return nlohmann::json::parse(book->Handle(path, fields).body);
    }
    std::vector<std::string> Ids(const nlohmann::json& page) {
        std::vector<std::string> ids;
        for (const auto& buddy : page["buddies"]) ids.push_back(buddy["id"]);
        return ids;
    }

    fs::path root;
    // Optional because it can be built only once the file exists.
    std::optional<devserver::BuddyBook> book;
};

TEST_F(BuddyBookTest, PagesFilterByOnlineStateAndOwner) {
    struct Case {
        Fields query;
        std::vector<std::string> ids;
        int total;
    };
    // The total counts all matches, not those on the page: three buddies at two a page leave one
    // for page 2. A page size of 0 gives the whole list, and "id" asks for another player's
    // buddies.
    const Case cases[] = {
        {{{"page", "1"}, {"perPage", "2"}}, {"2", "3"}, 3},
        {{{"page", "2"}, {"perPage", "2"}}, {"4"}, 3},
        {{{"page", "0"}, {"online", "1"}, {"perPage", "0"}}, {"2", "4"}, 2},
        {{{"q", "Cle"}}, {"3"}, 1},
        {{{"id", "2"}, {"perPage", "10"}}, {}, 0},  // player 1 is in no player record
        {{{"id", "77"}}, {}, 0},
    };
    for (const Case& c : cases) {
        const nlohmann::json page = Ask("/api/v1/users/buddies", c.query);
        EXPECT_EQ(Ids(page), c.ids) << page;
        EXPECT_EQ(page["bTotal"], c.total) << page;
    }
    const nlohmann::json first = Ask("/api/v1/users/buddies", {})["buddies"][0];
    EXPECT_EQ(first["serverId"], "1");
    EXPECT_EQ(first["gameInfo"], "101");
    EXPECT_EQ(first["balance"], 25);
    // Cleo's record has no gameInfo, and the answer fills in "0".
    EXPECT_EQ(Ask("/api/v1/users/buddies", {})["buddies"][1]["gameInfo"], "0");
}

TEST_F(BuddyBookTest, TellsWhereEachListedPlayerSitsInListOrder) {
    // The field name comes three times, so the order and the repeats in Fields matter.
    const nlohmann::json check = Ask("/api/v1/users/check",
                                     {{"authToken", "t"}, {"list[]", "4"}, {"list[]", "8"},
                                      {"list[]", "2"}});
    ASSERT_EQ(check["people"].size(), 2u) << "an unknown player is left out";
    // Ids are numbers in this answer, but text in the buddies pages.
    EXPECT_EQ(check["people"][0]["id"], 4);
    EXPECT_EQ(check["people"][0]["serverId"], 2);
    EXPECT_EQ(check["people"][0]["gameInfo"], "104");
    EXPECT_EQ(check["people"][1]["gameType"], "QZ_POKER");
}

TEST_F(BuddyBookTest, RemovalsAndAnsweredRequestsChangeTheBuddies) {
    EXPECT_EQ(Ask("/api/v1/users/delete", {{"id", "3"}})["success"], true);
    EXPECT_EQ(Ask("/api/v1/users/delete", {{"id", "3"}})["success"], false) << "no longer a buddy";
    EXPECT_EQ(Ids(Ask("/api/v1/users/buddies", {})), (std::vector<std::string>{"2", "4"}));

    // Player 2 is a buddy already, which does not count as a request.
    EXPECT_EQ(Ask("/api/v1/users/refuse", {{"id", "2"}})["success"], false) << "no request of 2";
    EXPECT_EQ(Ask("/api/v1/users/accept", {{"id", "9"}})["success"], true);
    EXPECT_EQ(Ask("/api/v1/users/accept", {{"id", "9"}})["success"], false) << "answered once";
    // An accepted player goes to the front of the list, and the request is used up.
    EXPECT_EQ(Ids(Ask("/api/v1/users/buddies", {})), (std::vector<std::string>{"9", "2", "4"}));
    EXPECT_EQ(Ask("/api/v1/users/delete", {})["success"], false) << "no id";
}

}  // namespace
