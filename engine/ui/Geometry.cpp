/*
 * Turns a colour written as hexadecimal digits or as a name into components from 0 to 1. Text that
 * fits neither form gives no value instead of a default colour.
 */
#include "engine/ui/Geometry.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine::ui {
namespace {

constexpr std::array<std::pair<std::string_view, unsigned>, 23> kNamedColors = {{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast comes first because tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

float Channel(unsigned value, int shift) {
    // For 0xffa500 a shift of 8 leaves 0xa5 = 165, which gives 165 / 255, about 0.65.
    return static_cast<float>((value >> shift) & 0xff) / 255.0f;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // At most eight digits pass, so the value fits into 32 bits.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned value = 0;
        for (char c : hex) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(d);
        }
        if (hex.size() == 6)
            return Color{Channel(value, 16), Channel(value, 8), Channel(value, 0), 1};
        // The alpha digits push red up to bit 24: "#ff000080" gives red 1 and alpha 128 / 255,
        // about 0.5.
        return Color{Channel(value, 24), Channel(value, 16), Channel(value, 8), Channel(value, 0)};
    }
    // Names must match exactly in lower case, whereas hexadecimal digits may have either case.
    for (const auto& [name, rgb] : kNamedColors)
        if (name == text) return Color{Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), 1};
    return std::nullopt;
}

}  // namespace engine::ui
