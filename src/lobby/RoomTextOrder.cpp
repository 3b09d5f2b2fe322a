#include "lobby/RoomTextOrder.h"

#include <array>

namespace lobby {
namespace {

using namespace std::string_view_literals;

constexpr char32_t kReplacement = 0xFFFD;

// One code point of `text` from `pos`, which it advances; a broken sequence yields its first
// byte as the replacement character.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += length;
    return value;
}

// The base letter of each code point from U+00C0 to U+017F, in its case; 0 for the few that
// are not Latin letters with a base (the multiplication and division signs, thorn).
constexpr std::string_view kLatinBase =
    "AAAAAAACEEEEIIII"    // C0-CF (C6 is the ligature, expanded below)
    "DNOOOOO\0OUUUUY\0s"  // D0-DF (DF is sharp s, expanded below)
    "aaaaaaaceeeeiiii"    // E0-EF
    "dnooooo\0ouuuuy\0y"  // F0-FF
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRr"
    "SsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"sv;
static_assert(kLatinBase.size() == 0x180 - 0xC0);

// The letters that stand for two: their second letter.
char SecondLetter(char32_t c) {
    switch (c) {
        case 0xC6:
            return 'E';  // Æ
        case 0xE6:
            return 'e';
        case 0xDF:
            return 's';  // ß
        case 0x152:
            return 'E';  // Œ
        case 0x153:
            return 'e';
        case 0x132:
            return 'J';  // Ĳ
        case 0x133:
            return 'j';
        default:
            return 0;
    }
}

enum Class : std::uint32_t { kBlank = 1, kPunctuation = 2, kDigit = 3, kLetter = 4, kOther = 5 };

std::uint32_t Weight(Class cls, std::uint32_t value) {
    return (cls << 24) | value;
}

// The lower case of the basic Greek and Cyrillic letters; other code points unchanged.
char32_t FoldOtherScript(char32_t c, bool& upper) {
    upper = false;
    if ((c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) {
        upper = true;
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        upper = true;
        return c + 0x50;
    }
    if (c == 0x3C2) return 0x3C3;  // final sigma
    return c;
}

}  // namespace

RoomTextKey::RoomTextKey(std::string_view text) : bytes_(text) {
    const auto addLetter = [this](char letter, std::uint32_t accent) {
        const bool upper = letter >= 'A' && letter <= 'Z';
        const char lower = upper ? static_cast<char>(letter - 'A' + 'a') : letter;
        primary_.push_back(Weight(kLetter, static_cast<std::uint32_t>(lower)));
        accents_.push_back(accent);
        cases_.push_back(upper ? 1 : 0);
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            addLetter(static_cast<char>(c), 0);
        } else if (c >= '0' && c <= '9') {
            primary_.push_back(Weight(kDigit, c));
            accents_.push_back(0);
            cases_.push_back(0);
        } else if (c == ' ' || c == '\t' || c == 0xA0) {
            primary_.push_back(Weight(kBlank, c));
            accents_.push_back(0);
            cases_.push_back(0);
        } else if (c < 0x80) {
            primary_.push_back(Weight(kPunctuation, c));
            accents_.push_back(0);
            cases_.push_back(0);
        } else if (c >= 0xC0 && c < 0x180 && kLatinBase[c - 0xC0] != '\0') {
            addLetter(kLatinBase[c - 0xC0], c);
            if (const char second = SecondLetter(c)) addLetter(second, c);
        } else {
            bool upper = false;
            const char32_t folded = FoldOtherScript(c, upper);
            primary_.push_back(Weight(kOther, 0) + folded);
            accents_.push_back(0);
            cases_.push_back(upper ? 1 : 0);
        }
    }
}

std::strong_ordering CompareRoomText(std::string_view a, std::string_view b) {
    return RoomTextKey(a) <=> RoomTextKey(b);
}

}  // namespace lobby
