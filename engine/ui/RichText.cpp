/*
 * Splits text into coloured runs in one pass from '<' to '<', keeping a stack of open colours and
 * a flag for noparse sections. StripRichText joins the runs of the same parser, so both agree on
 * what counts as markup. EscapeRichText relies on the parser's noparse handling to make each '<'
 * literal.
 */
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";
constexpr std::string_view kColorOpen = "<color=";
constexpr std::string_view kColorClose = "</color>";

// Reads "<color=VALUE>" at the start of text; the length of the tag, or 0 when it is not one.
std::size_t ReadColorTag(std::string_view text, Color& color) {
    if (!text.starts_with(kColorOpen)) return 0;
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) return 0;
    std::string_view value = text.substr(kColorOpen.size(), end - kColorOpen.size());
    // Quotes around the value are optional; the length check keeps a single quote character from
    // counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    auto parsed = ParseColor(value);
    if (!parsed) return 0;
    color = *parsed;
    return end + 1;
}

class RunBuilder {
  public:
    // Joins neighbouring pieces of equal colour into one run and drops empty ones, so a colour tag
    // with nothing inside leaves no run.
    void Append(std::string_view text, const std::optional<Color>& color) {
        if (text.empty()) return;
        if (runs_.empty() || runs_.back().color != color) runs_.push_back(TextRun{{}, color});
        runs_.back().text.append(text);
    }
    std::vector<TextRun> Take() { return std::move(runs_); }

  private:
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    RunBuilder runs;
    // The innermost open colour is at the back; closing it brings back the one around it.
    std::vector<Color> colors;
    bool noParse = false;
    std::size_t i = 0;
    auto current = [&]() -> std::optional<Color> {
        if (colors.empty()) return std::nullopt;
        return colors.back();
    };
    while (i < text.size()) {
        const std::size_t next = text.find('<', i);
        if (next == std::string_view::npos) {
            runs.Append(text.substr(i), current());
            break;
        }
        runs.Append(text.substr(i, next - i), current());
        const std::string_view rest = text.substr(next);
        std::size_t tag = 0;
        Color color;
        // Inside a noparse section only its closing tag counts; colour tags there stay text and
        // leave the stack alone.
        if (noParse) {
            if (rest.starts_with(kNoParseClose)) {
                noParse = false;
                tag = kNoParseClose.size();
            }
        } else if (rest.starts_with(kNoParseOpen)) {
            noParse = true;
            tag = kNoParseOpen.size();
        } else if (rest.starts_with(kColorClose) && !colors.empty()) {
            colors.pop_back();
            tag = kColorClose.size();
        } else if ((tag = ReadColorTag(rest, color)) != 0) {
            colors.push_back(color);
        }
        // Not a tag: only the '<' is taken as text, so the loop moves on and the characters after
        // it are scanned again. In "<<color=red>" the second '<' still opens a colour.
        if (tag == 0) {
            runs.Append("<", current());
            tag = 1;
        }
        i = next + tag;
    }
    return runs.Take();
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text)) out += run.text;
    return out;
}

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each '<' gets its own noparse section instead of one around the whole text, because a
        // closing noparse tag within the text would end that early.
        if (c == '<') {
            out += kNoParseOpen;
            out += '<';
            out += kNoParseClose;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine::ui
