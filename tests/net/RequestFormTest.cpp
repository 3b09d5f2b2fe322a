// How a declared request becomes its fields and path: the values in declared order among fixed
// texts and tokens, a repeated name, values that do not fit, and the path's placeholders.
#include <gtest/gtest.h>

#include "net/RequestForm.h"

namespace {

using namespace requests;

// Mixes the kinds of field a declaration can have. Only "id" and "list[]" take values from the
// caller, matched by position; the tokens and the fixed text fill themselves in. A correct call
// therefore passes exactly two values, a text and then a list.
const Request kSample{"Sample",
                      Server::Account,
                      engine::HttpMethod::Post,
                      "/{game}/users/{ID}/check",
                      {AccountToken(), Value("id"), Fixed("what", "chat"), Values("list[]"),
                       GameToken("gameToken")}};

const Tokens kTokens{"account-tok", "game-tok"};

// The list is sent as one entry per element under the same name, in order and with duplicates
// kept: 7, 8, 7 gives three "list[]" entries. An empty list leaves the name out altogether, and
// the fields around it keep their places.
TEST(RequestFormTest, FieldsGoInDeclaredOrderAndAListRepeatsItsName) {
    struct Case {
        const char* name;
        std::vector<std::string> list;
        engine::HttpFields expected;
    };
    const Case cases[] = {
        {"three entries",
         {"7", "8", "7"},
         {{"authToken", "account-tok"},
          {"id", "42"},
          {"what", "chat"},
          {"list[]", "7"},
          {"list[]", "8"},
          {"list[]", "7"},
          {"gameToken", "game-tok"}}},
        {"an empty list sends no entry",
         {},
         {{"authToken", "account-tok"},
          {"id", "42"},
          {"what", "chat"},
          {"gameToken", "game-tok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto fields = FormFields(kSample, {std::string("42"), c.list}, kTokens, error);
        ASSERT_TRUE(fields) << error;
        EXPECT_EQ(fields->Entries(), c.expected);
    }
}

TEST(RequestFormTest, ValuesThatDoNotFitTheDeclarationBuildNothing) {
    using List = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<FieldValue> values;
        const char* error;
    };
    // Both the number and the kind of the values are checked, and the message names the first
    // field that does not fit. With three values for the two fields that take one, it reports 1
    // more.
    const Case cases[] = {
        {"none", {}, "no value for the field \"id\""},
        {"one too few", {std::string("42")}, "no value for the field \"list[]\""},
        {"one too many", {std::string("42"), List{}, std::string("x")}, "1 value(s) more"},
        {"a list for a text", {List{"42"}, List{}}, "a list for the field \"id\""},
        {"a text for a list", {std::string("42"), std::string("7")},
         "a text for the list field \"list[]\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(FormFields(kSample, c.values, kTokens, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The id is escaped, so its slash becomes %2F and cannot add a path segment. The game kind is
// checked against the two known names instead, and an empty one is refused too.
TEST(RequestFormTest, ThePathTakesTheGameKindAndTheEscapedId) {
    std::string error;
    EXPECT_EQ(FilledPath(kSample, {.game = "sitngo", .id = "a/b"}, error),
              "/sitngo/users/a%2Fb/check");
    for (const char* game : {"", "../control", "poker/x"}) {
        SCOPED_TRACE(game);
        EXPECT_FALSE(FilledPath(kSample, {.game = game, .id = "1"}, error));
        EXPECT_NE(error.find("is neither poker nor sitngo"), std::string::npos);
    }
    const Request plain{"Plain", Server::Game, engine::HttpMethod::Get, "/lobby/get_rooms", {}};
    // The game kind is checked only when the path has a {game} placeholder, so default path values
    // are enough here.
    EXPECT_EQ(FilledPath(plain, {}, error), "/lobby/get_rooms") << "no game kind needed";
}

}  // namespace
