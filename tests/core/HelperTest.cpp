/*
 * Pins down how chip amounts, player names and cards are turned into short display text.
 * BuildConvertDataKeys splits a configuration text into the suffix list, from which the money
 * formatters pick by the number of thousands groups left off. The fixture loads a list for K, M
 * and B, and tables give the expected text for each mode or digit limit. Amounts that are not
 * whole are logged and handed back, so those tests read the log as well as the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Helper.h"
#include "support/LogCapture.h"

namespace {

using enum MoneyDisplayMode;
using testsupport::LogCapture;

class HelperTest : public ::testing::Test {
  protected:
    // Yields a blank, K, M and B, where the position is the number of thousands groups left off: 0
    // for the blank, 3 for B. The optional must hold a value to be dereferenced, which the slashes
    // in the text ensure.
    HelperTest() { helper.convertDataKeys = *Helper::BuildConvertDataKeys("/K/M/B"); }
    Helper helper;
};

TEST(HelperSuffixesTest, BuildsTheSuffixListFromTheConfigurationText) {
    using List = std::vector<std::string>;
    // The leading slash puts a blank first, the suffix for amounts under a thousand; without it
    // the list begins with K. Other empty parts between or after slashes are dropped, and a text
    // with no slash at all gives no list.
    EXPECT_EQ(Helper::BuildConvertDataKeys("/K/M/B"), (List{" ", "K", "M", "B"}));
    EXPECT_EQ(Helper::BuildConvertDataKeys("K/M/B"), (List{"K", "M", "B"}));
    EXPECT_EQ(Helper::BuildConvertDataKeys("//K//M/"), (List{" ", "K", "M"}));
    EXPECT_EQ(Helper::BuildConvertDataKeys("/|thousand/|million"),
              (List{" ", "|thousand", "|million"}));
    EXPECT_EQ(Helper::BuildConvertDataKeys("/"), (List{" "}));
    EXPECT_EQ(Helper::BuildConvertDataKeys(""), std::nullopt);
    EXPECT_EQ(Helper::BuildConvertDataKeys("KMB"), std::nullopt);
}

struct ModeRow {
    const char* amount;
    const char* shortMode;
    const char* floatMode;
    const char* longMode;
    const char* cut0;
    const char* cut1;
    const char* cut2;
    const char* number;
};

TEST_F(HelperTest, ModeFormatterShortensAsEachModeAllows) {
    // The short mode takes off thousands only while nothing is left over: 1250000 gives 1,250K.
    // Float and long also accept up to two decimals, so 1050 is 1.05K but 1234, which needs three,
    // stays in full. The cut modes drop digits without rounding: 12345 with two decimals is
    // 12.34K. Past the last suffix the number itself grows, as in 1,500B.
    const ModeRow rows[] = {
        {"0", "0", "0", "0", "0", "0", "0", "0"},
        {"999", "999 ", "999 ", "999  ", "999 ", "999 ", "999 ", "999"},
        {"1000", "1K", "1K", "1 K", "1K", "1K", "1K", "1,000"},
        {"1050", "1,050 ", "1.05K", "1.05 K", "1K", "1K", "1.05K", "1,050"},
        {"1234", "1,234 ", "1,234 ", "1,234  ", "1K", "1.2K", "1.23K", "1,234"},
        {"1500", "1,500 ", "1.5K", "1.5 K", "1K", "1.5K", "1.5K", "1,500"},
        {"12345", "12,345 ", "12,345 ", "12,345  ", "12K", "12.3K", "12.34K", "12,345"},
        {"123456", "123,456 ", "123,456 ", "123,456  ", "123K", "123.4K", "123.45K", "123,456"},
        {"1000000", "1M", "1M", "1 M", "1M", "1M", "1M", "1,000,000"},
        {"1234567", "1,234,567 ", "1,234,567 ", "1,234,567  ", "1M", "1.2M", "1.23M", "1,234,567"},
        {"1250000", "1,250K", "1.25M", "1.25 M", "1M", "1.2M", "1.25M", "1,250,000"},
        {"1500000000000", "1,500B", "1,500B", "1,500 B", "1,500B", "1,500B", "1,500B",
         "1,500,000,000,000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_SHORT, 0), row.shortMode);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_FLOAT, 0), row.floatMode);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_LONG, 0), row.longMode);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_SHORT_CUT, 0), row.cut0);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_SHORT_CUT, 1), row.cut1);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_SHORT_CUT, 2), row.cut2);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_NUMBER, 0), row.number);
        EXPECT_EQ(helper.ConvertMoney(row.amount, MODE_POSTFIX, 0), row.shortMode);
    }
}

TEST_F(HelperTest, ModeFormatterTakesAGivenBlankAndUpperCasesLongSuffixes) {
    EXPECT_EQ(helper.ConvertMoney("1500", MODE_FLOAT, 0, "_"), "1.5_K");
    EXPECT_EQ(helper.ConvertMoney("1500", MODE_LONG, 0, ""), "1.5K");
    EXPECT_EQ(helper.ConvertMoney("123456", MODE_SHORT_CUT, 5), "123.456K");
    helper.convertDataKeys = {" ", "|thousand", "m"};
    // The long mode turns the suffix to capitals, while the short mode below keeps it as it stands
    // in the list.
    EXPECT_EQ(helper.ConvertMoney("2000", MODE_LONG, 0), "2 |THOUSAND");
    EXPECT_EQ(helper.ConvertMoney("3000000", MODE_LONG, 0), "3 M");
    EXPECT_EQ(helper.ConvertMoney("2000", MODE_SHORT, 0), "2|thousand");
}

struct LimitRow {
    const char* amount;
    const char* limit0;
    const char* limit9Point;
    const char* limit9;
    const char* small2Point;
};

TEST_F(HelperTest, LimitFormatterFollowsItsDigitLimit) {
    // With limit 0 the comma marks the decimals, at most three of them: 1050 is 1,05K and 1234567
    // is 1,234M. With limit 9 the seven digits of 1234567 stay, while the twelve of 123456789012
    // lose a group and become 123,456,789K. The point flag decides between 1.5M and 1,500K for
    // 1500000. SmallMoney cuts without rounding: 999999 is 999.9K.
    const LimitRow rows[] = {
        {"0", "0 ", " ", " ", " "},
        {"999", "999 ", "999 ", "999 ", "999 "},
        {"1000", "1K", "1K", "1K", "1K"},
        {"1050", "1,05K", "1.05K", "1,050 ", "1K"},
        {"1234", "1,234K", "1,234 ", "1,234 ", "1.2K"},
        {"1500", "1,5K", "1.5K", "1,500 ", "1.5K"},
        {"250000", "250K", "250K", "250K", "250K"},
        {"999999", "999,999K", "999,999 ", "999,999 ", "999.9K"},
        {"1234567", "1,234M", "1,234,567 ", "1,234,567 ", "1.2M"},
        {"1500000", "1,5M", "1.5M", "1,500K", "1.5M"},
        {"1234560000", "1,234B", "1,234.56M", "1,234,560K", "1.2B"},
        {"123456789012", "123,456B", "123,456,789K", "123,456,789K", "123.4B"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        EXPECT_EQ(helper.ConvertToDecimalPrefixes(row.amount, 0, false), row.limit0);
        EXPECT_EQ(helper.ConvertMoney(std::string(row.amount), 0, false), row.limit0);
        EXPECT_EQ(helper.ConvertToDecimalPrefixes(row.amount, 9, true), row.limit9Point);
        EXPECT_EQ(helper.ConvertToDecimalPrefixes(row.amount, 9, false), row.limit9);
        EXPECT_EQ(helper.SmallMoney(row.amount, 2, true), row.small2Point);
    }
}

TEST_F(HelperTest, DecimalAmountsAreFormattedByTheirAbsoluteWholeValue) {
    EXPECT_EQ(helper.ConvertMoney(Decimal(-1500), 0, false), "1,5K");
    EXPECT_EQ(helper.ConvertMoney(Decimal::Parse("1500000.00"), 9, true), "1.5M");
    // The product is 1500.0 with scale 1, so the formatter has to bring it to a whole number
    // first; a text with a decimal point, such as 12.50, is refused.
    EXPECT_EQ(helper.ConvertMoney(Decimal::Parse("0.5") * 3000, 0, false), "1,5K");
    EXPECT_EQ(helper.ConvertMoney(Decimal(), 0, false), "0 ");
}

// Amounts too long for the list keep all their digits instead of showing a smaller number.
TEST_F(HelperTest, AmountsPastTheSuffixListAreWrittenInFull) {
    // Four list entries serve up to twelve digits, and thirteen would need a fifth.
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("1234567890123", 0, false), "1234567890123 ");
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("12345678901234", 0, false), "12345678901234 ");
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("123456789012345", 0, false), "123456789012345 ");
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("1000000000000", 9, false), "1,000,000,000,000 ");
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("1000000000000", 9, true), "1,000,000,000,000 ");
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("123456789012345", 9, false), "123,456,789,012,345 ");
    EXPECT_EQ(helper.SmallMoney("1234567890123", 2, true), "1,234,567,890,123 ");
    EXPECT_EQ(helper.SmallMoney("123456789012345", 2, true), "123,456,789,012,345 ");
    // The mode formatter goes another way: it stays at the last suffix, B, and lets the number
    // grow.
    EXPECT_EQ(helper.ConvertMoney("1500000000000000", MODE_SHORT_CUT, 1), "1,500,000B");
}

TEST(HelperEmptyListTest, FormattersWriteFullDigitsWithoutASuffixList) {
    const Helper helper;
    EXPECT_EQ(helper.ConvertMoney("1500000", MODE_SHORT, 0), "1,500,000");
    EXPECT_EQ(helper.ConvertMoney("1500000", MODE_SHORT_CUT, 1), "1,500,000");
    EXPECT_EQ(helper.ConvertMoney("1500", MODE_FLOAT, 0), "1,500");
    // Limit 0 writes no thousands commas here, unlike limit 9, and without a list there is no
    // trailing blank either.
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("1500000", 0, false), "1500000");
    EXPECT_EQ(helper.ConvertToDecimalPrefixes("1500000", 9, true), "1,500,000");
    EXPECT_EQ(helper.SmallMoney("1500000", 2, true), "1,500,000");
}

TEST_F(HelperTest, TextsThatAreNotWholeAmountsAreLoggedAndKept) {
    const char* const texts[] = {"", "12.50", "-1500", "1,500", "abc", " 15"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_EQ(helper.ConvertMoney(text, MODE_FLOAT, 0), text);
        EXPECT_EQ(helper.ConvertToDecimalPrefixes(text, 0, false), text);
        EXPECT_EQ(helper.ConvertMoney(std::string(text), 9, true), text);
        EXPECT_EQ(helper.SmallMoney(text, 2, true), text);
        ASSERT_EQ(log.lines().size(), 4u);
        EXPECT_EQ(log.lines()[0],
                  "ConvertMoney: not a whole chip amount: \"" + std::string(text) + "\"");
    }
    LogCapture log;
    // The fraction survives here: the sign goes, 12.5 is refused as not whole, and it comes back
    // with one line logged.
    EXPECT_EQ(helper.ConvertMoney(Decimal::Parse("-12.5"), 0, false), "12.5");
    EXPECT_EQ(log.lines().size(), 1u);
}

struct NameCase {
    const char* name;
    int length;
    const char* shown;
};

TEST(HelperNameTest, CutsNamesByCharactersPreferringTheFirstWord) {
    // Lengths count characters, not bytes: four Cyrillic letters take eight bytes in UTF-8. A name
    // that fits is kept whole. A longer one ends after its first word, with the space kept, if
    // that space lies within the length: Alexandriax at 12 keeps it, while Alexandriaxy fills the
    // 12 and is cut there. A leading space does not end the first word.
    const NameCase cases[] = {
        {"Bob", 12, "Bob"},
        {"Alexandria Smith", 12, "Alexandria "},
        {"Maximilianxyzab", 12, "Maximilianxy"},
        {"Abcdefghijklm", 12, "Abcdefghijkl"},
        {" Alexandria Smith", 12, " Alexandria "},
        {"Alexandriaxy Smith", 12, "Alexandriaxy"},
        {"Alexandriax Smith", 12, "Alexandriax "},
        {"Exactly Twelv", 13, "Exactly Twelv"},
        {"Élodie Françoise", 10, "Élodie "},
        {"Александр", 4, "Алек"},
        {"🂡🂡🂡", 2, "🂡🂡"},
        {"", 10, ""},
        {"Bob", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Helper::ConvertPlayerName(c.name, c.length), c.shown);
    }
}

struct CardCase {
    const char* card;
    const char* symbol;
    std::vector<std::string> logged;
};

TEST(HelperCardTest, WritesRankAndSuitSymbols) {
    const std::string error = "Error ";
    // Rank and suit are looked up independently: an unknown half is logged and left out, and the
    // other is still written. The rank is logged first, as JOKER_STARS shows. A missing half logs
    // the bare prefix, so the empty text gives two such lines.
    const CardCase cases[] = {
        {"TEN_HEARTS", "10♥", {}},
        {"ACE_SPADES", "A♠", {}},
        {"JACK_CLUBS", "J♣", {}},
        {"TWO_DIAMONDS", "2♦", {}},
        {"QUEEN_HEARTS", "Q♥", {}},
        {"KING_CLUBS", "K♣", {}},
        {"NINE_SPADES", "9♠", {}},
        {"ONE_HEARTS", "♥", {error + "ONE"}},
        {"ACE_STARS", "A", {error + "STARS"}},
        {"JOKER_STARS", "", {error + "JOKER", error + "STARS"}},
        {"ACE", "A", {error}},
        {"", "", {error, error}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        LogCapture log;
        EXPECT_EQ(Helper::ConvertCardsNameToSymbol(c.card), c.symbol);
        EXPECT_EQ(log.lines(), c.logged);
    }
}

}  // namespace
