/*
 * Feeds lines to the dealer chat panel over the event bus and checks what a player would see of
 * them. Most tests read the newest entry of the panel's log, parse its markup and compare the
 * resulting coloured pieces, so the exact tags in an entry don't matter. The log changes as soon
 * as a line is sent, while the range of lines in view is read only after a frame has run. The own
 * name has to be in the player holder before the lines arrive, since own lines are coloured by it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatFixture.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/RichText.h"
#include "ui/table/ChatLimits.h"
#include "ui/table/DealerChat.h"

namespace tablechat_test {
namespace {

using engine::ui::Color;
using engine::ui::ParseRichText;
using engine::ui::TextRun;

// One shown piece of an entry: its text and the name of its colour ("" for the label's own).
struct Piece {
    std::string text;
    std::string color;
    // Lets whole lists of pieces be compared in a single expectation.
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Found by the test library through the argument's namespace, so a failed comparison prints the
// pieces in readable form.
void PrintTo(const Piece& p, std::ostream* os) {
    *os << "{\"" << p.text << "\", " << p.color << "}";
}

// Turns a colour back into a name for the expectations. Four of the known values come from parsing
// a tag with that name, so the table follows the parser and holds no colour numbers of its own.
std::string NameOf(const std::optional<Color>& color) {
    if (!color) return "";
    const struct {
        const char* name;
        Color value;
    } known[] = {{"white", Color::White()},
                 {"green", ParseRichText("<color=green>x</color>")[0].color.value()},
                 {"yellow", ParseRichText("<color=yellow>x</color>")[0].color.value()},
                 {"blue", ParseRichText("<color=blue>x</color>")[0].color.value()},
                 {"red", ParseRichText("<color=red>x</color>")[0].color.value()}};
    for (const auto& k : known)
        if (k.value == *color) return k.name;
    // An unlisted colour gets a name of its own, so it can't pass for the label's own colour,
    // which is the empty name.
    return "other";
}

// What a rich-text label shows of an entry.
std::vector<Piece> Shows(const std::string& entry) {
    std::vector<Piece> pieces;
    for (const TextRun& run : ParseRichText(entry)) {
        const std::string color = NameOf(run.color);
        // Neighbouring runs of one colour are joined, so an expectation doesn't depend on how many
        // runs the parser splits a text into.
        if (!pieces.empty() && pieces.back().color == color)
            pieces.back().text += run.text;
        else
            pieces.push_back({run.text, color});
    }
    return pieces;
}

class DealerChatTest : public ChatFixture {
  protected:
    void SetUp() override {
        UserInfo me;
        // The speaker tests rely on this name: both "Samantha" and "Sam" are parts of it and count
        // as the own player.
        me.userName = "Samantha Long";
        PlayerHolder::Instance()->SetUserInfo(me);
        chat = Build("DillerChat").GetComponent<DealerChat>();
        ASSERT_NE(chat, nullptr);
    }
    // Needs at least one entry in the log, so send a line first.
    const std::string& Last() const { return chat->chatText().back(); }

    DealerChat* chat = nullptr;
};

TEST_F(DealerChatTest, LinesAreLaidOutByTheirSpeakerAndColour) {
    struct Case {
        const char* name;
        ChatData data;
        std::vector<Piece> shown;
    };
    // The own name stays green even when the line asks for blue, as "Sam" shows. For other
    // speakers the line's colour goes to the name only, white if there is none, and the text keeps
    // the label's colour. A game line without a colour starts with a line break, one with a colour
    // doesn't.
    const std::vector<Case> cases = {
        {"game line in a colour",
         ChatData("New hand", TextColor::yellow),
         {{"New hand", "yellow"}}},
        {"game line without colour", ChatData("Fold", TextColor::empty), {{"\nFold", ""}}},
        {"own line",
         ChatData("Samantha", "hello", TextColor::empty),
         {{"Samantha", "green"}, {" hello", ""}}},
        {"a part of the own name",
         ChatData("Sam", "hi", TextColor::blue),
         {{"Sam", "green"}, {" hi", ""}}},
        {"other speaker in a colour",
         ChatData("Bob", "gg", TextColor::red),
         {{"Bob", "red"}, {" gg", ""}}},
        {"other speaker", ChatData("Bob", "gg", TextColor::empty), {{"Bob", "white"}, {" gg", ""}}},
        // Markup typed by a player shows as typed and colours nothing.
        {"name with markup",
         ChatData("<color=red>", "x", TextColor::empty),
         {{"<color=red>", "white"}, {" x", ""}}},
        {"text with markup",
         ChatData("Bob", "<color=red>hi</color></color><b>", TextColor::empty),
         {{"Bob", "white"}, {" <color=red>hi</color></color><b>", ""}}},
        {"noparse cannot be closed",
         ChatData("Bob", "</noparse><color=red>x", TextColor::empty),
         {{"Bob", "white"}, {" </noparse><color=red>x", ""}}},
        // Square brackets are no markup here: such lines are shown like any other.
        {"square brackets",
         ChatData("Bob", "[b]hi[/b]", TextColor::empty),
         {{"Bob", "white"}, {" [b]hi[/b]", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing through the cases, so each one looks only at the entry it has just
        // added.
        Bus().SendChatMsg(c.data);
        EXPECT_EQ(Shows(Last()), c.shown);
    }
}

TEST_F(DealerChatTest, AnAnnouncementIsOneRedEntryEndingWithABlank) {
    // The angle brackets must come out as typed, so an announcement's text is no more read as
    // markup than a player's.
    Bus().SendAnnouncementEvent("Server restarts <soon>");
    EXPECT_EQ(Shows(Last()),
              (std::vector<Piece>{{"Announcement: Server restarts <soon>", "red"}, {" ", ""}}));
    const auto count = chat->chatText().size();
    // An empty announcement adds no entry, not even the bare prefix; the handler is called
    // directly here.
    chat->AnnouncementHandler("");
    EXPECT_EQ(chat->chatText().size(), count);
}

TEST_F(DealerChatTest, ALongTextIsCutAtTheLetterLimit) {
    const std::string atLimit(kMaxChatLetters, 'a');
    Bus().SendChatMsg(ChatData(atLimit, TextColor::red));
    EXPECT_EQ(Shows(Last()), (std::vector<Piece>{{atLimit, "red"}}));
    // Three letters over the limit: they are dropped and nothing marks the cut, so the entry shows
    // the same as the one before.
    Bus().SendChatMsg(ChatData(atLimit + "bcd", TextColor::red));
    EXPECT_EQ(Shows(Last()), (std::vector<Piece>{{atLimit, "red"}}));
}

TEST_F(DealerChatTest, TheLogKeepsTheNewestLines) {
    for (std::size_t i = 0; i < DealerChat::maxLines; ++i)
        Bus().SendChatMsg(ChatData("line " + std::to_string(i), TextColor::red));
    ASSERT_EQ(chat->chatText().size(), DealerChat::maxLines);
    EXPECT_EQ(Shows(chat->chatText().front())[0].text, "line 0");

    Bus().SendChatMsg(ChatData("one more", TextColor::red));
    ASSERT_EQ(chat->chatText().size(), DealerChat::maxLines);
    EXPECT_EQ(Shows(chat->chatText().front())[0].text, "line 1");
    EXPECT_EQ(Shows(Last())[0].text, "one more");

    chat->Clear();
    // The range in view is compared only after a frame has run on the emptied log; equal ends mean
    // that no line is shown.
    world.RunFrames(1);
    EXPECT_TRUE(chat->chatText().empty());
    EXPECT_EQ(chat->EndShown(), chat->FirstShown());
}

TEST_F(DealerChatTest, OnlyTheLinesInViewHaveLabels) {
    for (std::size_t i = 0; i < DealerChat::maxLines; ++i)
        Bus().SendChatMsg(ChatData("line " + std::to_string(i), TextColor::red));
    world.RunFrames(1);
    // At the bottom: the newest lines, a screenful of them.
    EXPECT_EQ(chat->EndShown(), DealerChat::maxLines);
    // The end is one past the last line shown, so the difference is the number of lines in view.
    const std::size_t screenful = chat->EndShown() - chat->FirstShown();
    // Loose bounds, as the exact number depends on the layout; they only make sure that a small
    // part of the log is in view.
    EXPECT_GT(screenful, 5u);
    EXPECT_LT(screenful, 20u);
    // Labels without text are not counted, so the filled ones must match the range exactly, with
    // no line outside the view holding a label.
    std::size_t labels = 0;
    for (const auto* text :
         chat->scroll->content->gameObject().GetComponentsInChildren<engine::ui::Text>())
        if (!text->text.empty()) ++labels;
    EXPECT_EQ(labels, screenful);

    // Position 1 is the top of the scroll, where the oldest line must come first and the screenful
    // keeps its size.
    chat->scroll->SetVerticalNormalizedPosition(1);
    world.RunFrames(1);
    EXPECT_EQ(chat->FirstShown(), 0u);
    EXPECT_EQ(chat->EndShown() - chat->FirstShown(), screenful);

    // A new line brings the view back to the bottom.
    Bus().SendChatMsg(ChatData("newest", TextColor::red));
    world.RunFrames(1);
    // The log was already full, so the new line displaced the oldest and the end stays at the
    // limit instead of going one past it.
    EXPECT_EQ(chat->EndShown(), DealerChat::maxLines);
}

TEST_F(DealerChatTest, ShowingAndHidingIsHeardOnTheBus) {
    EXPECT_FALSE(chat->isActive()) << "the panel hides itself when it starts";
    std::vector<bool> heard;
    // Added after the panel has hidden itself at its start, so only the two calls below are heard,
    // one event for each.
    Bus().OnShowDealerChat.Add([&](bool shown) { heard.push_back(shown); });
    chat->SetActive(true);
    EXPECT_TRUE(chat->isActive());
    // The view has to follow the shown state too: it blocks raycasts while the panel is shown and
    // is not interactable once hidden.
    EXPECT_TRUE(chat->m_view->blocksRaycasts);
    chat->SetActive(false);
    EXPECT_FALSE(chat->m_view->interactable);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tablechat_test
