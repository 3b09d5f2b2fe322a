#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine::ui {

// A piece of text drawn in one colour (none: the label's own colour).
struct TextRun {
    std::string text;
    std::optional<Color> color;
};

// Reads the colour markup of rich-text labels:
//   <color=red>..</color>, <color=#RRGGBB>..</color>, <color=#RRGGBBAA>..</color> (nestable)
//   <noparse>..</noparse>: everything inside is plain text
// A tag that is not one of these (or names an unknown colour) is plain text; an unclosed colour
// runs to the end.
std::vector<TextRun> ParseRichText(std::string_view text);

// The text without its markup, as a rich-text label shows it.
std::string StripRichText(std::string_view text);

// Makes text safe for a rich-text label: it shows exactly as given and is never read as markup.
// Every text that comes from other players (names, chat lines) goes through this.
std::string EscapeRichText(std::string_view text);

}  // namespace engine::ui
