/*
 * Implements decimal arithmetic on a signed coefficient of at most 96 bits divided by 10^scale,
 * with a scale from 0 to 28. The operators hand over to DecimalMath, which works in 128-bit
 * integers where it can and moves to the 192-bit Wide when an intermediate may not fit; Fit then
 * shortens the result, rounding half to even. Arithmetic whose whole part cannot fit throws
 * DecimalError, while parsing is exact or fails. Comparison ignores trailing zeros but text keeps
 * them, so 1.5 and 1.50 are equal yet print differently.
 */
#include "data/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>
#include <utility>

using Int128 = Decimal::Int128;
using UInt128 = Decimal::UInt128;

namespace {

// The largest coefficient is 79228162514264337593543950335, which has 29 digits; ParseDigits
// relies on that digit count.
constexpr UInt128 kMaxCoefficient = (UInt128(1) << 96) - 1;
// The largest power of ten that fits in 64 bits, hence the chunk size for printing and for scaling
// a Wide.
constexpr std::uint64_t kTen19 = 10000000000000000000ULL;

// Holds 10^0 to 10^38. The multiplication after the last entry passes 2^128 and wraps, which is
// defined for unsigned values, and its result is not stored. 10^38 is still below 2^127, so each
// entry also converts to Int128 unchanged.
constexpr std::array<UInt128, 39> kPow10 = [] {
    std::array<UInt128, 39> powers{};
    UInt128 value = 1;
    for (auto& power : powers) {
        power = value;
        value *= 10;
    }
    return powers;
}();

UInt128 Magnitude(Int128 value) {
    // The value is converted before it is negated, because negating the smallest Int128 as a
    // signed value would overflow.
    return value < 0 ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An unsigned 192-bit integer (little-endian 64-bit limbs): wide enough for the product of two
// coefficients and for a coefficient scaled by 10^28. Used only where a result may not fit.
struct Wide {
    std::array<std::uint64_t, 3> limb{};

    static Wide From(UInt128 value) {
        return Wide{
            {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0}};
    }

    // Both factors below 2^96.
    static Wide Product(UInt128 a, UInt128 b) {
        const auto a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
        const auto b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
        const UInt128 p00 = UInt128(a0) * b0, p01 = UInt128(a0) * b1;
        const UInt128 p10 = UInt128(a1) * b0, p11 = UInt128(a1) * b1;
        // Sums the parts that carry weight 2^64. Each of the three terms is below 2^64, so the sum
        // cannot overflow 128 bits; its upper half is carried into the next line.
        const UInt128 middle =
            (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
        // With both factors below 2^96 the product is below 2^192, so this fits the top limb and
        // the narrowing below loses nothing.
        const UInt128 high = (middle >> 64) + (p01 >> 64) + (p10 >> 64) + p11;
        return Wide{{static_cast<std::uint64_t>(p00), static_cast<std::uint64_t>(middle),
                     static_cast<std::uint64_t>(high)}};
    }

    // A carry out of the top limb is dropped, so the caller must keep the product below 2^192. A
    // coefficient times 10^28 stays below 2^190.
    void MultiplyBy(std::uint64_t factor) {
        UInt128 carry = 0;
        for (auto& word : limb) {
            const UInt128 current = UInt128(word) * factor + carry;
            word = static_cast<std::uint64_t>(current);
            carry = current >> 64;
        }
    }

    void MultiplyByPow10(int exponent) {
        while (exponent > 0) {
            // A factor must fit in 64 bits, so an exponent of 28 is applied as 10^19 and then
            // 10^9.
            const int step = exponent > 19 ? 19 : exponent;
            MultiplyBy(static_cast<std::uint64_t>(kPow10[step]));
            exponent -= step;
        }
    }

    // Divides in place; returns the remainder.
    std::uint64_t DivideBy(std::uint64_t divisor) {
        UInt128 remainder = 0;
        for (int i = 2; i >= 0; --i) {
            // Schoolbook division from the top limb down. The remainder is smaller than the
            // divisor, so each partial quotient fits in one limb.
            const UInt128 current = (remainder << 64) | limb[i];
            limb[i] = static_cast<std::uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<std::uint64_t>(remainder);
    }

    void Add(const Wide& other) {
        UInt128 carry = 0;
        for (int i = 0; i < 3; ++i) {
            const UInt128 current = UInt128(limb[i]) + other.limb[i] + carry;
            limb[i] = static_cast<std::uint64_t>(current);
            carry = current >> 64;
        }
    }

    // Requires *this >= other.
    void Subtract(const Wide& other) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 3; ++i) {
            const std::uint64_t subtrahend = other.limb[i] + borrow;
            // The first test catches a limb of all ones plus a borrow wrapping to 0: nothing is
            // then subtracted from this limb, but the borrow must still pass on. The second is the
            // ordinary borrow.
            const bool wraps = subtrahend < borrow || limb[i] < subtrahend;
            limb[i] -= subtrahend;
            borrow = wraps ? 1 : 0;
        }
    }

    friend std::strong_ordering operator<=>(const Wide& a, const Wide& b) {
        // The highest limb that differs decides, so the scan runs from the top.
        for (int i = 2; i >= 0; --i) {
            if (a.limb[i] != b.limb[i]) return a.limb[i] <=> b.limb[i];
        }
        return std::strong_ordering::equal;
    }

    // 96 bits are the whole lowest limb and the lower 32 bits of the middle one.
    bool FitsCoefficient() const { return limb[2] == 0 && (limb[1] >> 32) == 0; }
    UInt128 Low128() const { return (UInt128(limb[1]) << 64) | limb[0]; }
};

// Writes the digits of value (below 2^96) to out; returns the end.
char* WriteDigits(char* out, UInt128 value) {
    if (value <= UINT64_MAX)
        return std::to_chars(out, out + 20, static_cast<std::uint64_t>(value)).ptr;
    // A value below 2^96 splits into at most 10 high digits and a low part below 10^19, both of
    // which fit in 64 bits.
    const auto high = static_cast<std::uint64_t>(value / kTen19);
    const auto low = static_cast<std::uint64_t>(value % kTen19);
    out = std::to_chars(out, out + 20, high).ptr;
    char lowDigits[20];
    char* lowEnd = std::to_chars(lowDigits, lowDigits + 20, low).ptr;
    const auto lowCount = lowEnd - lowDigits;
    // The low part needs its leading zeros back. 20000000000000000005 splits into 2 and 5, and 18
    // zeros go between them to make 20 digits.
    for (auto i = lowCount; i < 19; ++i) *out++ = '0';
    for (char* p = lowDigits; p != lowEnd; ++p) *out++ = *p;
    return out;
}

std::string Quoted(std::string_view text) {
    // Caps the input repeated in an error message, so that a huge text does not make a huge
    // message.
    constexpr std::size_t kShown = 64;
    std::string quoted = "\"";
    quoted.append(text.substr(0, kShown));
    if (text.size() > kShown) quoted += "...";
    quoted += '"';
    return quoted;
}

}  // namespace

// Arithmetic that needs the private representation.
struct DecimalMath {
    // Expects a magnitude within the coefficient limit and a scale from 0 to 28; nothing here
    // checks either. A negative zero cannot arise, since negating integer 0 gives 0.
    static Decimal Make(bool negative, UInt128 magnitude, int scale) {
        const auto value = static_cast<Int128>(magnitude);
        return Decimal(negative ? -value : value, scale);
    }

    // Drops digits from the right of magnitude / 10^scale, rounding half to even, until the
    // coefficient fits in 96 bits and the scale is at most 28.
    static Decimal Fit(bool negative, Wide magnitude, int scale, const char* operation) {
        for (;;) {
            std::uint64_t lastDigit = 0;
            // Records whether any digit dropped before the last one was non-zero, which tells an
            // exact half from more than half. At scale 30, 1250 loses 0 and then 5, an exact half,
            // and stays at the even 12; 1251 loses 1 and then 5, which is more than half, and
            // becomes 13.
            bool sticky = false;
            bool dropped = false;
            while (scale > Decimal::kMaxScale || !magnitude.FitsCoefficient()) {
                // With no fraction digits left to drop, shortening further would change the size
                // of the number, so this is an overflow.
                if (scale == 0) throw DecimalError(std::string("Decimal overflow in ") + operation);
                sticky = sticky || lastDigit != 0;
                lastDigit = magnitude.DivideBy(10);
                --scale;
                dropped = true;
            }
            if (dropped &&
                (lastDigit > 5 || (lastDigit == 5 && (sticky || (magnitude.limb[0] & 1) != 0)))) {
                magnitude.Add(Wide::From(1));
                // Rounding 79228162514264337593543950335 up gives 2^96, one too many. The next
                // pass drops its final 6 and rounds up to 7922816251426433759354395034 at a scale
                // one lower, or throws if the scale is already 0.
                if (!magnitude.FitsCoefficient())
                    continue;  // rounded up to 2^96: drop one more digit
            }
            return Make(negative, magnitude.Low128(), scale);
        }
    }

    // Takes the second operand as coefficient and scale so that subtraction can pass a negated
    // coefficient. For 1.5 + 2.25 the 15 at scale 1 becomes 150 at scale 2, and 150 + 225 gives
    // 375, that is 3.75.
    static Decimal Add(const Decimal& a, Int128 bCoefficient, int bScale) {
        Int128 aCoefficient = a.coefficient_;
        int aScale = a.scale_;
        if (aScale == bScale) {
            const Int128 sum = aCoefficient + bCoefficient;  // below 2^97 in magnitude
            if (Magnitude(sum) <= kMaxCoefficient) return Decimal(sum, bScale);
        }
        // Addition does not depend on order, so the operands may change places; each coefficient
        // must move together with its scale.
        if (aScale > bScale) {
            std::swap(aCoefficient, bCoefficient);
            std::swap(aScale, bScale);
        }
        // Now aScale <= bScale: bring a to b's scale.
        const int shift = bScale - aScale;
        const UInt128 aMagnitude = Magnitude(aCoefficient);
        // Both factors then fit in 64 bits, so their product cannot overflow 128 bits. Anything
        // larger goes to AddWide.
        if (aMagnitude <= UINT64_MAX && shift <= 19) {
            const UInt128 scaled = UInt128(static_cast<std::uint64_t>(aMagnitude)) *
                                   static_cast<std::uint64_t>(kPow10[shift]);
            if (scaled <= kMaxCoefficient) {
                const Int128 sum = (aCoefficient < 0 ? -static_cast<Int128>(scaled)
                                                     : static_cast<Int128>(scaled)) +
                                   bCoefficient;
                if (Magnitude(sum) <= kMaxCoefficient) return Decimal(sum, bScale);
            }
        }
        return AddWide(aCoefficient, bCoefficient, shift, bScale);
    }

    // a * 10^shift + b where that may not fit: kept out of line so the common case stays small.
    [[gnu::noinline]] static Decimal AddWide(Int128 aCoefficient, Int128 bCoefficient, int shift,
                                             int bScale) {
        Wide aWide = Wide::From(Magnitude(aCoefficient));
        aWide.MultiplyByPow10(shift);
        const Wide bWide = Wide::From(Magnitude(bCoefficient));
        const bool aNegative = aCoefficient < 0, bNegative = bCoefficient < 0;
        // Wide has no sign, so equal signs add the magnitudes, and unlike signs subtract the
        // smaller from the larger and take the larger one's sign. Subtract depends on that order.
        if (aNegative == bNegative) {
            aWide.Add(bWide);
            return Fit(aNegative, aWide, bScale, "addition");
        }
        if (aWide >= bWide) {
            aWide.Subtract(bWide);
            return Fit(aNegative, aWide, bScale, "addition");
        }
        Wide difference = bWide;
        difference.Subtract(aWide);
        return Fit(bNegative, difference, bScale, "addition");
    }

    static Decimal Multiply(const Decimal& a, const Decimal& b) {
        const UInt128 aMagnitude = Magnitude(a.coefficient_),
                      bMagnitude = Magnitude(b.coefficient_);
        const bool negative = (a.coefficient_ < 0) != (b.coefficient_ < 0);
        // The scales add, up to 56, and Fit brings them back to 28. For 1.5 * 0.25, 15 * 25 gives
        // 375 at scale 3, that is 0.375.
        const int scale = a.scale_ + b.scale_;
        if (aMagnitude <= UINT64_MAX && bMagnitude <= UINT64_MAX && scale <= Decimal::kMaxScale) {
            const UInt128 product = UInt128(static_cast<std::uint64_t>(aMagnitude)) *
                                    static_cast<std::uint64_t>(bMagnitude);
            if (product <= kMaxCoefficient) return Make(negative, product, scale);
        }
        return MultiplyWide(negative, aMagnitude, bMagnitude, scale);
    }

    [[gnu::noinline]] static Decimal MultiplyWide(bool negative, UInt128 aMagnitude,
                                                  UInt128 bMagnitude, int scale) {
        return Fit(negative, Wide::Product(aMagnitude, bMagnitude), scale, "multiplication");
    }

    static Decimal Divide(const Decimal& a, const Decimal& b) {
        if (b.coefficient_ == 0) throw DecimalError("Decimal division by zero");
        const UInt128 divisor = Magnitude(b.coefficient_);
        const bool negative = (a.coefficient_ < 0) != (b.coefficient_ < 0);
        UInt128 quotient = Magnitude(a.coefficient_) / divisor;
        UInt128 remainder = Magnitude(a.coefficient_) % divisor;
        // May be negative when the divisor has more decimals. For 6 / 0.5 the start is 6 / 5,
        // quotient 1 and remainder 1 at scale -1; one more digit gives 12 at scale 0.
        int scale = a.scale_ - b.scale_;
        // Long division, one decimal digit at a time, while digits remain and fit.
        while ((remainder != 0 || scale < 0) && scale < Decimal::kMaxScale) {
            // The remainder is below the divisor and so below 2^96, which leaves room in 128 bits
            // for the factor 10. For 1 / 8 the remainders 1, 2 and 4 yield the digits 1, 2 and 5,
            // so the quotient is 125 at scale 3.
            const UInt128 extended = remainder * 10;
            const UInt128 digit = extended / divisor;
            // Tests whether quotient * 10 + digit would pass the limit before computing it. At a
            // negative scale whole digits are still missing, so that is an overflow; otherwise
            // only further decimals are lost and rounding finishes the job.
            if (quotient > (kMaxCoefficient - digit) / 10) {
                if (scale < 0) throw DecimalError("Decimal overflow in division");
                break;
            }
            quotient = quotient * 10 + digit;
            remainder = extended % divisor;
            ++scale;
        }
        if (remainder != 0) {
            // Comparing twice the remainder with the divisor finds the half without fractions. 2 /
            // 3 stops after 28 sixes with remainder 2, and since 4 > 3 the last digit becomes 7.
            const UInt128 twice = remainder * 2;
            if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) ++quotient;
            // Rounding up can reach 2^96 exactly; Fit then drops a digit, or throws at scale 0.
            if (quotient > kMaxCoefficient)
                return Fit(negative, Wide::From(quotient), scale, "division");
        }
        return Make(negative, quotient, scale);
    }

    static std::strong_ordering Compare(const Decimal& a, const Decimal& b) {
        if (a.scale_ == b.scale_) return a.coefficient_ <=> b.coefficient_;
        const int aSign = (a.coefficient_ > 0) - (a.coefficient_ < 0);
        const int bSign = (b.coefficient_ > 0) - (b.coefficient_ < 0);
        // Unlike signs settle the order without scaling, and two zeros are equal whatever their
        // scales.
        if (aSign != bSign || aSign == 0) return aSign <=> bSign;
        // Same sign, both non-zero: bring the smaller scale up to the larger one.
        const bool aLower = a.scale_ < b.scale_;
        const Decimal& low = aLower ? a : b;
        const Decimal& high = aLower ? b : a;
        Int128 scaled = 0;
        std::strong_ordering lowVersusHigh = std::strong_ordering::equal;
        // The scaled value may need far more than 96 bits, so the multiplication is checked. For
        // 1.5 against 1.50, 15 is scaled to 150 and the two compare equal.
        if (__builtin_mul_overflow(
                low.coefficient_, static_cast<Int128>(kPow10[high.scale_ - low.scale_]), &scaled)) {
            // The scaled magnitude passes 2^127, far beyond any coefficient.
            lowVersusHigh = aSign > 0 ? std::strong_ordering::greater : std::strong_ordering::less;
        } else {
            lowVersusHigh = scaled <=> high.coefficient_;
        }
        if (aLower) return lowVersusHigh;
        // The comparison was made from the side with the smaller scale; when that is b, the result
        // is reversed.
        return 0 <=> lowVersusHigh;
    }

    // Accepts an optional sign, at least one digit, an optional point that must have digits after
    // it, and an optional exponent. ".5", "5.", "1e" and text with spaces give no value.
    static std::optional<Decimal> Parse(std::string_view text) noexcept {
        const std::size_t size = text.size();
        std::size_t i = 0;
        bool negative = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        const std::size_t intBegin = i;
        while (i < size && IsDigit(text[i])) ++i;
        const std::string_view intDigits = text.substr(intBegin, i - intBegin);
        if (intDigits.empty()) return std::nullopt;
        std::string_view fracDigits;
        if (i < size && text[i] == '.') {
            const std::size_t fracBegin = ++i;
            while (i < size && IsDigit(text[i])) ++i;
            fracDigits = text.substr(fracBegin, i - fracBegin);
            if (fracDigits.empty()) return std::nullopt;
        }
        long long exponent = 0;
        if (i < size && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            bool exponentNegative = false;
            if (i < size && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
            const std::size_t exponentBegin = i;
            constexpr long long kExponentCap = 1'000'000;  // far past any representable value
            while (i < size && IsDigit(text[i])) {
                // The cap keeps a long run of exponent digits from overflowing while the loop
                // still consumes them, so the check for trailing text stays correct.
                exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
                ++i;
            }
            if (i == exponentBegin) return std::nullopt;
            if (exponentNegative) exponent = -exponent;
        }
        if (i != size) return std::nullopt;

        // The fraction is read as part of one whole number, so its length comes off the exponent:
        // "1.25e1" becomes 125 * 10^-1, that is 12.5.
        return ParseDigits(negative, intDigits, fracDigits,
                           exponent - static_cast<long long>(fracDigits.size()));
    }

    // The value (digits of intDigits then fracDigits) * 10^exponent, exactly or not at all.
    static std::optional<Decimal> ParseDigits(bool negative, std::string_view intDigits,
                                              std::string_view fracDigits, long long exponent) {
        const std::size_t total = intDigits.size() + fracDigits.size();
        // Reads the two digit runs as one sequence without joining them in a new string.
        const auto digitAt = [&](std::size_t index) {
            const char c =
                index < intDigits.size() ? intDigits[index] : fracDigits[index - intDigits.size()];
            return static_cast<unsigned>(c - '0');
        };
        std::size_t first = 0;
        while (first < total && digitAt(first) == 0) ++first;
        if (first == total) {
            // Zero keeps its written decimals within the limits: "0.00" has scale 2, "0e5" scale
            // 0, and any number of decimals past 28 becomes 28.
            const long long scale =
                std::clamp(-exponent, 0LL, static_cast<long long>(Decimal::kMaxScale));
            return Decimal(0, static_cast<int>(scale));
        }
        std::size_t last = total - 1;
        while (digitAt(last) == 0) --last;
        const auto significant = static_cast<long long>(total - first);
        const auto trailingZeros = static_cast<long long>(total - 1 - last);
        // Only trailing zeros of the fraction may go, and only as many as the value needs to fit.
        const long long fewestDropped = std::max(0LL, -exponent - Decimal::kMaxScale);
        // The smallest drop that fits wins, so "1.50" stays 150 at scale 2. A 1 with 30 decimal
        // zeros must lose two to reach scale 28. "1e-29" would have to lose one but has no zero to
        // give, so the loop does not run and there is no value: digits are not rounded away.
        const long long mostDropped = std::min(trailingZeros, std::max(0LL, -exponent));
        for (long long dropped = fewestDropped; dropped <= mostDropped; ++dropped) {
            const long long shift = std::max(0LL, exponent + dropped);
            const long long kept = significant - dropped;
            // No coefficient has more than 29 digits. The test also keeps the value within 128
            // bits and the index into kPow10 in range.
            if (kept + shift > 29) continue;
            UInt128 value = 0;
            for (auto index = first; index < first + static_cast<std::size_t>(kept); ++index) {
                value = value * 10 + digitAt(index);
            }
            value *= kPow10[shift];
            if (value <= kMaxCoefficient) {
                return Make(negative, value,
                            static_cast<int>(std::max(0LL, -(exponent + dropped))));
            }
        }
        return std::nullopt;
    }
};

bool Decimal::ParseInGeneral(std::string_view text, Decimal& out) noexcept {
    const std::optional<Decimal> value = DecimalMath::Parse(text);
    // On failure the caller's value is left untouched.
    if (value) out = *value;
    return value.has_value();
}

Decimal Decimal::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return *value;
    throw DecimalError("Not a decimal number: " + Quoted(text));
}

std::string Decimal::ToString() const {
    char digits[40];
    char* end = WriteDigits(digits, Magnitude(coefficient_));
    const auto count = static_cast<int>(end - digits);
    std::string text;
    // The 3 extra characters cover a minus sign and a leading "0.".
    text.reserve(static_cast<std::size_t>(count) + static_cast<std::size_t>(scale_) + 3);
    if (coefficient_ < 0) text += '-';
    if (scale_ == 0) {
        text.append(digits, end);
    } else if (count <= scale_) {
        text += "0.";
        // Fills the places between the point and the first digit: 5 at scale 3 has one digit, so
        // two zeros give "0.005".
        text.append(static_cast<std::size_t>(scale_ - count), '0');
        text.append(digits, end);
    } else {
        // The point goes before the last scale_ digits, so 1234 at scale 2 gives "12.34".
        text.append(digits, end - scale_);
        text += '.';
        text.append(end - scale_, end);
    }
    return text;
}

Decimal Decimal::Abs() const noexcept {
    return coefficient_ < 0 ? Decimal(-coefficient_, scale_) : *this;
}

Decimal Decimal::operator-() const noexcept {
    return Decimal(-coefficient_, scale_);
}

Decimal Decimal::Round(int decimals) const {
    if (decimals < 0 || decimals > kMaxScale) {
        throw DecimalError("Decimal places out of range: " + std::to_string(decimals));
    }
    // A value that already has no more decimals than asked is returned as it is, not padded with
    // zeros.
    if (decimals >= scale_) return *this;
    const UInt128 divisor = kPow10[scale_ - decimals];
    const UInt128 magnitude = Magnitude(coefficient_);
    UInt128 quotient = magnitude / divisor;
    const UInt128 twice = (magnitude % divisor) * 2;
    // An exact half goes to the even neighbour: to one decimal, 1.25 gives 1.2 and 1.35 gives 1.4.
    // Working on the magnitude treats negative values the same way.
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) ++quotient;
    return DecimalMath::Make(coefficient_ < 0, quotient, decimals);
}

Decimal Decimal::Truncate() const noexcept {
    // Integer division discards the fraction toward zero, so -2.7 gives -2.
    return Decimal(coefficient_ / static_cast<Int128>(kPow10[scale_]), 0);
}

Decimal Decimal::Floor() const noexcept {
    const auto divisor = static_cast<Int128>(kPow10[scale_]);
    const Int128 whole = coefficient_ / divisor;
    // Division has already rounded toward zero, so only a negative remainder needs one less: -2.7
    // goes from -2 to -3, while 2.7 stays 2.
    return Decimal(coefficient_ % divisor < 0 ? whole - 1 : whole, 0);
}

Decimal Decimal::Ceiling() const noexcept {
    const auto divisor = static_cast<Int128>(kPow10[scale_]);
    const Int128 whole = coefficient_ / divisor;
    // The mirror case: 2.1 goes from 2 to 3, while -2.7 stays at -2.
    return Decimal(coefficient_ % divisor > 0 ? whole + 1 : whole, 0);
}

double Decimal::ToDouble() const noexcept {
    // Going through the text lets from_chars pick the nearest double in one rounding; converting
    // the coefficient and then dividing could round twice.
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t Decimal::ToInt64() const {
    const auto divisor = static_cast<Int128>(kPow10[scale_]);
    // Only the value counts, not the scale: 3.00 converts to 3, while 2.50 throws.
    if (coefficient_ % divisor != 0)
        throw DecimalError("Decimal " + ToString() + " is not a whole number");
    const Int128 whole = coefficient_ / divisor;
    // The range is checked in 128 bits, before the narrowing that could change the value.
    if (whole < INT64_MIN || whole > INT64_MAX)
        throw DecimalError("Decimal " + ToString() + " is out of the int64 range");
    return static_cast<std::int64_t>(whole);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalMath::Add(a, b.coefficient_, b.scale_);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    // A coefficient has at most 96 bits, so negating it cannot overflow Int128.
    return DecimalMath::Add(a, -b.coefficient_, b.scale_);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return DecimalMath::Multiply(a, b);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    return DecimalMath::Divide(a, b);
}

bool operator==(const Decimal& a, const Decimal& b) noexcept {
    return DecimalMath::Compare(a, b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    return DecimalMath::Compare(a, b);
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.ToString();
}
