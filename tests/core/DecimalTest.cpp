/*
 * Pins down a decimal number type that keeps its written scale, from parsing and arithmetic to
 * rounding, comparison and output under a foreign locale. The tables hold text: the operands are
 * parsed, the operation runs, and ToString is compared with the expected text, because == ignores
 * the scale and would let 5.0 pass for 5. Parsing refuses what it cannot hold exactly, while
 * arithmetic rounds half to even and throws DecimalError on overflow. The limits met throughout
 * are 28 decimals and the largest value, kMax.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <type_traits>

#include "data/Decimal.h"

namespace {

// This is 2^96 - 1, a number of 29 digits, so 29 digits fit only up to this value and beyond it 28
// have to do.
const char* const kMax = "79228162514264337593543950335";

Decimal D(const char* text) {
    return Decimal::Parse(text);
}

struct TextCase {
    const char* text;
    const char* written;
    int scale;
};

TEST(DecimalTest, ParsesAndWritesKeepingTheScale) {
    // An exponent moves the scale: 1.5E-2 has scale 1 + 2 = 3 and becomes 0.015, while 1.50e1 has
    // 2 - 1 = 1 and becomes 15.0. A scale below zero is filled out with zeros, so 1e3 is 1000 with
    // scale 0. Zero is written without a sign. 18446744073709551616 is 2^64, the first value that
    // needs more than 64 bits.
    const TextCase cases[] = {
        {"0", "0", 0},
        {"12.50", "12.50", 2},
        {"-0.5", "-0.5", 1},
        {"+7", "7", 0},
        {"007.10", "7.10", 2},
        {"-0", "0", 0},
        {"-0.00", "0.00", 2},
        {"1e3", "1000", 0},
        {"1E+3", "1000", 0},
        {"1.5E-2", "0.015", 3},
        {"1.50e1", "15.0", 1},
        {"125e-2", "1.25", 2},
        {"0e-40", "0.0000000000000000000000000000", 28},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001", 28},
        {kMax, kMax, 0},
        {"-79228162514264337593543950335", "-79228162514264337593543950335", 0},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335", 28},
        {"18446744073709551616", "18446744073709551616", 0},
        {"1000000000000000000.0000000001", "1000000000000000000.0000000001", 10},
        {"1234567890123456789.5", "1234567890123456789.5", 1},
        {"9999999999999999999", "9999999999999999999", 0},
        {"-999999999.9999999999", "-999999999.9999999999", 10},
        {"0.0000000000000000001", "0.0000000000000000001", 19},
        // Trailing zeros that cannot be held are dropped: the value stays exact.
        {"1.00000000000000000000000000000000", "1.0000000000000000000000000000", 28},
        {"79228162514264337593543950335.000", kMax, 0},
        {"100e-30", "0.0000000000000000000000000001", 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = Decimal::TryParse(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->ToString(), c.written);
        EXPECT_EQ(value->Scale(), c.scale);
        // The written form has to read back to the same text, so a value stored as text and loaded
        // again keeps its scale too.
        EXPECT_EQ(Decimal::Parse(value->ToString()).ToString(), c.written);
        Decimal into = 5;
        ASSERT_TRUE(Decimal::TryParse(c.text, into));
        EXPECT_EQ(into.ToString(), c.written);
    }
}

TEST(DecimalTest, RefusesTextsThatAreNotExactNumbers) {
    // Besides malformed texts there are well-formed ones that cannot be held exactly: one past
    // kMax, 29 decimals with a nonzero last digit, or 30 digits in all, as in
    // 10000000000000000000.0000000001. They are refused, not rounded.
    const char* const cases[] = {"",
                                 "-",
                                 "+",
                                 "12..5",
                                 "1,000",
                                 "1.000,5",
                                 " 1",
                                 "1 ",
                                 "+-1",
                                 "--1",
                                 "0x1A",
                                 "inf",
                                 "-inf",
                                 "nan",
                                 ".5",
                                 "5.",
                                 "1e",
                                 "1e+",
                                 "1e3.5",
                                 "1.2.3",
                                 "1_000",
                                 "\xd9\xa1",  // an Arabic-Indic one
                                 "79228162514264337593543950336",
                                 "-79228162514264337593543950336",
                                 "1e29",
                                 "1e1000000000000000000000",
                                 "0.00000000000000000000000000001",
                                 "1.00000000000000000000000000001",
                                 "79228162514264337593543950335.5",
                                 "10000000000000000000.0000000001"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
        Decimal into = Decimal::Parse("5.0");
        EXPECT_FALSE(Decimal::TryParse(text, into));
        EXPECT_EQ(into.ToString(), "5.0");
    }
    try {
        Decimal::Parse("12..5");
        FAIL() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_NE(std::string(error.what()).find("\"12..5\""), std::string::npos) << error.what();
    }
}

struct ArithmeticCase {
    char op;
    const char* a;
    const char* b;
    const char* result;  // written form, scale included
};

// An operator other than +, - and * lands in the default branch, so a mistyped op in a table would
// divide.
Decimal Apply(char op, const Decimal& a, const Decimal& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

TEST(DecimalTest, ArithmeticKeepsTheScaleAndRoundsHalfToEvenOnlyWhenItMust) {
    // Sums take the larger scale (10 + 0.00 is 10.00) and products add the scales (0.5 * 10 is
    // 5.0). An exact quotient by a whole number keeps at least the scale of the first operand:
    // 1.00 / 2 is 0.50, and 10 / 4 grows to 2.5. Rounding starts when the digits no longer fit:
    // 2.5e-28 goes to 2e-28 and 3.5e-28 to 4e-28, both to the even digit.
    const ArithmeticCase cases[] = {
        {'+', "1.5", "2.25", "3.75"},
        {'+', "10", "0.00", "10.00"},
        {'+', "-0.5", "0.5", "0.0"},
        {'-', "12.50", "0.5", "12.00"},
        {'-', "0.5", "12.50", "-12.00"},
        {'+', "0.1", "0.2", "0.3"},
        {'+', "1", "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        // 10.000...01 needs 30 digits: the last goes.
        {'+', "10", "0.0000000000000000000000000001", "10.000000000000000000000000000"},
        {'+', kMax, "0.4", kMax},
        {'-', "-79228162514264337593543950334", "0.5", "-79228162514264337593543950334"},
        {'-', "-79228162514264337593543950334", "0.6", "-79228162514264337593543950335"},
        {'*', "0.5", "10", "5.0"},
        {'*', "1.25", "1.25", "1.5625"},
        {'*', "-2.0", "3", "-6.0"},
        {'*', "-2", "-3", "6"},
        {'*', "0.5", "0", "0.0"},
        {'*', "-0.5", "0", "0.0"},
        {'*', kMax, "0.1", "7922816251426433759354395033.5"},
        {'*', "7922816251426433759354395033.5", "10", kMax},
        {'*', "0.00000000000001", "0.000000000000015", "0.0000000000000000000000000002"},
        {'*', "0.00000000000001", "0.000000000000025", "0.0000000000000000000000000002"},
        {'*', "0.00000000000001", "0.000000000000035", "0.0000000000000000000000000004"},
        {'*', "0.00000000000001", "0.0000000000000251", "0.0000000000000000000000000003"},
        {'*', "0.1234567890123456789012345678", "1.5", "0.1851851835185185183518518517"},
        {'*', "4294967296", "4294967296", "18446744073709551616"},
        {'*', "281474976710656", "281474976710655", "79228162514264056118567239680"},
        {'/', "1", "3", "0.3333333333333333333333333333"},
        {'/', "2", "3", "0.6666666666666666666666666667"},
        {'/', "1.00", "2", "0.50"},
        {'/', "10", "4", "2.5"},
        {'/', "6", "3", "2"},
        {'/', "1", "8", "0.125"},
        {'/', "1", "0.5", "2"},
        {'/', "100", "0.5", "200"},
        {'/', "-7", "2", "-3.5"},
        {'/', "10.0", "2", "5.0"},
        {'/', "0", "0.5", "0"},
        {'/', kMax, "1", kMax},
        {'/', "-1", "3", "-0.3333333333333333333333333333"},
        {'/', "1000", "3", "333.33333333333333333333333333"},
        {'/', "79228162514264337593543950334", "79228162514264337593543950335",
         "1.0000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        EXPECT_EQ(Apply(c.op, D(c.a), D(c.b)).ToString(), c.result);
    }
}

TEST(DecimalTest, OverflowAndDivisionByZeroThrow) {
    // The result column stays null because no value comes back. In kMax + 0.5 the tie falls on the
    // odd last digit 5, so the even neighbour would end in 336, one past the limit. A zero divisor
    // throws whatever its scale, even when the dividend is zero.
    const ArithmeticCase cases[] = {
        {'+', kMax, "1", nullptr},
        {'+', kMax, "0.5", nullptr},  // rounds up past the largest value
        {'-', "-79228162514264337593543950335", "1", nullptr},
        {'*', kMax, "2", nullptr},
        {'*', kMax, "1.5", nullptr},
        {'*', "-79228162514264337593543950335", "79228162514264337593543950335", nullptr},
        {'/', kMax, "0.5", nullptr},
        {'/', kMax, "0.1", nullptr},
        {'/', "1", "0", nullptr},
        {'/', "0", "0.00", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        EXPECT_THROW(Apply(c.op, D(c.a), D(c.b)), DecimalError);
    }
}

TEST(DecimalTest, CompoundAssignmentAndImplicitWholeNumbers) {
    // Step by step: 5 + 0.25 = 5.25, times 2 is 10.50, less 1 is 9.50. The whole numbers have
    // scale 0 and so leave the two decimals alone. Divided by 0.5 that gives 19.
    Decimal amount = 5;
    amount += D("0.25");
    amount *= 2;
    amount -= 1;
    EXPECT_EQ(amount.ToString(), "9.50");
    amount /= D("0.5");
    EXPECT_EQ(amount, 19);
    EXPECT_EQ((-Decimal()).ToString(), "0");
    EXPECT_FALSE((-D("0.00")).IsNegative());
    EXPECT_TRUE((-amount).IsNegative());
    EXPECT_EQ(D("-3.10").Abs().ToString(), "3.10");
    // The magnitude here is 2^63, one more than the largest int64, so it cannot be had by negating
    // the signed value.
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
    // Floating-point numbers are kept out at compile time, since a fraction such as 0.1 has no
    // exact binary form.
    static_assert(!std::is_convertible_v<double, Decimal>);
    static_assert(!std::is_constructible_v<Decimal, float>);
}

struct RoundCase {
    const char* value;
    int decimals;
    const char* rounded;
};

TEST(DecimalTest, RoundsHalfToEven) {
    // Exact halves go to the even digit: 1.005 becomes 1.00 and 1.015 becomes 1.02, while 2.51 is
    // past the half and goes up to 3. Asking for more decimals than there are adds no zeros. A
    // negative value that rounds to zero loses its sign.
    const RoundCase cases[] = {
        {"2.5", 0, "2"},
        {"3.5", 0, "4"},
        {"-2.5", 0, "-2"},
        {"-3.5", 0, "-4"},
        {"2.51", 0, "3"},
        {"2.4999", 0, "2"},
        {"1.005", 2, "1.00"},
        {"1.015", 2, "1.02"},
        {"1.2", 5, "1.2"},
        {"-0.4", 0, "0"},
        {"12.345", 1, "12.3"},
        {kMax, 0, kMax},
        {"7.9228162514264337593543950335", 27, "7.922816251426433759354395034"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(D(c.value).Round(c.decimals).ToString(), c.rounded);
    }
    EXPECT_THROW(D("1.5").Round(-1), DecimalError);
    EXPECT_THROW(D("1.5").Round(29), DecimalError);
}

struct WholeCase {
    const char* value;
    const char* truncated;
    const char* floor;
    const char* ceiling;
};

TEST(DecimalTest, TruncateFloorAndCeilingGiveWholeNumbers) {
    // Truncation goes toward zero and floor goes down: -2.7 truncates to -2, but its floor is -3.
    // The results have scale 0, so 5.00 is written as 5, and even 1e-28, the smallest positive
    // value, has ceiling 1.
    const WholeCase cases[] = {
        {"2.7", "2", "2", "3"},
        {"-2.7", "-2", "-3", "-2"},
        {"5.00", "5", "5", "5"},
        {"-0.5", "0", "-1", "0"},
        {"0.0000000000000000000000000001", "0", "0", "1"},
        {"-7922816251426433759354395033.5", "-7922816251426433759354395033",
         "-7922816251426433759354395034", "-7922816251426433759354395033"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D(c.value).Truncate().ToString(), c.truncated);
        EXPECT_EQ(D(c.value).Floor().ToString(), c.floor);
        EXPECT_EQ(D(c.value).Ceiling().ToString(), c.ceiling);
    }
}

TEST(DecimalTest, ComparisonIgnoresTheScale) {
    EXPECT_EQ(D("5.0"), D("5"));
    EXPECT_EQ(D("0.50"), D("0.5"));
    EXPECT_EQ(D("-0"), D("0.000"));
    EXPECT_NE(D("0.5"), D("0.05"));
    // The list must stay strictly ascending, as the loops below take the order of two indices as
    // the expected order of their values. 1.009 next to 1.01 catches a comparison of bare digits,
    // where 1009 would be above 101.
    const char* const ascending[] = {"-79228162514264337593543950335",
                                     "-1.009",
                                     "-1.0000000000000000000000000001",
                                     "-1",
                                     "-0.0000000000000000000000000001",
                                     "0.00",
                                     "0.0000000000000000000000000001",
                                     "1.009",
                                     "1.01",
                                     "7922816251426433759354395033.5",
                                     kMax};
    const std::size_t count = std::size(ascending);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < count; ++j) {
            SCOPED_TRACE(std::string(ascending[i]) + " vs " + ascending[j]);
            EXPECT_EQ(D(ascending[i]) <=> D(ascending[j]), i <=> j);
        }
    }
}

TEST(DecimalTest, ConvertsToWholeNumbersOnlyWhenExact) {
    EXPECT_EQ(D("5.0").ToInt64(), 5);
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), INT64_MIN);
    // Trailing zeros do not count as a fraction, so this is still whole. The next value is one
    // past the int64 range and 1.5 has a real fraction, and both throw.
    EXPECT_EQ(D("9223372036854775807.000").ToInt64(), INT64_MAX);
    EXPECT_THROW(D("9223372036854775808").ToInt64(), DecimalError);
    EXPECT_THROW(D("1.5").ToInt64(), DecimalError);
    EXPECT_DOUBLE_EQ(D("12.5").ToDouble(), 12.5);
    EXPECT_DOUBLE_EQ(D("-0.001").ToDouble(), -0.001);
    EXPECT_DOUBLE_EQ(D(kMax).ToDouble(), 7.9228162514264337593543950335e28);
}

// A process locale with a decimal comma and grouping must not change the written form.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so 1234567.5 as a plain number
    // would come out as 1.234.567,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(DecimalTest, WritesTheSameWhateverTheLocale) {
    // The locale takes over the facet and deletes it, so the bare new needs no delete.
    const std::locale comma(std::locale::classic(), new CommaNumbers);
    // The global locale is shared by the whole process. The results are gathered while it is
    // changed, and it is put back before the checks, so that later tests do not run under it.
    const std::locale previous = std::locale::global(comma);
    std::ostringstream out;
    out.imbue(comma);
    out << D("-1234.50");
    const std::string written = D("1234567.5").ToString();
    const double asDouble = D("2.5").ToDouble();
    std::locale::global(previous);
    EXPECT_EQ(out.str(), "-1234.50");
    EXPECT_EQ(written, "1234567.5");
    EXPECT_DOUBLE_EQ(asDouble, 2.5);
}

// Amounts as the chip formatter receives them: whole numbers of chips written without scale.
TEST(DecimalTest, WritesWholeChipAmountsAsPlainDigits) {
    EXPECT_EQ(Decimal(-1500).Abs().ToString(), "1500");
    EXPECT_EQ(D("1500000000000").ToString(), "1500000000000");
    EXPECT_EQ(D("123456789012").ToString(), "123456789012");
    // The product is 1500.0 with scale 1; Truncate takes off the decimal that would otherwise show
    // up in the text.
    EXPECT_EQ((D("0.5") * 3000).Truncate().ToString(), "1500");
}

}  // namespace
