#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace engine::ui {

// The length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
inline std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

inline std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();
         i += CodePointLength(static_cast<unsigned char>(text[i])))
        ++count;
    return count;
}

// The byte offset where the code point before `end` starts.
inline std::size_t PreviousCodePoint(std::string_view text, std::size_t end) {
    if (end == 0) return 0;
    std::size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

// The first `count` code points of text.
inline std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; i < text.size() && count > 0; --count)
        i += CodePointLength(static_cast<unsigned char>(text[i]));
    return text.substr(0, std::min(i, text.size()));
}

}  // namespace engine::ui
