/*
 * Checks rich text parsing and text layout by comparing runs, lines, sizes and positions with
 * hand-worked values. The parsing tests need no scene: they feed tagged strings to the parser and
 * look at the resulting runs or the stripped text. The layout tests put a label in the fixture's
 * world and use metrics in which characters have equal widths, so results follow from simple sums.
 * Those metrics are installed globally, so they are set before each layout test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using engine::ui::Color;
using engine::ui::EscapeRichText;
using engine::ui::ParseRichText;
using engine::ui::StripRichText;
using engine::ui::TextRun;

namespace {

const Color kRed{1, 0, 0, 1};
// The tag name "green" stands for a half-bright green, 128 of 255, and not for the full green of
// #00FF00.
const Color kGreen{0, 128.0f / 255.0f, 0, 1};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    const auto runs = ParseRichText("PvP GAME REQUEST <color=red>DECLINED</color>!");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "PvP GAME REQUEST ");
    // A run outside any tag carries no colour, which leaves the choice to whoever draws it.
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, "DECLINED");
    EXPECT_EQ(runs[1].color, kRed);
    EXPECT_EQ(runs[2].text, "!");
    EXPECT_FALSE(runs[2].color);
}

TEST(RichTextTest, NestedHexAndUnclosedTags) {
    // Closing the inner tag goes back to the enclosing green and not to no colour. The unclosed
    // red lasts to the end of the text. Eight hex digits include alpha: 80 is 128 of 255.
    const auto runs = ParseRichText("<color=green>a<color=#FF000080>b</color>c<color=red>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].color, kGreen);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(runs[2].color, kGreen);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_EQ(runs[3].color, kRed);
}

TEST(RichTextTest, AnythingThatIsNotAKnownTagIsPlainText) {
    // An unknown colour name, an unsupported tag, a closing tag without an opening one and an
    // unfinished tag all stay in the text as typed.
    const char* cases[] = {
        "<color=greey>x</color>", "a < b", "<b>bold</b>", "</color>", "<color=red", "<"};
    EXPECT_EQ(StripRichText(cases[0]), "<color=greey>x</color>");
    EXPECT_EQ(StripRichText(cases[1]), "a < b");
    EXPECT_EQ(StripRichText(cases[2]), "<b>bold</b>");
    EXPECT_EQ(StripRichText(cases[3]), "</color>");
    EXPECT_EQ(StripRichText(cases[4]), "<color=red");
    EXPECT_EQ(StripRichText(cases[5]), "<");
}

TEST(RichTextTest, EscapedTextShowsExactlyAsGivenAndTakesNoColour) {
    const std::string names[] = {"<color=red>Boss</color>",
                                 "</noparse><color=red>x",
                                 "<noparse>",
                                 "a<<b>>",
                                 "plain name",
                                 "</color></color>",
                                 "Zoë <3"};
    for (const std::string& name : names) {
        // Escaping has to hold inside an open colour tag: nothing in the name may close the green
        // early or start another colour. Stripping the line must give the name back character for
        // character.
        const std::string line = "<color=green>" + EscapeRichText(name) + "</color>: hi";
        EXPECT_EQ(StripRichText(line), name + ": hi") << name;
        // A name may come out as several runs, so each one apart from the ending is checked.
        for (const TextRun& run : ParseRichText(line)) {
            if (run.text != ": hi") {
                EXPECT_EQ(run.color, kGreen) << name;
            }
        }
    }
}

// Even-width metrics that count the bytes they have measured: the work a layout takes.
class CountingMetrics : public engine::ui::FontMetrics {
  public:
    float Width(std::string_view utf8, int size, bool) const override {
        // Work is counted in bytes, while the width goes by code points, so a letter such as ë
        // adds two bytes but one character's width.
        measured += utf8.size();
        return 0.6f * static_cast<float>(size) *
               static_cast<float>(engine::ui::CountCodePoints(utf8));
    }
    float LineHeight(int size) const override { return 1.2f * static_cast<float>(size); }
    // Mutable because Width is const. It keeps adding up until a test sets it back to zero.
    mutable std::size_t measured = 0;
};

class TextLayoutTest : public uitest::UiFixture {
  protected:
    // The even-width metrics, whatever a drawing installed before.
    void SetUp() override { engine::ui::SetFontMetrics(nullptr); }

    engine::ui::Text& Label(float width, float height, const std::string& text) {
        auto& label = Box("label", {0, 0, width, height}).AddComponent<engine::ui::Text>();
        label.text = text;
        return label;
    }
};

// Without a drawing the metrics are even: 0.6 × size a character, 1.2 × size a line.
TEST_F(TextLayoutTest, WrapsAtSpacesAndCutsLinesThatDoNotFit) {
    auto& label = Label(60, 20, "aaaa bbbb cccc");  // 6 px a character, 12 px a line
    label.fontSize = 10;
    const auto& cut = label.Layout();
    ASSERT_EQ(cut.lines.size(), 1u) << "a second line of 12 px does not fit 20 px";
    // Nine characters take 54 px of the 60; with the third word it would be 84 px, so the line
    // breaks before it.
    EXPECT_EQ(cut.lines[0].runs[0].text, "aaaa bbbb");
    label.verticalOverflow = true;
    const auto& all = label.Layout();
    ASSERT_EQ(all.lines.size(), 2u);
    EXPECT_EQ(all.lines[1].runs[0].text, "cccc");
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        float width, height;
        int expected;
    };
    // At 59 px wide, size 20 needs 60 px, and 19 needs 57. For the 40 px height, size 17 would
    // need 2 × 20.4 = 40.8 px, so 16 is the largest that fits.
    const Case cases[] = {
        {"abcde", 60.5f, 100, 20},                          // 5 × 0.6 × 20 = 60
        {"abcde", 59, 100, 19},    {"ab ab", 30, 100, 20},  // wraps to two lines of 24 px at 20
        {"ab ab", 30, 40, 16},      // two lines must fit 40 px: 1.2 × 2 × 16 = 38.4
        {"abcdefghij", 10, 10, 8},  // never fits: the smallest size
    };
    for (const auto& c : cases) {
        auto& label = Label(c.width, c.height, c.text);
        label.bestFit = true;
        label.minSize = 8;
        label.maxSize = 20;
        EXPECT_EQ(label.FittedFontSize(), c.expected)
            << c.text << " in " << c.width << "×" << c.height;
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    auto& label = Label(100, 100, "abcde");  // 30 px wide, 12 px high at size 10
    label.fontSize = 10;
    const engine::ui::Rect rect{0, 0, 100, 100};
    label.alignment = engine::ui::TextAnchor::MiddleCenter;
    auto at = engine::ui::LinePosition(label.Layout(), label.alignment, rect, 0);
    // The position is the line's left end and its top, with y growing upwards: (100 − 30) / 2 = 35
    // across, and 50 + 12 / 2 = 56 up.
    EXPECT_NEAR(at.x, 35, 1e-3);
    EXPECT_NEAR(at.y, 56, 1e-3);
    label.alignment = engine::ui::TextAnchor::LowerRight;
    at = engine::ui::LinePosition(label.Layout(), label.alignment, rect, 0);
    EXPECT_NEAR(at.x, 70, 1e-3);
    // The line rests on the bottom edge at 0, so its top is at 12.
    EXPECT_NEAR(at.y, 12, 1e-3);
}

// A word longer than its label's line is cut into lines; the layout measures about as much text
// as the lines it keeps, and stops at the label's last line when the lines below are cut.
TEST_F(TextLayoutTest, AWordOfManyLinesIsLaidOutInWorkAboutWhatItShows) {
    // The test keeps its own shared pointer so that it can reset and read the counter after the
    // metrics are installed.
    auto metrics = std::make_shared<CountingMetrics>();
    engine::ui::SetFontMetrics(metrics);
    struct Case {
        const char* name;
        std::size_t letters;
        bool verticalOverflow;
        std::size_t shownLetters;  // 12 letters of 9.6 px fit a line of 124 px
        std::size_t measuredBytes;
    };
    // The limit for one shown line is the whole word plus 200 bytes, and those 200 do not grow
    // between 2,000 and 100,000 letters. A line is 19.2 px high at size 16, so a height of 22 px
    // holds just one.
    const Case cases[] = {
        // The word is measured whole once, to find that it needs cutting.
        {"a seat's name label: one line", 2'000, false, 12, 2'000 + 200},
        {"every line kept", 2'000, true, 2'000, 10 * 2'000},
        {"a name of 100 KB", 100'000, false, 12, 200 + 100'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& label = Label(124, 22, std::string(c.letters, 'W'));
        label.fontSize = 16;
        label.verticalOverflow = c.verticalOverflow;
        // Cleared just before the layout, so the count covers this case alone.
        metrics->measured = 0;
        const auto& layout = label.Layout();
        ASSERT_LE(metrics->measured, c.measuredBytes);
        std::string shown;
        for (const auto& line : layout.lines) {
            ASSERT_EQ(line.runs.size(), 1u);
            EXPECT_LE(line.width, 124.0f);
            // The last line may be shorter: 2,000 letters make 166 lines of 12 and one of 8.
            // Comparing addresses tells which line is the last.
            if (&line != &layout.lines.back()) {
                EXPECT_EQ(line.runs[0].text.size(), 12u);
            }
            shown += line.runs[0].text;
        }
        // Joining the lines shows that no letter was lost or repeated where the word was cut.
        EXPECT_EQ(shown, std::string(c.shownLetters, 'W'));
    }
    // The metrics are a global setting, so the even ones are put back for tests outside this
    // fixture too.
    engine::ui::SetFontMetrics(nullptr);
}

}  // namespace
