// The news ticker: what a tap on an item's link does (web addresses only, the three actions),
// which replies it takes, how the items scroll one after another, and the fresh list after a
// rename.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "social/NewsLink.h"
#include "social/ViewNews.h"

namespace socialtest {
namespace {

using engine::ui::RectTransform;
using social::NewsLinkAction;

TEST(NewsLinkTest, OnlyWebAddressesAndTheThreeActionsAreFollowed) {
    // The whole link is judged, not a part of it: a web address inside a "javascript:" link does
    // not count, and a space before or after is enough to refuse. Within an address ";", "$" and
    // parentheses pass, while a backtick, "|" or a space does not. Buying VIP and buying chips
    // lead to the same action.
    const struct {
        const char* link;
        NewsLinkAction action;
    } cases[] = {
        {"http://example.org/news", NewsLinkAction::OpenWebPage},
        {"https://example.org/news?id=4#top", NewsLinkAction::OpenWebPage},
        // Handed to the opener as one argument, never to a shell.
        {"https://example.org/a;b$(reboot)", NewsLinkAction::OpenWebPage},
        {"action/chips/buy", NewsLinkAction::BuyChips},
        {"action/vip/buy", NewsLinkAction::BuyChips},
        {"action/friends/invite", NewsLinkAction::InviteFriends},
        {"file:///etc/passwd", NewsLinkAction::None},
        {"javascript:alert(1)", NewsLinkAction::None},
        {"javascript://http://example.org/", NewsLinkAction::None},
        {"https://example.org/`reboot`", NewsLinkAction::None},
        {"https://example.org/a|b", NewsLinkAction::None},
        {"https://example.org/two words", NewsLinkAction::None},
        {" https://example.org/", NewsLinkAction::None},
        {"action/chips/buy ", NewsLinkAction::None},
        {"action/vip", NewsLinkAction::None},
        {"", NewsLinkAction::None},
    };
    for (const auto& c : cases) EXPECT_EQ(social::NewsLinkActionOf(c.link), c.action) << c.link;
}

TEST(NewsReplyTest, OnlyASuccessfulListWithItemsIsTakenAndAtMostItsLimit) {
    // The second item of the first reply has no link and still counts, so a link is optional. A
    // list is refused when success is false even if it has items, and also when it is empty,
    // missing or not JSON.
    const struct {
        std::string reply;
        std::size_t items;  // 0: not taken
    } cases[] = {
        {R"({"success":true,"news":[{"id":1,"text":"a","link":"x"},{"id":2,"text":"b"}]})", 2},
        {R"({"success":false,"news":[{"id":1,"text":"a"}]})", 0},
        {R"({"success":true,"news":[]})", 0},
        {R"({"success":true})", 0},
        {"<html>", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        auto news = social::ReadNews(c.reply);
        // An absent result is counted as 0 items, which is how the table writes "not taken".
        EXPECT_EQ(news ? news->size() : 0u, c.items) << c.reply;
    }
    // One item at the limit's edge and one beyond it: both replies are taken and both give the
    // limit, so surplus items are dropped rather than the whole reply refused.
    for (std::size_t count : {social::kMaxNewsItems, social::kMaxNewsItems + 1}) {
        std::string reply = R"({"success":true,"news":[)";
        for (std::size_t i = 0; i < count; ++i)
            reply += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                     R"(,"text":"item"})";
        reply += "]}";
        auto news = social::ReadNews(reply);
        ASSERT_TRUE(news);
        EXPECT_EQ(news->size(), social::kMaxNewsItems) << count;
    }
}

TEST(NewsReplyTest, TheLineEndsBeforeTheFirstBracketAndCarriesNoMarkup) {
    // The cut is made right at the first bracket, so the space before it stays, and the second
    // pair of brackets plays no part.
    EXPECT_EQ(social::NewsLine("Double chips [promo] now [x]"), "Double chips ");
    EXPECT_EQ(social::NewsLine("[all hidden]"), "");
    const std::string line = social::NewsLine("<color=red>FREE</color> chips");
    // The tags are escaped, not removed: stripping the markup from the line gives back the very
    // text that was sent, so a player sees "<color=red>" as letters.
    EXPECT_EQ(line, engine::ui::EscapeRichText("<color=red>FREE</color> chips"));
    EXPECT_EQ(engine::ui::StripRichText(line), "<color=red>FREE</color> chips");
}

// A ticker as the lobby's layout builds it: the strip from x 0 to 200, the start marker at its
// right end, the finish marker at its left end, a label of 10-point text (6 units a letter
// without a drawing).
class ViewNewsTest : public ProfileFixture {
  protected:
    // In units a second, so a frame of 0.1 s moves the text by 10.
    static constexpr float kSpeed = 100;

    void SetUp() override {
        ProfileFixture::SetUp();
        auto fake = std::make_unique<engine::platform::FakeUrlOpener>();
        // The plain pointer is taken before the move, which empties the local one. It does not own
        // the opener and must not be used once TearDown has replaced it.
        opener = fake.get();
        engine::platform::UrlOpener::SetCurrent(std::move(fake));
    }
    void TearDown() override {
        engine::platform::UrlOpener::SetCurrent(nullptr);
        ProfileFixture::TearDown();
    }

    RectTransform& Marker(engine::GameObject& parent, const char* name, float x) {
        auto& rect = world.CreateObject(name, &parent).AddComponent<RectTransform>();
        // With both anchors in the parent's lower left corner, x is simply the distance from the
        // strip's left edge.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {x, 20};
        rect.sizeDelta = {0, 0};
        return rect;
    }

    ViewNews& Build() {
        engine::GameObject& strip = world.CreateObject("News");
        auto& rect = strip.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = {200, 40};
        ticker = &strip.AddComponent<ViewNews>();
        // These fields are filled after the component was added to an active object, so a test
        // runs a frame only once Build() has returned, and expects the news request after that
        // frame.
        ticker->speed = kSpeed;
        ticker->startTextPos = &Marker(strip, "Start", 200);
        ticker->finishTextPos = &Marker(strip, "Finish", 0);
        engine::GameObject& label = world.CreateObject("Text", &strip);
        auto& placed = label.AddComponent<RectTransform>();
        // A pivot of 0 makes the text's position its left edge. TextX() is therefore the left end
        // of the line, and a line has left the strip only when this lies its full width below 0.
        placed.pivot = {0, 0.5f};
        text = &label.AddComponent<engine::ui::Text>();
        text->fontSize = 10;
        text->horizontalOverflow = true;
        ticker->text = text;
        return *ticker;
    }

    float TextX() const { return text->GetComponent<RectTransform>()->Position().x; }
    std::vector<const engine::FakeHttpClient::SentRequest*> NewsRequests() const {
        std::vector<const engine::FakeHttpClient::SentRequest*> found;
        for (const auto& sent : http.Sent())
            if (sent.url.find("/api/v1/ads/news") != std::string::npos)
                found.push_back(&sent);
        return found;
    }
    // Runs frames of 0.1 s until the label shows that line; false after 200 frames.
    bool RunUntilShown(const std::string& line) {
        // The label is looked at before a frame is run, so a line already shown counts at once. To
        // see the same line a second time, wait for the blank "" first. 200 frames are 20 seconds
        // of game time.
        for (int i = 0; i < 200; ++i) {
            if (engine::ui::StripRichText(text->text) == line) return true;
            Frame(0.1);
        }
        return false;
    }

    // Texts and links are put into the JSON as they are, so they must contain no quotes or
    // backslashes. The ids count from 1.
    static std::string Reply(const std::vector<std::pair<std::string, std::string>>& items) {
        std::string reply = R"({"success":true,"news":[)";
        for (std::size_t i = 0; i < items.size(); ++i)
            reply += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) +
                     R"(,"text":")" + items[i].first + R"(","link":")" + items[i].second + "\"}";
        return reply + "]}";
    }

    engine::platform::FakeUrlOpener* opener = nullptr;
    ViewNews* ticker = nullptr;
    engine::ui::Text* text = nullptr;
};

TEST_F(ViewNewsTest, TheItemsScrollFromRightToLeftOneAfterAnotherWithABlankBetween) {
    Build();
    Frame();
    ASSERT_EQ(NewsRequests().size(), 1u);
    EXPECT_EQ(NewsRequests()[0]->url,
              "https://accounts/api/v1/ads/news?authToken=account-token-1001");
    // The label must show "FIRST" only, as the line ends before the bracket.
    ReplyLast(Reply({{"FIRST[web]", "https://example.org/first"}, {"SECOND", "action/vip/buy"}}));
    ASSERT_EQ(engine::ui::StripRichText(text->text), "FIRST");
    EXPECT_EQ(TextX(), 200) << "it enters at the strip's right end";
    Frame(0.1);
    EXPECT_FLOAT_EQ(TextX(), 200 - kSpeed * 0.1f);

    // It runs until its right edge (5 letters of 6 units) is past the left end, then the strip
    // stays blank for half a second; a tap then still follows the item that just left.
    float last = TextX();
    // From 190 to -30 at 10 units a frame takes about 22 frames, so the limit of 100 only stops a
    // text that does not move or never leaves.
    for (int frames = 0; !text->text.empty(); ++frames) {
        ASSERT_LT(frames, 100) << "the item never left";
        Frame(0.1);
        if (!text->text.empty()) {
            EXPECT_LT(TextX(), last);
            last = TextX();
        }
    }
    // last is the final position seen while the text was still up. FIRST is 30 units wide, so it
    // must have reached -30, and by less than one further step of 10, which shows that it was
    // taken away promptly.
    EXPECT_LE(last, -30);
    EXPECT_GT(last, -30 - kSpeed * 0.1f);
    ticker->ActivateLink();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.org/first"});

    // The link changes together with the line: once SECOND is up, a tap would follow its action
    // and no longer the web address.
    ASSERT_TRUE(RunUntilShown("SECOND"));
    EXPECT_EQ(ticker->link, "action/vip/buy");
    ASSERT_TRUE(RunUntilShown("")) << "the list loops";
    ASSERT_TRUE(RunUntilShown("FIRST"));
}

TEST_F(ViewNewsTest, ATextWhoseRectangleGoesMidScrollEndsTheScrollQuietly) {
    Build();
    Frame();
    ReplyLast(Reply({{"ONE", ""}}));
    Frame(0.1);
    // Only the rectangle goes; the label itself stays. ONE is 18 units wide and needs about 22
    // frames to leave, so the 30 frames that follow also run past the point where its scroll would
    // have ended.
    world.DestroyImmediate(*text->GetComponent<RectTransform>());
    // The scroll touches nothing that is gone (the sanitizer build would say so).
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_EQ(text->GetComponent<RectTransform>(), nullptr);
}

TEST_F(ViewNewsTest, AnotherReplyGoesOnWithTheNewListInTheOneScrollThatRuns) {
    Build();
    Frame();
    // Three items, with the second on show, put the place reached beyond the end of the one-item
    // list that comes next.
    ReplyLast(Reply({{"ONE", ""}, {"TWO", ""}, {"THREE", ""}}));
    ASSERT_TRUE(RunUntilShown("TWO"));
    Frame(0.1);
    ticker->RequestNews();
    Frame();
    ReplyLast(Reply({{"NEW", "action/chips/buy"}}));
    // Taken after the new reply and before the next frame. A second scroll started by that reply
    // would move the text by 20 units in the frame instead of 10.
    const float before = TextX();
    Frame(0.1);
    EXPECT_FLOAT_EQ(TextX(), before - kSpeed * 0.1f) << "one scroll moves the text, not two";
    // The item on its way is not cut off by the new list, which is used only when the next item is
    // due.
    EXPECT_EQ(engine::ui::StripRichText(text->text), "TWO");
    // The new list is shorter than the place reached: it starts again at its first item.
    ASSERT_TRUE(RunUntilShown("NEW"));
    EXPECT_EQ(ticker->link, "action/chips/buy");
    // The blank has to be awaited first, or the line still on show would pass for its own
    // repetition.
    ASSERT_TRUE(RunUntilShown(""));
    ASSERT_TRUE(RunUntilShown("NEW")) << "a one-item list repeats its item";
}

TEST_F(ViewNewsTest, AFailedOrEmptyListLeavesTheStripEmptyAndATapDoesNothing) {
    // "fail" is no reply text but the mark for a request that fails altogether.
    for (const char* reply : {R"({"success":false})", R"({"success":true,"news":[]})", "fail"}) {
        SCOPED_TRACE(reply);
        Build();
        Frame();
        if (std::string(reply) == "fail")
            FailLast();
        else
            ReplyLast(reply);
        // One second of frames, so that a scroll started by mistake would have time to show a
        // text.
        for (int i = 0; i < 10; ++i) Frame(0.1);
        EXPECT_EQ(text->text, "");
        EXPECT_FALSE(ticker->Running());
        ticker->ActivateLink();
        EXPECT_TRUE(opener->opened.empty());
        // Each case gets its own ticker, whose first frame sends the request that is answered
        // here.
        world.DestroyImmediate(ticker->gameObject());
    }
}

TEST_F(ViewNewsTest, ALinkThatIsNoWebAddressOrActionIsLoggedAndNotOpened) {
    Build();
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)",
                             "https://example.org/a b", "https://example.org/$(id)`id`"}) {
        // The link is set by hand without any news having arrived, since ActivateLink() goes by
        // this field alone.
        ticker->link = link;
        ticker->ActivateLink();
    }
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(Logged("not followed: file:///etc/passwd"));
    EXPECT_TRUE(Logged("not followed: javascript:alert(1)"));
}

// The news are asked for again only once the server has taken the new name, so they greet the
// player by it; a refused rename or a ticker gone asks for nothing.
TEST_F(ViewNewsTest, ATakenRenameAsksForTheNewsAgainWhileTheTickerLives) {
    Build();
    Frame();
    // The first news request is answered before the rename, so the ticker is already showing a
    // list when it has to ask again.
    ReplyLast(Reply({{"HELLO GUEST", ""}}));
    View(ProfileOf(5001, "Guest 1001"));
    Open(WindowState::Profile_Player);
    // The order matters: the ticker is destroyed in the last case, and the ones before need it
    // alive.
    const struct {
        const char* reply;
        bool tickerGone;
        bool asks;
    } cases[] = {
        {R"({"success":false,"code":409,"cause":"name taken"})", false, false},
        {R"({"success":true})", false, true},
        {R"({"success":true})", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        if (c.tickerGone) world.DestroyImmediate(ticker->gameObject());
        // Counted anew in each case, because the requests of the earlier cases stay in the list.
        const std::size_t before = NewsRequests().size();
        page->UpdateName("ANN LEE");
        EXPECT_EQ(NewsRequests().size(), before) << "nothing asked before the server answers";
        // This answers the rename, which is still the latest request because no news request has
        // followed it yet.
        ReplyLast(c.reply);
        EXPECT_EQ(NewsRequests().size(), before + (c.asks ? 1 : 0));
        // The news request must be the last one sent, which places it after the rename and its
        // answer.
        if (c.asks) {
            EXPECT_NE(http.Sent().back().url.find("/api/v1/ads/news"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace socialtest
