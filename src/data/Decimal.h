#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Overflow, division by zero, an out-of-range conversion or a text that is not a number.
class DecimalError : public std::runtime_error {
  public:
    using runtime_error::runtime_error;
};

// An exact decimal chip amount: a coefficient of at most 96 bits and a scale of 0 to 28
// (value = coefficient / 10^scale). The scale is part of the value's written form:
//  - a sum or difference takes the larger scale of its operands;
//  - a product adds the scales (0.5 * 10 is 5.0);
//  - a quotient is exact when it can be, else it carries as many digits as fit;
//  - when a result does not fit, digits are dropped from the right with rounding half to even;
//    when even the whole part does not fit, the operation throws DecimalError.
// Comparison ignores the scale (5.0 == 5). Zero is never negative.
// There is deliberately no conversion from double: amounts never pass through binary floats.
class Decimal {
  public:
    __extension__ typedef __int128 Int128;
    __extension__ typedef unsigned __int128 UInt128;

    static constexpr int kMaxScale = 28;

    constexpr Decimal() noexcept = default;
    constexpr Decimal(std::int64_t value) noexcept : coefficient_(value) {}  // NOLINT: implicit
    template <std::floating_point F>
    Decimal(F) = delete;

    // Invariant number text: an optional sign, digits, optionally "." and digits, optionally an
    // exponent ("e" or "E", an optional sign, digits), nothing else (no blanks, no separators).
    // The written scale is kept ("12.50" has scale 2; "1.5E-2" is 0.015; "1e3" is 1000). A value
    // that cannot be held exactly (more than 28 decimals or more than 96 bits, after dropping
    // only trailing zeros of the fraction) is refused.
    static std::optional<Decimal> TryParse(std::string_view text) noexcept {
        Decimal value;
        if (!TryParse(text, value)) return std::nullopt;
        return value;
    }
    // As TryParse, into `out`; false, leaving `out` as it was, for a text that is refused.
    static bool TryParse(std::string_view text, Decimal& out) noexcept {
        // Amounts as they are mostly written (a sign, at most 19 digits, a point) are read here;
        // everything else (an exponent, more digits, a fault) by the general parser.
        const char* at = text.data();
        const char* const end = at + text.size();
        const bool negative = at != end && *at == '-';
        if (at != end && (*at == '-' || *at == '+')) ++at;
        std::uint64_t coefficient = 0;  // wraps only beyond 19 digits, which are parsed again
        const char* const whole = at;
        while (at != end && IsDigit(*at)) coefficient = coefficient * 10 + Digit(*at++);
        const std::ptrdiff_t wholeDigits = at - whole;
        std::ptrdiff_t fractionDigits = 0;
        const bool point = wholeDigits > 0 && at != end && *at == '.';
        if (point) {
            const char* const fraction = ++at;
            while (at != end && IsDigit(*at)) coefficient = coefficient * 10 + Digit(*at++);
            fractionDigits = at - fraction;
        }
        if (wholeDigits == 0 || (point && fractionDigits == 0) || at != end ||
            wholeDigits + fractionDigits > 19) {
            return ParseInGeneral(text, out);
        }
        const auto magnitude = static_cast<Int128>(coefficient);
        out.coefficient_ = negative ? -magnitude : magnitude;
        out.scale_ = static_cast<int>(fractionDigits);
        return true;
    }
    // As TryParse; throws DecimalError naming the text.
    static Decimal Parse(std::string_view text);

    // Plain text that keeps the scale: "12.50", "-0.5", "1000"; never an exponent, always ".".
    std::string ToString() const;

    int Scale() const noexcept { return scale_; }
    bool IsZero() const noexcept { return coefficient_ == 0; }
    bool IsNegative() const noexcept { return coefficient_ < 0; }
    Decimal Abs() const noexcept;

    // Rounds to `decimals` places (0 to 28), half to even; a value with fewer places is
    // returned unchanged. Throws DecimalError for `decimals` outside 0..28.
    Decimal Round(int decimals) const;
    Decimal Truncate() const noexcept;  // towards zero, scale 0
    Decimal Floor() const noexcept;     // towards minus infinity, scale 0
    Decimal Ceiling() const noexcept;   // towards plus infinity, scale 0

    // For display-only maths (ratios, positions): the nearest double.
    double ToDouble() const noexcept;
    // The value as a whole number. Throws DecimalError when the value has a non-zero fraction
    // or lies outside the range of int64 (use Truncate()/Round() first to drop a fraction).
    std::int64_t ToInt64() const;

    Decimal operator-() const noexcept;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

  private:
    static constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
    static constexpr std::uint64_t Digit(char c) noexcept {
        return static_cast<std::uint64_t>(c - '0');
    }
    static bool ParseInGeneral(std::string_view text, Decimal& out) noexcept;

    constexpr Decimal(Int128 coefficient, int scale) noexcept
        : coefficient_(coefficient), scale_(scale) {}

    Int128 coefficient_ = 0;  // |coefficient_| < 2^96
    int scale_ = 0;           // 0..28

    friend struct DecimalMath;
};

std::ostream& operator<<(std::ostream& out, const Decimal& value);
