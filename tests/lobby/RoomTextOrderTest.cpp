#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lobby/RoomTextOrder.h"

namespace {

using lobby::CompareRoomText;

struct OrderCase {
    const char* before;
    const char* after;
};

// Each pair in the order the list shows it, ascending.
TEST(RoomTextOrder, OrdersCaseInsensitivelyWithAccentsBesideTheirBaseLetter) {
    const OrderCase cases[] = {
        {"apple", "Banana"},     // case does not decide the letter order
        {"Apple", "banana"},     //
        {"apple", "Apple"},      // same letters: lower case first
        {"emile", "Émile"},      // same base letters: the plain letter first
        {"Émile", "Emilia"},     // the accent weighs less than a later letter
        {"élan", "f"},           // an accented letter sorts by its base, not its byte
        {"Zoë", "Zoey"},         //
        {"Ångström", "Bar"},     //
        {"Straße", "Strasser"},  // sharp s is "ss"
        {"Œuvre", "Ofen"},       // the ligature is "oe"
        {"Łódź", "Lyon"},        // Latin Extended letters too
        {"10", "9"},             // digits compare as text
        {"9", "a"},              // digits before letters
        {" x", "1"},             // blanks and punctuation before digits
        {"Zebra", "Zebras"},     // a longer text after its prefix
        {"zz", "Дом"},           // other scripts after the Latin letters
        {"дом", "Дом"},          // with their own case folding
    };
    for (const OrderCase& c : cases) {
        EXPECT_TRUE(CompareRoomText(c.before, c.after) < 0) << c.before << " / " << c.after;
        EXPECT_TRUE(CompareRoomText(c.after, c.before) > 0) << c.after << " / " << c.before;
    }
}

TEST(RoomTextOrder, EqualOnlyForTheSameText) {
    EXPECT_TRUE(CompareRoomText("Café", "Café") == 0);
    EXPECT_TRUE(CompareRoomText("Cafe", "Café") != 0);
    EXPECT_TRUE(CompareRoomText("", "") == 0);
}

TEST(RoomTextOrder, TextThatIsNotUtf8IsOrderedWithoutFault) {
    const std::vector<std::string> broken = {"\xC3", "\xE2\x82", "\xFF\xFE", "a\xC3(b", "\xF0\x9F"};
    for (const std::string& text : broken) {
        EXPECT_TRUE(CompareRoomText(text, text) == 0);
        EXPECT_TRUE(CompareRoomText(text, "a") != 0);
    }
}

TEST(RoomTextOrder, SortsAListOfAccentedNamesAsAReaderExpects) {
    std::vector<std::string> names = {"Zürich", "ábaco",  "Abend", "zebra",
                                      "Éclair", "eclair", "Ecu"};
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareRoomText(a, b) < 0;
    });
    const std::vector<std::string> expected = {"ábaco", "Abend", "eclair", "Éclair",
                                               "Ecu",   "zebra", "Zürich"};
    EXPECT_EQ(names, expected);
}

}  // namespace
