// Texts from the servers are cut to their named limits as they are read, never inside a
// character.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonReader.h"
#include "data/records/ChatMessageData.h"
#include "data/records/RoomUser.h"
#include "data/records/TextLimits.h"

namespace {

using core::json::Field;
using core::json::Read;
using core::json::Text;

// The fields cover the ways a text can be bound: to its own limit, to no named limit, as an
// optional, in a list, and right behind the list, where a limit still in force from `tags` would
// shorten `after`.
struct Line {
    std::string short_;
    std::string any;
    std::optional<std::string> note;
    std::vector<std::string> tags;
    std::string after;
};

// The limits 4, 3 and 2 all differ, so a text cut by another field's limit comes out with a
// visibly wrong length.
void ReadJson(core::json::ObjectReader& in, Line& out) {
    in.Fields({Text("short", out.short_, 4), Field("any", out.any), Text("note", out.note, 3),
               Text("tags", out.tags, 2), Field("after", out.after)});
}

// Adds the quotes but escapes nothing, so the text passed in must already be valid inside a JSON
// string.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST(TextLimitsTest, ATextIsCutToItsLimitInWholeCharacters) {
    struct Case {
        const char* name;
        std::string written;  // as it stands between the quotes
        std::string read;
    };
    // Limits count characters, not bytes: with limit 4, five two-byte letters (10 bytes) keep four
    // (8 bytes), and "a" plus four four-byte letters keeps "a" and three of them (13 bytes). The
    // last case holds five escapes, each one character, so the closing \n is dropped.
    const Case cases[] = {
        {"shorter", "abc", "abc"},
        {"at the limit", "abcd", "abcd"},
        {"one past", "abcde", "abcd"},
        {"two-byte letters", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"four-byte letters", "a\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1",
         "a\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1"},
        {"escapes count as what they stand for", R"(\u00e9\"\\\u0041\n)", "\xc3\xa9\"\\A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = Read<Line>(R"({"short": )" + Quoted(c.written) + "}");
        ASSERT_TRUE(line) << line.error().Describe();
        EXPECT_EQ(line->short_, c.read);
    }
}

TEST(TextLimitsTest, OptionalTextsAndListsOfTextsTakeTheirFieldsLimitAndOthersTheLongest) {
    const std::string longest(core::json::kMaxTextLetters, 'x');
    // `any` runs two characters past the longest limit, while `after` meets it exactly and must
    // stay whole. The limit of `tags` applies to each element, not to their number: three go in
    // and three come out.
    auto line = Read<Line>(R"({"note": "abcdef", "tags": ["abc", "d", "efg"], "any": ")" + longest +
                           "yz" + R"(", "after": ")" + longest + R"("})");
    ASSERT_TRUE(line) << line.error().Describe();
    EXPECT_EQ(line->note, "abc");
    EXPECT_EQ(line->tags, (std::vector<std::string>{"ab", "d", "ef"}));
    EXPECT_EQ(line->any, longest) << "a text without a named kind takes the longest limit";
    EXPECT_EQ(line->after, longest) << "a list's limit ends with the list";
}

TEST(TextLimitsTest, NamesAndChatMessagesFromTheServersAreCutAsTheyAreRead) {
    const std::string huge(100'000, 'W');
    auto player = Read<RoomUser>(R"({"id": 5, "userName": ")" + huge +
                                 R"(", "cardsCombination": {"description": ")" + huge + R"("}})");
    ASSERT_TRUE(player) << player.error().Describe();
    EXPECT_EQ(player->userName, std::string(kMaxNameLetters, 'W'));
    ASSERT_TRUE(player->cardsCombination);
    EXPECT_EQ(player->cardsCombination->description, std::string(kMaxDescriptionLetters, 'W'));
    auto chat = Read<ChatMessageData>(R"({"message": ")" + huge + R"(", "playerName": ")" + huge +
                                      R"(", "playerId": 5})");
    ASSERT_TRUE(chat) << chat.error().Describe();
    EXPECT_EQ(chat->message, std::string(kMaxChatLetters, 'W'));
    EXPECT_EQ(chat->playerName, std::string(kMaxNameLetters, 'W'));
    // The id stands behind two cut texts, so reading it correctly shows that the reader skips a
    // dropped tail up to its closing quote.
    EXPECT_EQ(chat->playerId, 5);
}

}  // namespace
