/*
 * Lays label text out into lines and places them in a rectangle. Text::Layout() turns the text
 * into coloured runs, splits these into words, spaces and line breaks, and LayOut() feeds them to
 * a LineBuilder. Best fit repeats that step at falling sizes, and a one-line label may be laid out
 * again from its end only. The result is cached under a key of its inputs. Tokens are views into
 * the runs, so the runs must outlive them unchanged.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

void Text::SetWrittenText(std::string_view written) {
    text = richText ? EscapeRichText(written) : std::string(written);
}

namespace {

enum class TokenKind { Word, Space, Newline };

// `run` is the index of the run that `text` points into, from which the colour is taken later.
struct Token {
    std::string_view text;
    std::size_t run;
    TokenKind kind;
};

// "ab  c\n" gives a word, one token for both spaces, a word and a newline. Tokens stop at the end
// of a run, so a word in two colours becomes two words. Comparing bytes is enough for UTF-8, where
// a space or newline byte cannot be part of a longer character.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                tokens.push_back({text.substr(i, 1), r, TokenKind::Newline});
                ++i;
                continue;
            }
            const bool space = c == ' ';
            std::size_t j = i;
            while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
            tokens.push_back(
                {text.substr(i, j - i), r, space ? TokenKind::Space : TokenKind::Word});
            i = j;
        }
    }
    return tokens;
}

// The length in bytes of the longest run of whole characters at the start of `text` that
// `fits` takes (0 when not even the first character fits). Widths grow with the text, so the
// length is found by doubling, then halving: a few measures of pieces about as long as the
// result, however long the text.
template <class Fits>
std::size_t LongestFittingPrefix(std::string_view text, Fits fits) {
    auto bytes = [&](std::size_t characters) { return FirstCodePoints(text, characters).size(); };
    std::size_t good = 0;  // a number of characters that fits
    std::size_t bad = 1;   // one that does not (or reaches past the end of a text that does not)
    // If 5 of 20 characters fit, 1, 2 and 4 pass and 8 fails; the halving below then tries 6,
    // which fails, and 5, which passes.
    for (;;) {
        const std::size_t end = bytes(bad);
        if (!fits(text.substr(0, end))) break;
        good = bad;
        // Without this exit a text that fits whole would keep the doubling going for ever.
        if (end == text.size()) return end;
        bad *= 2;
    }
    // Keeps `good` fitting and `bad` not fitting until they are neighbours. When the very first
    // try failed, good is still 0 and the loop is skipped.
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        if (fits(text.substr(0, bytes(middle))))
            good = middle;
        else
            bad = middle;
    }
    return bytes(good);
}

// The length in bytes of the longest run of whole characters at the end of `text` that `fits`
// takes (0 when not even the last character fits), found like LongestFittingPrefix.
template <class Fits>
std::size_t LongestFittingSuffix(std::string_view text, Fits fits) {
    // Steps back character by character from the end, so that a piece does not start in the middle
    // of a character.
    auto bytes = [&](std::size_t characters) {
        std::size_t start = text.size();
        for (; characters > 0 && start > 0; --characters) start = PreviousCodePoint(text, start);
        return text.size() - start;
    };
    std::size_t good = 0;
    std::size_t bad = 1;
    for (;;) {
        const std::size_t length = bytes(bad);
        if (!fits(text.substr(text.size() - length))) break;
        good = bad;
        if (length == text.size()) return length;
        bad *= 2;
    }
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        if (fits(text.substr(text.size() - bytes(middle))))
            good = middle;
        else
            bad = middle;
    }
    return bytes(good);
}

// The runs cut to their last `bytes` bytes.
std::vector<TextRun> LastBytes(const std::vector<TextRun>& runs, std::size_t bytes) {
    std::vector<TextRun> out;
    // Walks back from the last run and inserts at the front to keep the order. The last 3 bytes of
    // "abc" and "de" are "c" and "de", each with its own colour.
    for (auto run = runs.rbegin(); run != runs.rend() && bytes > 0; ++run) {
        const std::size_t take = std::min(bytes, run->text.size());
        out.insert(out.begin(), TextRun{run->text.substr(run->text.size() - take), run->color});
        bytes -= take;
    }
    return out;
}

// Builds lines segment by segment; segments of the same run on one line are joined. With a
// line limit, it is Full() once a line past the limit has been started: what follows would be
// cut anyway, so the layout stops there.
class LineBuilder {
  public:
    // Keeps references to the runs and the metrics, so both must outlive the builder.
    LineBuilder(const std::vector<TextRun>& runs, const FontMetrics& metrics, int size, bool bold,
                std::size_t maxLines)
        : runs_(runs), metrics_(metrics), size_(size), bold_(bold), maxLines_(maxLines) {}

    // With a limit of 2 this turns true when the third line is started. That extra line is how
    // LayOut() learns that something was cut.
    bool Full() const { return lines_.size() > maxLines_; }

    float Measure(std::string_view text) const { return metrics_.Width(text, size_, bold_); }
    bool LineEmpty() const { return lineEmpty_; }
    float LineWidth() const { return lines_.empty() ? 0 : lines_.back().width; }

    void Append(std::string_view text, std::size_t run) {
        if (lines_.empty()) lines_.emplace_back();
        TextLine& line = lines_.back();
        // lastRun_ still names a run of the previous line after NewLine(), so an empty line must
        // open a new run whatever it says.
        if (line.runs.empty() || lastRun_ != run) {
            line.runs.push_back(TextRun{{}, runs_[run].color});
            lastRun_ = run;
        }
        line.runs.back().text.append(text);
        line.width += Measure(text);
        lineEmpty_ = false;
    }
    void NewLine() {
        // Creates the line being ended if there is none yet, so a text that starts with a line
        // break gets an empty first line.
        if (lines_.empty()) lines_.emplace_back();
        lines_.emplace_back();
        lineEmpty_ = true;
    }
    std::vector<TextLine> Take() {
        // Even an empty text has one line, and so the height of one.
        if (lines_.empty()) lines_.emplace_back();
        return std::move(lines_);
    }

  private:
    const std::vector<TextRun>& runs_;
    const FontMetrics& metrics_;
    int size_;
    bool bold_;
    std::size_t maxLines_;
    std::vector<TextLine> lines_;
    std::size_t lastRun_ = 0;
    bool lineEmpty_ = true;
};

// LayOut() reads box.x only with wrap and box.y only with truncate, so PreferredSize() can leave
// the box empty.
struct LayoutRequest {
    int size;
    Vec2 box;
    bool wrap;
    bool truncate;
    bool breakLongWords;
    bool bold;
    float lineSpacing;
};

// Lays the tokens out at one size; `fits` tells whether everything fitted the box.
TextLayout LayOut(const std::vector<TextRun>& runs, const std::vector<Token>& tokens,
                  const LayoutRequest& request, bool& fits) {
    const FontMetrics& metrics = CurrentFontMetrics();
    const float lineHeight = metrics.LineHeight(request.size) * request.lineSpacing;
    // The lines that the box holds when lines past its height are cut.
    std::size_t maxLines = std::numeric_limits<std::size_t>::max();
    // The small addition keeps a rounding error from losing a line: a box three lines high may
    // divide to 2.99999 and still holds 3. A box lower than one line holds none.
    if (request.truncate && lineHeight > 0)
        maxLines = static_cast<std::size_t>(
            std::max(0.0f, std::floor(request.box.y / lineHeight + 1e-4f)));
    LineBuilder lines(runs, metrics, request.size, request.bold, maxLines);
    // Cleared by lines cut at the limit, or by a word wider than the box when words may not be
    // broken. Height alone does not clear it when truncate is off.
    fits = true;
    // Spaces wait here until the next word shows whether it stays on the line. Those at a wrap are
    // dropped, and those at the very end of the text are neither shown nor counted in the width.
    std::vector<const Token*> pendingSpaces;
    bool afterWrap = false;
    auto placeWord = [&](std::string_view word, std::size_t run) {
        float spaceWidth = 0;
        for (const Token* s : pendingSpaces) spaceWidth += lines.Measure(s->text);
        const float width = lines.Measure(word);
        // In a box 100 wide, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // goes to a new line. On an empty line wrapping would gain nothing.
        if (request.wrap && !lines.LineEmpty() &&
            lines.LineWidth() + spaceWidth + width > request.box.x) {
            lines.NewLine();
            pendingSpaces.clear();
            afterWrap = true;
        }
        // Spaces at the start of the text or after a line break are kept as an indent.
        if (!afterWrap || !lines.LineEmpty())
            for (const Token* s : pendingSpaces) lines.Append(s->text, s->run);
        pendingSpaces.clear();
        if (request.wrap && width > request.box.x) {
            if (!request.breakLongWords) {
                // Makes best fit go on to a smaller size instead of breaking the word.
                fits = false;
                lines.Append(word, run);
                return;
            }
            // Cut the word into pieces that each fit a line (at least one character a line).
            std::string_view rest = word;
            while (!rest.empty() && !lines.Full()) {
                std::size_t take = LongestFittingPrefix(rest, [&](std::string_view piece) {
                    return lines.LineWidth() + lines.Measure(piece) <= request.box.x;
                });
                // When nothing fits beside what the line already holds, a fresh line is tried. If
                // that is too narrow as well, one character is placed regardless, so the loop gets
                // ahead in a box of any width.
                if (take == 0) {
                    if (!lines.LineEmpty()) {
                        lines.NewLine();
                        continue;
                    }
                    take = FirstCodePoints(rest, 1).size();
                }
                lines.Append(rest.substr(0, take), run);
                rest = rest.substr(take);
                // The last piece leaves its line open, so the next word can follow on it.
                if (!rest.empty()) lines.NewLine();
            }
            afterWrap = true;
            return;
        }
        lines.Append(word, run);
    };
    for (const Token& token : tokens) {
        if (lines.Full()) break;
        switch (token.kind) {
            case TokenKind::Newline:
                // Spaces before a line break are written out and count in the line's width, unlike
                // those at a wrap.
                for (const Token* s : pendingSpaces) lines.Append(s->text, s->run);
                pendingSpaces.clear();
                lines.NewLine();
                afterWrap = false;
                break;
            case TokenKind::Space:
                pendingSpaces.push_back(&token);
                break;
            case TokenKind::Word:
                placeWord(token.text, token.run);
                if (!lines.LineEmpty()) afterWrap = false;
                break;
        }
    }
    TextLayout layout;
    layout.fontSize = request.size;
    layout.lineHeight = lineHeight;
    layout.lines = lines.Take();
    if (layout.lines.size() > maxLines) {
        fits = false;
        layout.lines.resize(maxLines);
    }
    return layout;
}

// One line with the end of the runs, as many whole characters as fit the box's width (at least
// the last one).
TextLayout EndOnOneLine(const std::vector<TextRun>& runs, LayoutRequest request) {
    std::string whole;
    for (const TextRun& run : runs) whole += run.text;
    const FontMetrics& metrics = CurrentFontMetrics();
    std::size_t end = LongestFittingSuffix(whole, [&](std::string_view piece) {
        return metrics.Width(piece, request.size, request.bold) <= request.box.x;
    });
    // Shows the last character even where it is wider than the box.
    if (end == 0) end = whole.size() - PreviousCodePoint(whole, whole.size());
    const std::vector<TextRun> shown = LastBytes(runs, end);
    // The piece already fits, and wrapping must not split it again. The truncate setting still
    // applies.
    request.wrap = false;
    bool fits = true;
    return LayOut(shown, Tokenize(shown), request, fits);
}

}  // namespace

Vec2 LinePosition(const TextLayout& layout, TextAnchor alignment, const Rect& rect,
                  std::size_t line) {
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float lineWidth = line < layout.lines.size() ? layout.lines[line].width : 0;
    float x = rect.x;
    if (column == 1) x += (rect.width - lineWidth) / 2;
    if (column == 2) x += rect.width - lineWidth;
    // Two lines of 20 in a rectangle at y 0 with height 100 make a block of 40. The first line's
    // top is then 100 for the upper row, 70 for the middle and 40 for the lower; the second line
    // is 20 further down.
    const float block = layout.lineHeight * static_cast<float>(layout.lines.size());
    float top = rect.y + rect.height;
    if (row == 1) top -= (rect.height - block) / 2;
    if (row == 2) top = rect.y + block;
    return {x, top - layout.lineHeight * static_cast<float>(line)};
}

const TextLayout& Text::Layout() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    // Must hold every input of the layout: a new field that affects it has to be added here, or
    // stale lines are returned. The alignment is absent because LinePosition() applies it
    // afterwards.
    CacheKey key{text,
                 fontSize,
                 minSize,
                 maxSize,
                 bold,
                 richText,
                 bestFit,
                 horizontalOverflow,
                 verticalOverflow,
                 showEndOnOneLine,
                 lineSpacing,
                 rect ? rect->Size() : Vec2{},
                 FontMetricsGeneration()};
    // The returned reference is to the cached member, which a later call overwrites once an input
    // has changed.
    if (cached_ && key == key_) return layout_;
    key_ = std::move(key);
    cached_ = true;

    const std::vector<TextRun> runs =
        richText ? ParseRichText(text) : std::vector<TextRun>{TextRun{text, {}}};
    const std::vector<Token> tokens = Tokenize(runs);
    LayoutRequest request{fontSize, key_.size, !horizontalOverflow, !verticalOverflow,
                          true,     bold,      lineSpacing};
    bool fits = false;
    if (bestFit) {
        const int low = std::max(1, std::min(minSize, maxSize));
        // From 10 to 40 this tries 40 down to 11 without breaking words and stops at the first
        // size that fits. Size 10 is left to the call below, where words may be broken.
        for (int size = std::max(minSize, maxSize); size > low && !fits; --size) {
            request.size = size;
            request.breakLongWords = false;
            layout_ = LayOut(runs, tokens, request, fits);
        }
        if (!fits) {
            request.size = low;
            request.breakLongWords = true;
        }
    }
    // Runs for a fixed font size too, since fits starts out false.
    if (!fits) layout_ = LayOut(runs, tokens, request, fits);
    const bool oneLine = layout_.lines.size() == 1 && fits;
    if (showEndOnOneLine && request.wrap && !oneLine &&
        std::none_of(tokens.begin(), tokens.end(),
                     [](const Token& t) { return t.kind == TokenKind::Newline; }))
        layout_ = EndOnOneLine(runs, request);
    return layout_;
}

int Text::FittedFontSize() const {
    return Layout().fontSize;
}

// Lays out anew on each call and ignores bestFit.
Vec2 Text::PreferredSize() const {
    const std::vector<TextRun> runs =
        richText ? ParseRichText(text) : std::vector<TextRun>{TextRun{text, {}}};
    bool fits = true;
    const TextLayout layout =
        LayOut(runs, Tokenize(runs),
               LayoutRequest{fontSize, {}, false, false, false, bold, lineSpacing}, fits);
    float width = 0;
    for (const auto& line : layout.lines) width = std::max(width, line.width);
    return {width, layout.lineHeight * static_cast<float>(layout.lines.size())};
}

}  // namespace engine::ui
