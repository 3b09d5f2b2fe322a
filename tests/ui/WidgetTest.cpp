/*
 * Drives the UI widgets through queued taps, text, keys and wheel steps, and through their
 * setters, then checks their state, the objects they control and the notifications they send. A
 * test builds a widget from boxes, wires its parts and listeners, queues input and runs frames,
 * since the input is handled in a frame and not when it is queued. Listeners append to a local
 * list or counter, so a check covers the order and number of notifications as well as the last
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::GameObject;
using engine::ui::Key;
using engine::ui::RectTransform;
using engine::ui::Vec2;

namespace {

class WidgetTest : public uitest::UiFixture {};

TEST_F(WidgetTest, ToggleNotifiesEveryRealChangeByTapOrCode) {
    GameObject& object = Panel("toggle", {0, 0, 100, 100});
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    GameObject& check = Box("check", {0, 0, 10, 10}, &object);
    toggle.checkmark = &check;
    std::vector<bool> seen;
    toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); });

    toggle.SetIsOn(true);
    toggle.SetIsOn(true);  // no change: no notification
    Tap({50, 50});
    // The tap has just switched the toggle off. The silent setter still has to show the checkmark,
    // while the list of seen values stays at two entries.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.activeSelf());
    toggle.interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    GameObject& object = Panel("slider", {100, 100, 200, 20});
    auto& slider = object.AddComponent<engine::ui::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // Starts with no width, so the width checked below comes from the slider: value 5 of 0 to 10
    // fills half of the 200 px track, 100 px.
    GameObject& fill = Box("fill", {0, 0, 0, 20}, &object);
    slider.fillRect = fill.GetComponent<RectTransform>();
    std::vector<float> seen;
    slider.onValueChanged.Add([&](float v) { seen.push_back(v); });

    slider.SetValue(3.4f);  // rounds to 3
    slider.SetValue(3.2f);  // still 3: silent
    slider.SetValue(25);    // clamps to 10
    slider.SetValueWithoutNotify(5);
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->WorldRect().width, 100, 1e-3);

    // The track starts at x 100, so the tap is 50 px into 200. The halfway value goes up to 3,
    // where rounding to even would give 2.
    Tap({150, 110});  // a quarter along the track: 2.5, rounded to 3
    EXPECT_EQ(slider.value(), 3);
    EXPECT_EQ(seen.back(), 3);
    // Follows the rounded value, 3 of 10, and not the 0.25 at which the track was tapped.
    EXPECT_NEAR(slider.normalizedValue(), 0.3f, 1e-6);
}

TEST_F(WidgetTest, APasswordFieldShowsAStarForEachCharacterAndKeepsTheText) {
    GameObject& object = Panel("field", {0, 0, 300, 40});
    auto& field = object.AddComponent<engine::ui::InputField>();
    auto& text = Box("label", {0, 0, 300, 40}, &object).AddComponent<engine::ui::Text>();
    field.textComponent = &text;
    field.password = true;
    Tap({10, 10});
    // Five bytes in UTF-8 but four characters, because the accented letter takes two bytes; the
    // stars have to count characters.
    ui.input().QueueText("pé s");
    world.RunFrames(1);
    EXPECT_EQ(field.text(), "pé s");
    EXPECT_EQ(text.text, "****");
}

TEST_F(WidgetTest, InputFieldEditsSubmitsAndEndsEditing) {
    GameObject& object = Panel("field", {0, 0, 300, 40});
    auto& field = object.AddComponent<engine::ui::InputField>();
    GameObject& label = Box("label", {0, 0, 300, 40}, &object);
    auto& text = label.AddComponent<engine::ui::Text>();
    field.textComponent = &text;
    GameObject& placeholder = Box("placeholder", {0, 0, 300, 40}, &object);
    field.placeholder = &placeholder;
    field.characterLimit = 8;
    std::vector<std::string> journal;
    field.onBeginEdit.Add([&] { journal.push_back("begin"); });
    field.onValueChanged.Add([&](std::string v) { journal.push_back("value " + v); });
    field.onSubmit.Add([&](std::string v) { journal.push_back("submit " + v); });
    field.onEndEdit.Add([&](std::string v) { journal.push_back("end " + v); });

    Tap({10, 10});
    EXPECT_TRUE(field.isFocused());
    ui.input().QueueText("<b>é");
    world.RunFrames(1);
    EXPECT_FALSE(placeholder.activeSelf());
    // The label is compared after its markup is stripped, so typed characters that look like a tag
    // must come through as plain text.
    EXPECT_EQ(engine::ui::StripRichText(text.text), "<b>é") << "typed markup is shown as typed";
    // Removes the accented letter as one character, both of its bytes, and leaves the three
    // characters of the tag.
    ui.input().QueueKeyDown(Key::Backspace);
    world.RunFrames(1);
    ui.input().QueueKeyUp(Key::Backspace);
    // Three characters are already in the field, so the limit of 8 leaves room for the first five
    // of these nine.
    ui.input().QueueText("123456789");
    world.RunFrames(1);
    EXPECT_EQ(field.text(), "<b>12345") << "cut at 8 characters";
    ui.input().QueueKeyDown(Key::Return);
    world.RunFrames(1);
    EXPECT_FALSE(field.isFocused());
    // One value entry for each edit, with the text after it; Return then submits before it ends
    // the editing, both with the final text.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"begin", "value <b>é", "value <b>", "value <b>12345",
                                        "submit <b>12345", "end <b>12345"}));
}

// What a field's label draws: its lines, each the text of its runs.
std::vector<std::string> DrawnLines(const engine::ui::Text& label) {
    std::vector<std::string> lines;
    for (const auto& line : label.Layout().lines) {
        std::string text;
        for (const auto& run : line.runs) text += run.text;
        lines.push_back(text);
    }
    return lines;
}

TEST_F(WidgetTest, AOneLineFieldShowsTheEndOfATextWiderThanItsBox) {
    engine::ui::SetFontMetrics(nullptr);  // even widths: 6 px a character at size 10
    struct Case {
        const char* name;
        std::string typed;
        bool password, richText, multiLine;
        std::vector<std::string> drawn;
    };
    // The 60 px box holds ten characters of 6 px. The phrase has 25, so one line keeps its last
    // ten, starting at the space before "fox"; the 14 letter password shows ten stars. In the
    // multi-line case "the quick" takes nine, "brown" no longer fits beside it, and the text wraps
    // at the spaces.
    const std::vector<Case> cases{
        {"fits", "abcdefghij", false, false, false, {"abcdefghij"}},
        {"one letter past", "abcdefghijk", false, false, false, {"bcdefghijk"}},
        {"much longer", "the quick brown fox jumps", false, false, false, {" fox jumps"}},
        {"whole characters", "ééééééééééé", false, false, false, {"éééééééééé"}},
        {"password", "secretpassword", true, false, false, {"**********"}},
        {"markup read by the label", "<b>abcdefgh", false, true, false, {"b>abcdefgh"}},
        {"multi-line",
         "the quick brown fox jumps",
         false,
         false,
         true,
         {"the quick", "brown fox", "jumps"}},
    };
    for (const Case& c : cases) {
        GameObject& object = Panel("field", {0, 0, 60, 40});
        auto& field = object.AddComponent<engine::ui::InputField>();
        // 40 px high: three lines of 12 px would fit, yet a one-line field keeps to one.
        auto& text = Box("label", {0, 0, 60, 40}, &object).AddComponent<engine::ui::Text>();
        text.fontSize = 10;
        text.richText = c.richText;
        field.textComponent = &text;
        field.password = c.password;
        field.multiLine = c.multiLine;
        field.ActivateInputField();
        ui.input().QueueText(c.typed);
        world.RunFrames(1);
        // Only the label is shortened; the field still returns everything that was typed.
        EXPECT_EQ(field.text(), c.typed) << c.name;
        EXPECT_EQ(DrawnLines(text), c.drawn) << c.name;
        // Every case puts its field at the same place in the same world, so this one gives up the
        // focus and is hidden before the next is built.
        field.DeactivateInputField();
        object.SetActive(false);
    }
}

TEST_F(WidgetTest, ATapElsewhereEndsEditing) {
    GameObject& object = Panel("field", {0, 0, 300, 40});
    auto& field = object.AddComponent<engine::ui::InputField>();
    int ended = 0;
    field.onEndEdit.Add([&](std::string) { ++ended; });
    Tap({10, 10});
    Tap({600, 600});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetTest, DropdownOpensChoosesAndCloses) {
    GameObject& object = Panel("dropdown", {100, 400, 200, 40});
    auto& dropdown = object.AddComponent<engine::ui::Dropdown>();
    dropdown.options = {"Slow", "Normal", "Fast"};
    dropdown.itemHeight = 40;
    GameObject& caption = Box("caption", {0, 0, 200, 40}, &object);
    dropdown.captionText = &caption.AddComponent<engine::ui::Text>();
    // Called once the options and the caption are both set, as it brings the caption in line with
    // the current value.
    dropdown.RefreshShownValue();
    std::vector<int> seen;
    dropdown.onValueChanged.Add([&](int v) { seen.push_back(v); });

    Tap({150, 420});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The dropdown's lower edge is at y 400, so the rows span 400 to 360, 360 to 320 and 320 to
    // 280. A tap at 300 hits the third, index 2.
    Tap({150, 300});  // the third option: the list hangs below, 40 a row
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText->text, "Fast");

    Tap({150, 420});
    Tap({900, 100});  // outside: closes without a change
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(WidgetTest, ScrollPositionIsClampedToTheContent) {
    GameObject& view = Panel("view", {0, 0, 300, 300});
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    // Twice as high as the view and placed from y -300 to 300, so its top edge meets the view's
    // top edge: position 1.
    GameObject& content = Box("content", {0, -300, 300, 600}, &view);
    scroll.content = content.GetComponent<RectTransform>();
    const auto top = [&] { return content.GetComponent<RectTransform>()->WorldRect().max().y; };

    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-6);
    // Position 0 shows the end of the content: it moves up by the 300 px that do not fit, which
    // takes its top from 300 to 600.
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(top(), 600, 1e-3);
    scroll.SetVerticalNormalizedPosition(10);  // clamped: back at the top
    EXPECT_NEAR(top(), 300, 1e-3);
    // A scroll event carries no position, so the pointer is first put over the view that should
    // receive it.
    ui.input().QueuePointerMove({150, 150});
    ui.input().QueueScroll({0, -2});  // wheel towards the player: further down the list
    world.RunFrames(1);
    EXPECT_NEAR(top(), 300 + 2 * scroll.scrollSensitivity, 1e-3);
}

TEST_F(WidgetTest, LayoutGroupStacksActiveChildrenAndFitsItsContent) {
    GameObject& list = world.CreateObject("list");
    auto& rect = list.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    // No height of its own: with fitContent on, the group has to supply it from the children.
    rect.sizeDelta = {300, 0};
    auto& group = list.AddComponent<engine::ui::LayoutGroup>();
    group.spacing = 10;
    group.paddingStart = 5;
    group.paddingEnd = 5;
    group.fitContent = true;
    Box("a", {0, 0, 300, 50}, &list);
    // A hidden child adds neither its height nor a gap. The list comes to 100 px; counting this
    // one would add 50 + 10 and make it 160.
    Box("hidden", {0, 0, 300, 50}, &list).SetActive(false);
    GameObject& b = Box("b", {0, 0, 300, 30}, &list);
    world.RunFrames(1);
    EXPECT_NEAR(rect.Size().y, 5 + 50 + 10 + 30 + 5, 1e-3);
    // The list hangs from the top at y 720, so b starts below the padding, the first child and one
    // gap, at 655.
    EXPECT_NEAR(b.GetComponent<RectTransform>()->WorldRect().max().y, 720 - 5 - 50 - 10, 1e-3);
}

}  // namespace
