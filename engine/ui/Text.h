#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One line of laid-out text: its runs and its width.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

// The text laid out in a rectangle: the font size used and the lines, top to bottom.
struct TextLayout {
    int fontSize = 0;
    float lineHeight = 0;
    std::vector<TextLine> lines;
};

// The top-left corner of a laid-out line inside a rectangle (y up: the line's top edge).
Vec2 LinePosition(const TextLayout& layout, TextAnchor alignment, const Rect& rect,
                  std::size_t line);

// A text label. With richText on, colour tags are read (see RichText.h); with bestFit on, the
// font size is the largest from minSize to maxSize at which the wrapped text fits the rectangle.
// Lines wrap at spaces (and inside a word longer than the line) unless horizontalOverflow is set;
// lines that do not fit the height are cut unless verticalOverflow is set. With showEndOnOneLine
// on (a one-line input field's label), a text without line breaks that does not fit one line of
// the rectangle is not wrapped: its end, as many whole characters as fit, is shown on one line.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool horizontalOverflow = false;
    bool verticalOverflow = false;
    float lineSpacing = 1;
    bool showEndOnOneLine = false;

    void SetText(std::string value) { text = std::move(value); }
    // Shows a text that a player or a server wrote exactly as written: escaped where the label
    // reads markup, as it is where it does not.
    void SetWrittenText(std::string_view written);

    // The font size the label is drawn at: the fitted size with bestFit, else fontSize.
    int FittedFontSize() const;
    // Lays the text out in the object's current rectangle (cached until something changes).
    const TextLayout& Layout() const;
    // The width and height the text needs at its font size on one unbounded line each.
    Vec2 PreferredSize() const;

  private:
    struct CacheKey {
        std::string text;
        int fontSize, minSize, maxSize;
        bool bold, richText, bestFit, horizontalOverflow, verticalOverflow, showEndOnOneLine;
        float lineSpacing;
        Vec2 size;
        unsigned metrics;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    };
    mutable CacheKey key_{};
    mutable bool cached_ = false;
    mutable TextLayout layout_;
};

}  // namespace engine::ui
