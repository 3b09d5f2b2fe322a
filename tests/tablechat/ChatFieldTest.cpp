#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/table/ChatField.h"
#include "ui/table/ChatLimits.h"

namespace {

// Frames of 1/8 s and a scroll step of 1/4 s: every time below is exact in binary.
constexpr double kFrame = 0.125;
constexpr float kSpeed = 0.25f;

// What the bubble showed from a moment on: each change with the time it happened.
struct Shown {
    double at;
    std::string text;
    bool visible;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.at << ", \"" << s.text << "\", " << (s.visible ? "shown" : "hidden") << "}";
}

class ChatFieldTest : public ::testing::Test {
  protected:
    ChatFieldTest() {
        engine::GameObject& seat = world.CreateObject("Seat");
        seat.AddComponent<engine::ui::RectTransform>();
        bubble = &world.CreateObject("Bubble", &seat);
        bubble->AddComponent<engine::ui::RectTransform>();
        label = &bubble->AddComponent<engine::ui::Text>();
        bubble->SetActive(false);
        field = &seat.AddComponent<ChatField>();
        field->textField = label;
        field->chatField = bubble;
        field->letterCount = 4;
        field->speed = kSpeed;
    }

    // Shows the message and records the bubble for `seconds`.
    std::vector<Shown> Show(const std::string& message, double seconds) {
        field->ShowMessage(message);
        return Record(seconds);
    }

    std::vector<Shown> Record(double seconds) {
        std::vector<Shown> changes;
        const double start = world.clock().Time();
        auto sample = [&] {
            Shown now{world.clock().Time() - start, label->text, bubble->activeSelf()};
            if (changes.empty() || changes.back().text != now.text ||
                changes.back().visible != now.visible)
                changes.push_back(now);
        };
        sample();
        while (world.clock().Time() - start < seconds) {
            world.RunFrame(kFrame);
            sample();
        }
        return changes;
    }

    engine::World world;
    engine::GameObject* bubble = nullptr;
    engine::ui::Text* label = nullptr;
    ChatField* field = nullptr;
};

TEST_F(ChatFieldTest, ShortAndLongMessagesKeepTheirTimings) {
    struct Case {
        const char* name;
        std::string message;
        std::vector<Shown> expected;
    };
    const std::vector<Case> cases = {
        {"shorter than the window", "hi", {{0, "hi", true}, {1.5, "", false}}},
        {"exactly the window", "abcd", {{0, "abcd", true}, {1.5, "", false}}},
        {"empty", "", {{0, "", true}, {1.5, "", false}}},
        // Two characters longer: three windows of a step each, hidden half a second later.
        {"two longer",
         "abcdef",
         {{0, "abcd", true}, {0.25, "bcde", true}, {0.5, "cdef", true}, {1.25, "", false}}},
        // Characters, not bytes: a window never cuts a letter in two.
        {"letters of two bytes",
         "\xC3\xA9t\xC3\xA9s!",
         {{0, "\xC3\xA9t\xC3\xA9s", true}, {0.25, "t\xC3\xA9s!", true}, {1.0, "", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(c.message, 3), c.expected);
    }
}

TEST_F(ChatFieldTest, MarkupIsShownAsTyped) {
    field->letterCount = 40;
    field->ShowMessage("<color=red>hi</color>");
    EXPECT_FALSE(label->richText);
    EXPECT_EQ(label->text, "<color=red>hi</color>");
}

TEST_F(ChatFieldTest, AMessageIsCutAtTheLetterLimit) {
    field->letterCount = static_cast<int>(kMaxChatLetters);
    const std::string atLimit(kMaxChatLetters, 'a');
    field->ShowMessage(atLimit);
    EXPECT_EQ(label->text, atLimit);

    field->ShowMessage(atLimit + "bc");
    EXPECT_EQ(label->text, atLimit) << "past the limit the rest is dropped, nothing scrolls";
}

TEST_F(ChatFieldTest, ANewMessageReplacesTheTimingOfTheOneShown) {
    Show("abcdefgh", 0.5);  // scrolling, its hide not yet due
    const auto shown = Show("ok", 3);
    EXPECT_EQ(shown, (std::vector<Shown>{{0, "ok", true}, {1.5, "", false}}));

    Show("one", 1.0);  // its hide is due at 1.5 s
    EXPECT_EQ(Show("two", 3), (std::vector<Shown>{{0, "two", true}, {1.5, "", false}}));
}

}  // namespace
