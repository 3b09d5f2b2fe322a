// The older leaderboard screen from its layout: the board and the buddies each a carousel of
// three panels of four frames, the frames' states and buttons, the buddy search, the frames'
// actions, and the answers that fail or come late.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LeaderboardFakes.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "social/LeaderboardComponents.h"
#include "social/LeaderboardReplies.h"
#include "social/OlderLeaderboard.h"
#include "ui/UiComponents.h"
#include "ui/widgets/CustomButton.h"

namespace {

using VelmoraPoker::Leaderboard;
using VelmoraPoker::LeaderboardFrame;
using Button = LeaderboardFrame::Button;

// SetBalance gives this id to the PlayerHolder and BoardReply to the entry at `own`, which is how
// the screen can tell the player's own frame.
constexpr int kOwnId = 1001;

// A board answer of n players; the own player at `own` (-1: not on it).
std::string BoardReply(const std::string& key, int n, int own = -1) {
    // Entry i has the id 2000 + i, the name "P" and i, the balance 1000 - i and the rank i + 1.
    // With n = 2 and own = 1 the ids are 2000 and 1001.
    std::string list;
    for (int i = 0; i < n; ++i) {
        if (!list.empty()) list += ",";
        list += R"({"id":)" + std::to_string(i == own ? kOwnId : 2000 + i) + R"(,"name":"P)" +
                std::to_string(i) + R"(","photo":"","balance":)" + std::to_string(1000 - i) +
                R"(,"rank":")" + std::to_string(i + 1) + R"("})";
    }
    return R"({"success":true,")" + key + R"(":[)" + list + "]}";
}

// A buddy list of n entries with ids from 3000, written as strings, each with a photo address of
// its own. The prefix marks the names, so a test can tell which of two answers is on the screen.
std::string BuddiesReply(int n, const std::string& prefix = "B") {
    std::string list;
    for (int i = 0; i < n; ++i) {
        if (!list.empty()) list += ",";
        list += R"({"id":")" + std::to_string(3000 + i) + R"(","name":")" + prefix +
                std::to_string(i) + R"(","photo":"http://pictures/)" + std::to_string(i) + R"(.png"})";
    }
    return R"({"success":true,"buddies":[)" + list + "]}";
}

// `calls` also holds the challenges, each with its id and photo.
class OlderLeaderboardTest : public ::testing::Test, protected LeaderboardCalls {
  protected:
    engine::World world;
    Leaderboard* screen = nullptr;
    // The requests not answered yet, by what they asked ("friends", "buddies", "search q 1 0").
    std::multimap<std::string, LeaderboardServer::Reply> pending;
    // Every request since the start, in order. Answer does not remove anything here, so tests can
    // count requests and read the latest one.
    std::vector<std::string> asked;

    // The balance and the fake server are in place before the first frame runs, because the screen
    // sends its two starting requests in that frame.
    void SetUp() override {
        RegisterUiComponents();
        RegisterLeaderboardComponents();
        SetBalance("1000");
        engine::GameObject* root =
            InstantiateLayout(world, "CasinoTandrel/Layouts/Parts/OlderLeaderboard");
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<Leaderboard>();
        LeaderboardServer server;
        Record(server);
        server.board = [this](PageType type, LeaderboardServer::Reply reply) {
            Ask(LeaderboardName(type), std::move(reply));
        };
        server.buddies = [this](LeaderboardServer::Reply reply) { Ask("buddies", std::move(reply)); };
        server.searchBuddies = [this](const std::string& q, const std::string& page,
                                      const std::string& online, LeaderboardServer::Reply reply) {
            // The page and the online flag are part of the key, so a search of all buddies and one
            // of those online wait as separate requests.
            Ask("search " + q + " " + page + " " + online, std::move(reply));
        };
        server.challenge = [this](const std::string& id, const std::string& photo) {
            calls.push_back("challenge " + id + " " + photo);
        };
        screen->server = server;
        world.RunFrames(1);  // the screen asks for the friends board and the buddies as it starts
    }

    // Tests call this again to change the balance, so it reuses the PlayerHolder it finds; a
    // second one would leave open which of them the screen reads.
    void SetBalance(const std::string& balance) {
        auto* holder = world.FindObjectOfType<PlayerHolder>();
        if (!holder) holder = &world.CreateObject("PlayerHolder").AddComponent<PlayerHolder>();
        UserInfo me;
        me.id = kOwnId;
        me.balance = Decimal::TryParse(balance).value();
        holder->SetUserInfo(me);
    }
    // Notes the request and keeps its handler open, so a test can answer requests in another order
    // than they were made.
    void Ask(const std::string& what, LeaderboardServer::Reply reply) {
        asked.push_back(what);
        pending.emplace(what, std::move(reply));
    }
    // Answers the oldest request of that kind still open.
    void Answer(const std::string& what, const std::string& reply) {
        auto found = pending.find(what);
        ASSERT_NE(found, pending.end()) << "nothing asked for " << what;
        // The handler is copied and its entry erased before the call, since the handler may make a
        // new request, which changes `pending`.
        auto handler = found->second;
        pending.erase(found);
        handler(reply);
    }
    // Waits for both carousels, the board's and the buddies'. The limit of 600 frames makes a
    // slide that never ends fail the test.
    void Settle() {
        for (int i = 0; i < 600 && (screen->isMoving() || screen->isBuddyPageMove()); ++i)
            world.RunFrames(1);
        ASSERT_FALSE(screen->isMoving() || screen->isBuddyPageMove());
    }
    template <class Page>
    static Page& Centre(const std::vector<engine::Ref<Page>>& pages) {
        // The centre panel is found by its position, not by its index, and has to be looked up
        // again after a slide. With none in the centre there is no reference to return, so it
        // throws, which fails the test.
        for (const auto& page : pages)
            if (page->curPosition == FramePosition::Center) return *page;
        throw std::runtime_error("no centre panel");
    }
    // The index i is the place within the panel, 0 to 3, and is not checked.
    static LeaderboardFrame& FrameOf(CarouselPanel& panel, std::size_t i) {
        return *panel.Slots()[i]->GetComponent<LeaderboardFrame>();
    }
    // The names of the shown frames of a panel, "-" for an empty friends slot.
    static std::vector<std::string> Shown(CarouselPanel& panel) {
        // Hidden slots are left out, so the length of the result is the number of frames in view.
        // A friends page with only P8 gives "P8", "-", "-", "-", while a country page of three
        // entries gives three names.
        std::vector<std::string> names;
        for (const auto& slot : panel.Slots()) {
            if (!slot->activeSelf()) continue;
            const auto& frame = *slot->GetComponent<LeaderboardFrame>();
            names.push_back(frame.curState == LeaderboardFrame::State::FriendInvite ? "-"
                                                                                    : frame.my_name->text);
        }
        return names;
    }
    std::vector<std::string> Board() { return Shown(Centre(screen->boardPages)); }
    std::vector<std::string> BuddiesShown() { return Shown(Centre(screen->buddyPages)); }
    // The buttons a frame shows, each with its place's y.
    static std::vector<std::pair<Button, float>> ButtonsOf(const LeaderboardFrame& frame) {
        // The index in buttonHolder is the Button value, so the pairs come in the order of that
        // enum. Entries without a button are passed over.
        std::vector<std::pair<Button, float>> shown;
        for (std::size_t i = 0; i < frame.buttonHolder.size(); ++i) {
            const auto& button = frame.buttonHolder[i];
            if (button && button->gameObject().activeSelf())
                shown.emplace_back(static_cast<Button>(i),
                                   button->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y);
        }
        return shown;
    }
};

TEST_F(OlderLeaderboardTest, TheFriendsBoardPagesByFourAndItsFramesShowTheirStatesButtons) {
    ASSERT_EQ(asked, (std::vector<std::string>{"friends", "buddies"}));
    Answer("friends", BoardReply("top_chips_friends", 9));
    // This is the index of the last page, counted from 0: nine entries at four a page fill pages
    // 0, 1 and 2.
    EXPECT_EQ(screen->pageCount(), 2);
    EXPECT_EQ(Board(), (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
    for (const auto& expected : {std::vector<std::string>{"P4", "P5", "P6", "P7"},
                                 std::vector<std::string>{"P8", "-", "-", "-"}}) {
        screen->RightClick();
        screen->RightClick();  // during the slide: nothing
        Settle();
        EXPECT_EQ(Board(), expected);
    }
    EXPECT_EQ(screen->page(), 2);
    screen->RightClick();
    EXPECT_FALSE(screen->isMoving()) << "no page after the last";
    EXPECT_EQ(screen->page(), 2);

    // A friend shows free chips and brag at the first two places, an empty slot the invite.
    screen->gameObject().FindChild("Friends")->GetComponent<engine::ui::Button>()->onClick.Raise();
    Answer("friends", BoardReply("top_chips_friends", 2));
    // The screen stood on page 2, and the new board starts again from its first page.
    EXPECT_EQ(screen->page(), 0);
    // The reference stays good for the rest of the test, because no slide follows; the country
    // board below fills this same panel.
    auto& centre = Centre(screen->boardPages);
    EXPECT_EQ(Board(), (std::vector<std::string>{"P0", "P1", "-", "-"}));
    const std::vector<std::pair<Button, float>> friendButtons = {{Button::SendChips, -235},
                                                                  {Button::Brag, -332}};
    const std::vector<std::pair<Button, float>> inviteButton = {{Button::Invite, -235}};
    EXPECT_EQ(ButtonsOf(FrameOf(centre, 1)), friendButtons);
    EXPECT_EQ(ButtonsOf(FrameOf(centre, 2)), inviteButton);
    EXPECT_FALSE(FrameOf(centre, 2).photo->activeSelf());

    // A country page of one entry: that frame without buttons, the others hidden; the frame
    // that was an invitation shows its photo again.
    screen->countryTopButton->onClick.Raise();
    // Three entries fill frames 0 to 2, so only the last frame is hidden. Frame 2, an invitation
    // until now, has to show P2 with its photo and without the old button.
    Answer("country", BoardReply("top_chips_country", 3));
    EXPECT_EQ(Board(), (std::vector<std::string>{"P0", "P1", "P2"}));
    EXPECT_TRUE(FrameOf(centre, 2).photo->activeSelf());
    EXPECT_TRUE(ButtonsOf(FrameOf(centre, 2)).empty());
    EXPECT_FALSE(FrameOf(centre, 3).gameObject().activeSelf());
    EXPECT_EQ(screen->curPageType, PageType::Country);
}

TEST_F(OlderLeaderboardTest, EachBoardPagesToItsEndAndBackWithTheArrowsAndSwipes) {
    struct Case {
        int entries;
        int moves;
    };
    // The moves are one fewer than the pages: 5 entries need two pages and one move, 100 need 25
    // pages and 24 moves.
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{100, 24}}) {
        SCOPED_TRACE(c.entries);
        screen->worldTopButton->onClick.Raise();
        Answer("world", BoardReply("top_chips_world", c.entries));
        int moved = 0;
        // The two clicks beyond the expected moves show that the arrow stops at the last page.
        for (int i = 0; i < c.moves + 2; ++i) {
            const int before = screen->page();
            screen->rightArrow->onClick.Raise();
            Settle();
            if (screen->page() != before) ++moved;
        }
        EXPECT_EQ(moved, c.moves);
        // The last page holds what the full pages before it leave: 5 - 4 = 1, and 100 - 96 = 4. An
        // empty world board shows no frames at all, unlike a friends page with its invitations.
        EXPECT_EQ(Board().size(), c.entries == 0 ? 0u : std::size_t(c.entries - 4 * c.moves));
        for (int i = 0; i < c.moves + 2; ++i) {
            screen->swipeController->OnSwipeLeft();  // a finger to the right: back a page
            Settle();
        }
        EXPECT_EQ(screen->page(), 0);
        EXPECT_EQ(Board().size(), std::size_t(std::min(c.entries, 4)));
    }
    // Called directly, without a new board, to pin the limit at which the right arrow appears:
    // hidden at 3, shown at 4.
    screen->SetArrowsState(3);
    EXPECT_FALSE(screen->rightArrow->gameObject().activeSelf());
    screen->SetArrowsState(4);
    EXPECT_TRUE(screen->rightArrow->gameObject().activeSelf());
}

TEST_F(OlderLeaderboardTest, AFailedBoardAnswerKeepsTheLastGoodBoardForThePanelsAndArrows) {
    // Before any board, the arrows move nothing and lock nothing.
    screen->RightClick();
    // The friends request is still unanswered here, so there are no pages to slide to. The slides
    // further down show that this early click did not block the arrows.
    EXPECT_FALSE(screen->isMoving());
    Answer("friends", BoardReply("top_chips_friends", 9));
    for (const std::string bad : {"", "not json", R"({"success":false})", R"({"success":true})"}) {
        SCOPED_TRACE(bad);
        screen->countryTopButton->onClick.Raise();
        Answer("country", bad);
        // The last answer reports success without a list and still counts as the country board, so
        // the page type changes. The three before it are failures and leave the friends board in
        // charge.
        EXPECT_EQ(screen->curPageType, bad.find("true") != std::string::npos ? PageType::Country
                                                                            : PageType::Friends);
        // The friends board is no longer shown, so the checks of the kept pages do not apply.
        if (screen->curPageType == PageType::Country) break;
        screen->RightClick();
        Settle();
        EXPECT_EQ(Board(), (std::vector<std::string>{"P4", "P5", "P6", "P7"}));
        // Back to the first page, so that the next bad answer starts from the same place.
        screen->LeftClick();
        Settle();
    }
}

TEST_F(OlderLeaderboardTest, ASearchGoesOnceASecondAfterTheLastLetterAndOnlyTheLatestAnswerShows) {
    Answer("buddies", BuddiesReply(9));
    EXPECT_EQ(BuddiesShown(), (std::vector<std::string>{"B0", "B1", "B2", "B3"}));
    // Each new text restarts the wait of one second. By the end 90 frames have passed since "a"
    // but only 30 since "ann", so a wait that did not restart would already have sent a search.
    for (const char* text : {"a", "an", "ann"}) {
        screen->search->SetText(text);
        world.RunFrames(30);  // half a second
    }
    // The two are the requests of the start, for the friends board and the buddies.
    EXPECT_EQ(asked.size(), 2u) << "nothing yet";
    // With the 30 frames before, this makes 61 since the last letter, just past the second.
    world.RunFrames(31);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back(), "search ann 1 0");

    // The online tab searches again; the answer to the earlier search comes after it and is
    // dropped, the later one fills the buddies from their first page.
    screen->buddySwipeController->OnSwipeRight();
    // The buddies are sliding when the tab is chosen and the first answer comes in, so the new
    // list has to show from page 0 in spite of the slide begun on the old one.
    EXPECT_TRUE(screen->isBuddyPageMove());
    screen->gameObject().FindChild("Online")->GetComponent<engine::ui::Button>()->onClick.Raise();
    EXPECT_EQ(asked.back(), "search ann 1 1");
    // Had this answer been taken, the names would begin with "Old".
    Answer("search ann 1 0", BuddiesReply(2, "Old"));
    world.RunFrames(3);
    Answer("search ann 1 1", BuddiesReply(6, "Ann"));
    Settle();
    EXPECT_EQ(screen->buddyPage(), 0);
    EXPECT_EQ(BuddiesShown(), (std::vector<std::string>{"Ann0", "Ann1", "Ann2", "Ann3"}));
    screen->BuddyRightClick();
    Settle();
    // Six buddies leave two for the second page; the other two slots are hidden, not shown as
    // invitations.
    EXPECT_EQ(BuddiesShown(), (std::vector<std::string>{"Ann4", "Ann5"}));

    // The field keeps 64 letters.
    screen->search->SetText(std::string(65, 'x'));
    // The cut text waits its second like any other. The search ends in 1 because the online tab is
    // still chosen.
    world.RunFrames(61);
    EXPECT_EQ(asked.back(), "search " + std::string(64, 'x') + " 1 1");
}

// Answers that come after a later ask of the player are dropped: the late friends board and the
// first buddies of the start do not replace the world board and the search he chose since.
TEST_F(OlderLeaderboardTest, AnAnswerOvertakenByALaterAskIsDropped) {
    // The friends board asked for at the start is still open, so the world board becomes the later
    // request while the earlier one waits.
    screen->GetWorldTop();
    Answer("world", BoardReply("top_chips_world", 3));
    Answer("friends", BoardReply("top_chips_friends", 9));
    Settle();
    EXPECT_EQ(screen->curPageType, PageType::World);
    EXPECT_EQ(Board(), (std::vector<std::string>{"P0", "P1", "P2"}));

    screen->ShowOnlineBuddies();
    // The search text is empty, which leaves two spaces in a row in the key. This search goes out
    // at once, without the wait that typing has.
    ASSERT_EQ(asked.back(), "search  1 1");
    Answer("search  1 1", BuddiesReply(2, "On"));
    // This answers the request from the start; its nine names must not replace the two of the
    // later search.
    Answer("buddies", BuddiesReply(9));
    Settle();
    EXPECT_EQ(BuddiesShown(), (std::vector<std::string>{"On0", "On1"}));
}

TEST_F(OlderLeaderboardTest, AFrameActsForThePlayerItShowsAndAnEmptyOneStartsNothing) {
    // Entry 0 is a friend with the id 2000, entry 1 the player himself, and the last two slots are
    // invitations.
    Answer("friends", BoardReply("top_chips_friends", 2, 1));
    Answer("buddies", BuddiesReply(1));
    auto& board = Centre(screen->boardPages);
    auto& buddies = Centre(screen->buddyPages);
    // With this login a brag reaches the server, so the empty `calls` below is owed to the frames
    // and not to a guest's login.
    engine::Prefs::Get().SetInt("LoginType", 1);

    // An empty slot, the own entry, and frames that never held a player.
    for (LeaderboardFrame* frame : {&FrameOf(board, 2), &FrameOf(board, 1),
                                    &FrameOf(Centre(screen->buddyPages), 3),
                                    &FrameOf(*screen->boardPages[0], 0)}) {
        // The methods are called directly, whether or not the frame shows the matching button, so
        // each has to check for itself that there is another player to act on.
        frame->IniviteClick();
        frame->SendChipsClick();
        frame->BragClick();
    }
    EXPECT_TRUE(calls.empty());

    FrameOf(buddies, 0).buttonHolder[0]->onClick.Raise();  // the buddy's CHALLENGE
    FrameOf(board, 0).BragClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"challenge 3000 http://pictures/0.png", "brag 2000"}));

    // A guest's brag closes the screen's popup for the social login.
    calls.clear();
    engine::Prefs::Get().SetInt("LoginType", 0);
    // The same frame and the same click as above, but now `calls` holds only the close: the brag
    // itself is not sent.
    FrameOf(board, 0).BragClick();
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, WindowType::ConnectToFacebookPopup);
}

TEST_F(OlderLeaderboardTest, FreeChipsAnswersOpenTheMessageOrTheSendDialog) {
    Answer("friends", BoardReply("top_chips_friends", 1));
    // One reference serves all cases, as nothing in this test slides the panels.
    LeaderboardFrame& frame = FrameOf(Centre(screen->boardPages), 0);
    struct Case {
        std::string answer, balance;
        std::optional<WindowType> opens;
        std::vector<std::string> texts;
    };
    // The second and third answers are the same, and the balance decides: 400 is less than the 500
    // to send, 1000 is enough. The dialog's last text is the limit less what was sent, 5 - 2 = 3.
    // A limit of "5.5" is not a whole number and opens nothing.
    const std::vector<Case> cases = {
        {R"({"success":true,"amount":0,"limit":"5","send":"5"})", "1000", WindowType::ViewMessage, {"Daily Limit Reached!"}},
        {R"({"success":true,"amount":500,"limit":"5","send":"2"})", "400", WindowType::ViewMessage, {"You don't have enough chips!"}},
        {R"({"success":true,"amount":500,"limit":"5","send":"2"})", "1000", WindowType::SendChips, {"2000", "P0", "500", "5", "3"}},
        {R"({"success":true,"amount":500,"limit":"5.5","send":"2"})", "1000", std::nullopt, {}},
        {"<html>", "1000", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer + " " + c.balance);
        popups.clear();
        // The balance and the answer have to be set before the click, which runs through the reply
        // to the popup in one call.
        SetBalance(c.balance);
        chipsAnswer = c.answer;
        frame.buttonHolder[1]->onClick.Raise();  // FREE CHIPS
        ExpectOpened(c.opens, c.texts);
    }
}

TEST_F(OlderLeaderboardTest, TheCloseButtonTakesTheScreenAway) {
    screen->gameObject().FindChild("Close")->GetComponent<engine::ui::Button>()->onClick.Raise();
    // The screen is looked for only after a frame has run, not right after the click.
    world.RunFrames(1);
    EXPECT_EQ(world.FindObjectOfType<Leaderboard>(), nullptr);
}

TEST(OlderLeaderboardFrameTest, APlayersNameIsShownAsWrittenNeverReadAsMarkup) {
    engine::World world;
    // The frame is built by hand, without a layout, and only its name text is set, so ShowPlayer
    // has to cope with its other parts missing.
    auto& frame = world.CreateObject("Frame").AddComponent<VelmoraPoker::LeaderboardFrame>();
    auto& name = world.CreateObject("Name").AddComponent<engine::ui::Text>();
    // Markup is switched on, so an unescaped name would be read as bold text.
    name.richText = true;
    frame.my_name = &name;
    frame.ShowPlayer("<b>Ann</b>", "7", "");
    // The name is shortened first and escaped after. The other way round, the cut could fall
    // inside an escape and count its characters as letters of the name.
    EXPECT_EQ(name.text, engine::ui::EscapeRichText(Helper::ConvertPlayerName("<b>Ann</b>",
                                                    VelmoraPoker::LeaderboardFrame::kNameLetters)));
    EXPECT_EQ(name.text.find("<b>"), std::string::npos);
}

TEST(LeaderboardRepliesTest, ABoardOrABuddyListKeepsItsFirstThousandEntries) {
    // One list exactly at the limit and one an entry over it: the longer list is cut and not
    // refused.
    for (const int n : {1000, 1001}) {
        SCOPED_TRACE(n);
        std::string why;
        const auto board = ReadLeaderboard(PageType::Club, BoardReply("top_chips_club", n), why);
        ASSERT_TRUE(board) << why;
        EXPECT_EQ(board->size(), kMaxLeaderboardEntries);
        const auto buddies = ReadLeaderboardBuddies(BuddiesReply(n), why);
        ASSERT_TRUE(buddies) << why;
        EXPECT_EQ(buddies->size(), kMaxLeaderboardBuddies);
        // For both counts the last buddy is B999, so what is dropped is the end of the list, here
        // B1000.
        EXPECT_EQ(buddies->back().name, "B999");
    }
}

}  // namespace
