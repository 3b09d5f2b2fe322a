/*
 * Tables of texts and expected results for the two number readers that the configuration relies
 * on. Both return an optional, where no value means that the text was refused as a whole, without
 * a partial result. Blanks around the number and one leading sign are accepted, blanks inside it
 * are not.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/config/ConfigNumbers.h"

namespace {

TEST(ConfigNumbers, Int32) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Both ends of the 32-bit range are read and the next number beyond each is refused, so
    // nothing wraps around. A valid start such as 12abc does not count, and group separators are
    // refused here.
    const Case cases[] = {
        {"42", 42},
        {" 42\t", 42},
        {"+7", 7},
        {"-15", -15},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"", {}},
        {"  ", {}},
        {"-", {}},
        {"4 2", {}},
        {"0x10", {}},
        {"1.0", {}},
        {"1,000", {}},
        {"+-1", {}},
        {"12abc", {}},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config::ReadInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(ConfigNumbers, DecimalKeepsTheWrittenScale) {
    struct Case {
        const char* text;
        std::optional<std::string> value;
    };
    // Results are compared as text because the scale matters: 12.50 must not become 12.5. The tiny
    // fraction is refused and not rounded to zero.
    const Case cases[] = {
        {"12.50", "12.50"},
        {" -0.5 ", "-0.5"},
        {"+3", "3"},
        {"1,000.25", "1000.25"},
        {"1,00,0", {}},
        {".5", "0.5"},
        {"5.", "5"},
        {"0", "0"},
        {"", {}},
        {".", {}},
        {",100", {}},
        {"100,", {}},
        {"1,,0", {}},
        {"1,000.5,0", {}},
        {"1.2.3", {}},
        {"1e3", {}},
        {"abc", {}},
        {"- 1", {}},
        {"1 000", {}},
        {"0.00000000000000000000000000001", {}},
        // Group separators stand between groups of three digits only.
        {"1,000,000", "1000000"},
        {"-12,345.5", "-12345.5"},
        {"123,456", "123456"},
        {"1,0,0,020", {}},
        {"1234,567", {}},
        {"1,000,00", {}},
        {"1,0000", {}},
        {"1,000,0000.5", {}},
    };
    for (const Case& c : cases) {
        auto value = config::ReadDecimal(c.text);
        // Turned into an optional string so that a refusal and a wrong value both show up in the
        // comparison.
        EXPECT_EQ(value ? std::optional<std::string>(value->ToString()) : std::nullopt, c.value)
            << '"' << c.text << '"';
    }
}

}  // namespace
