/*
 * Drives the leaderboard screen, made from its shipped layout, against a fake server that records
 * what the screen asks. A board request stays in `pending` until the test passes its JSON to
 * Answer, so the test decides when and how it is answered, while a chips limit is answered within
 * the call. The results are read back from the row's frames by their place in the window. A swipe
 * starts a slide that takes frames of the world, so Settle has to come before the row is read
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LeaderboardFakes.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardComponents.h"
#include "social/LeaderboardFrame.h"
#include "social/LeaderboardList.h"
#include "ui/UiComponents.h"

namespace {

// The id that ties the PlayerHolder of SetUp to the entry at `own` in BoardReply; both must use it
// for the screen to find the player on the board.
constexpr int kOwnId = 1001;

// A board answer of n players, richest first, the own player at `own` (-1: not on it).
std::string BoardReply(const std::string& key, int n, int own = -1) {
    // Entry i has the id 2000 + i, the name "P" and i, the balance 1000000 - i and the rank i + 1,
    // so a test can work out its expectations from the index. With n = 2 and own = 1 the ids are
    // 2000 and 1001. Even entries carry facebook "1", odd ones "0".
    std::string list;
    for (int i = 0; i < n; ++i) {
        const int id = i == own ? kOwnId : 2000 + i;
        if (!list.empty()) list += ",";
        list += R"({"id":)" + std::to_string(id) + R"(,"facebook":")" + (i % 2 ? "0" : "1") +
                R"(","name":"P)" + std::to_string(i) + R"(","photo":"","balance":)" +
                std::to_string(1000000 - i) + R"(,"rank":")" + std::to_string(i + 1) + R"("})";
    }
    return R"({"success":true,")" + key + R"(":[)" + list + "]}";
}

// `calls` also holds the profiles opened and the chips bought for a player, each with its id.
class LeaderboardTest : public ::testing::Test, protected LeaderboardCalls {
  protected:
    engine::World world;
    LeaderBoardController* board = nullptr;
    LeaderboardList* list = nullptr;
    // Every board asked for since SetUp, in order. Answer does not shorten it, so back() is the
    // latest request.
    std::vector<PageType> asked;
    // The reply handlers of the board requests made since the last Answer.
    std::vector<LeaderboardServer::Reply> pending;
    // What the screen told the loader, in order: true to open it, false to close it.
    std::vector<bool> loader;

    // The fake server must be in place before the first frames run, because the start's request
    // for the friends board goes out in them and has to land in `pending`. If the layout does not
    // load, the fatal failure here keeps the test body from running.
    void SetUp() override {
        RegisterUiComponents();
        RegisterLeaderboardComponents();
        UserInfo me;
        me.id = kOwnId;
        me.balance = Decimal::TryParse("1000").value();
        world.CreateObject("PlayerHolder").AddComponent<PlayerHolder>().SetUserInfo(me);
        engine::GameObject* root =
            InstantiateLayout(world, "CasinoTandrel/Layouts/PopUp/Leaderboard");
        ASSERT_NE(root, nullptr);
        board = root->GetComponent<LeaderBoardController>();
        list = board->userList.Get();
        LeaderboardServer server;
        Record(server);
        server.board = [this](PageType type, LeaderboardServer::Reply reply) {
            asked.push_back(type);
            pending.push_back(std::move(reply));
        };
        server.profile = [this](int id) { calls.push_back("profile " + std::to_string(id)); };
        server.buyFor = [this](const std::string& id, const std::string&, const std::string&) {
            calls.push_back("buy " + id);
        };
        server.requestLoader = [this](bool open) { loader.push_back(open); };
        board->server = server;
        world.RunFrames(2);  // the switcher asks for the friends board at the end of a frame
    }

    // Answers the latest request and drops the handlers of earlier ones unanswered. The handler is
    // copied out and the list emptied before the call, so a request that the handler itself makes
    // stays in `pending`.
    void Answer(const std::string& reply) {
        ASSERT_FALSE(pending.empty());
        auto handler = pending.back();
        pending.clear();
        handler(reply);
    }
    // Runs frames until the slide is over. The limit of 300 turns a slide that never ends into a
    // failure instead of a hang.
    void Settle() {
        for (int i = 0; i < 300 && list->isMoving(); ++i) world.RunFrames(1);
        ASSERT_FALSE(list->isMoving());
    }
    LeaderboardFrame& Frame(std::size_t i) { return *list->Frames()[i].Get(); }
    // The names in the frames that lie wholly inside the row's window, from left to right.
    std::vector<std::string> InView() {
        const engine::ui::Rect window = list->GetComponent<engine::ui::RectTransform>()->WorldRect();
        std::vector<std::pair<float, std::string>> shown;
        for (const auto& frame : list->Frames()) {
            const engine::ui::Rect r = frame->GetComponent<engine::ui::RectTransform>()->WorldRect();
            if (r.x >= window.x && r.x + r.width <= window.x + window.width)
                shown.emplace_back(r.x, frame->my_name->text);
        }
        // Sorting by x gives the order on the screen, so the result does not hang on the order of
        // Frames().
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& [x, name] : shown) names.push_back(name);
        return names;
    }
    // What InView should give with entry `from` at the left: always four names, blank past the end
    // of the board. Names(0, 2, 2) is "P0", "P1", "", "".
    static std::vector<std::string> Names(int from, int n, int count) {
        std::vector<std::string> names;
        for (int i = from; i < from + 4; ++i) names.push_back(i < n && i < count ? "P" + std::to_string(i) : "");
        return names;
    }
    // Raises the tab's click as a tap would, then runs a frame, since the request goes out only at
    // the end of one.
    void ChooseTab(const char* name) {
        auto* tab = board->gameObject().FindChild("Board")->FindChild("Tabs")->FindChild(name);
        tab->GetComponent<engine::ui::Button>()->onClick.Raise();
        world.RunFrames(1);
    }
};

TEST_F(LeaderboardTest, TheFriendsBoardOpensWithTheOwnEntryApartAndEachEntrysButtons) {
    ASSERT_EQ(asked, std::vector<PageType>{PageType::Friends});
    EXPECT_EQ(loader, std::vector<bool>{true});
    Answer(BoardReply("top_chips_friends", 6, 2));
    // The answer closes the loader that the request opened.
    EXPECT_EQ(loader.back(), false);
    EXPECT_EQ(board->boardObject->GetComponent<engine::ui::RectTransform>()->LocalPosition().y, 0);
    EXPECT_EQ(InView(), Names(0, 6, 6));
    // The level text shows the rank, which is the index plus one: "1" for entry 0 and "3" for the
    // own entry at index 2.
    EXPECT_EQ(Frame(0).level->text, "1");
    EXPECT_EQ(board->playerFrame->user_id, "1001");
    EXPECT_EQ(board->playerFrame->level->text, "3");

    struct Case {
        std::size_t frame;
        bool brag, gift;
    };
    // Entry 0 takes brags (facebook "1"), entry 1 does not, entry 2 is the player himself.
    for (const Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(Frame(c.frame).bragImage->interactable, c.brag);
        EXPECT_EQ(Frame(c.frame).sendGiftImage->interactable, c.gift);
        // An entry that takes no brag keeps its button in view; only the image stops being
        // interactable.
        EXPECT_TRUE(Frame(c.frame).bragButton->activeSelf());
    }
    Frame(0).ProfileClick();
    Frame(1).SendGiftClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"profile 2000", "buy 2001"}));
}

TEST_F(LeaderboardTest, SwipesShowFourEntriesAtATimeToTheEndAndBackAndIgnoreTheirOwnSlide) {
    for (const int n : {0, 4, 5, 100}) {
        SCOPED_TRACE(n);
        // The other tab is chosen first, so the second choice is a change of tab whatever the last
        // round left open. Even counts end on the world board and odd ones on the country board;
        // Answer then serves only that last request.
        ChooseTab(n % 2 ? "World" : "Country");
        ChooseTab(n % 2 ? "Country" : "World");
        const std::string key = asked.back() == PageType::World ? "top_chips_world" : "top_chips_country";
        Answer(BoardReply(key, n));
        // userIndex is the index of the last entry in view, not of the first: 3 for four or more
        // entries, -1 for an empty board.
        EXPECT_EQ(board->userIndex, std::min(n, 4) - 1);
        EXPECT_EQ(InView(), Names(0, n, n));
        EXPECT_FALSE(Frame(0).bragButton->activeSelf()) << "country and world have no brag";
        int moves = 0;
        // The bound n is more than the possible moves, so the loop leaves by the break, when a
        // click no longer changes userIndex.
        for (int i = 0; i < n; ++i) {
            const int before = board->userIndex;
            board->RightClick();
            if (board->userIndex == before) break;
            ++moves;
            // Both clicks fall into the slide just started. Had either counted, userIndex would
            // differ from before + 1 or the row would settle elsewhere.
            board->RightClick();
            board->LeftClick();
            EXPECT_EQ(board->userIndex, before + 1) << "a swipe during the slide counted";
            Settle();
            EXPECT_EQ(InView(), Names(board->userIndex - 3, n, n));
        }
        // Each move brings in one entry, so a board of 100 takes 96 moves, and one of four or
        // fewer takes none.
        EXPECT_EQ(moves, std::max(0, n - 4));
        while (board->userIndex >= 4) {
            board->LeftClick();
            Settle();
            EXPECT_EQ(InView(), Names(board->userIndex - 3, n, n));
        }
        // One more click at the left end must leave the first four entries in place.
        board->LeftClick();
        Settle();
        EXPECT_EQ(InView(), Names(0, n, n));
    }
}

TEST_F(LeaderboardTest, AFailedAnswerKeepsTheLastGoodBoardForTheRowAndTheSwipes) {
    Answer(BoardReply("top_chips_friends", 9));
    for (const std::string bad : {"", "not json", R"({"success":false})"}) {
        SCOPED_TRACE(bad);
        ChooseTab("Country");
        world.RunFrames(1);
        Answer(bad);
        // The tab asked for the country board, but the page type stays with the board whose
        // entries are still in the row.
        EXPECT_EQ(board->curPageType, PageType::Friends);
        EXPECT_EQ(InView(), Names(0, 9, 9));
        // The swipe has to work on the kept entries too: one step moves the view from P0-P3 to
        // P1-P4.
        board->RightClick();
        Settle();
        EXPECT_EQ(InView(), Names(1, 9, 9));
        // A fresh friends board puts the row back at its first entry, so each bad answer meets the
        // same start.
        ChooseTab("Friends");
        Answer(BoardReply("top_chips_friends", 9));
    }
    EXPECT_TRUE(popups.empty()) << "only the friends board tells of its failure";
}

TEST_F(LeaderboardTest, AFailedFriendsBoardClosesTheLoaderWithAMessage) {
    Answer("<html>502</html>");
    EXPECT_EQ(loader, (std::vector<bool>{true, false}));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, WindowType::ViewMessage);
    // The board still comes to its place at y 0, as it does after a good answer.
    EXPECT_EQ(board->boardObject->GetComponent<engine::ui::RectTransform>()->LocalPosition().y, 0);
}

TEST_F(LeaderboardTest, AFrameThatNeverHeldAPlayerStartsNothing) {
    Answer(BoardReply("top_chips_friends", 2));
    // Two entries fill frames 0 and 1 only. The actions are called directly on the others, so it
    // is the methods themselves that must do nothing without a player.
    for (std::size_t i : {2u, 3u, 4u}) {
        Frame(i).ProfileClick();
        Frame(i).SendChipsClick();
        Frame(i).SendGiftClick();
        Frame(i).SendBragClick();
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Frame(2).topBlock->activeSelf());
}

TEST_F(LeaderboardTest, ABalanceUpdateAddsTheExactAmountWhateverTheShownText) {
    Answer(BoardReply("top_chips_friends", 4, 0));
    LeaderboardFrame& other = Frame(1);  // 999,999 shown short, with a suffix
    const std::string before = other.balance->text;
    other.UserBalanceUpdate("2001", Decimal::TryParse("0.5").value());
    // Entry 1 starts at 1000000 - 1 = 999999, so 0.5 gives 999999.5, and a further 1234567 gives
    // 2234566.5. A sum made from the shortened text would lose these digits.
    EXPECT_EQ(other.exactBalance, Decimal::TryParse("999999.5").value());
    other.UserBalanceUpdate("2001", Decimal::TryParse("1234567").value());
    EXPECT_EQ(other.exactBalance, Decimal::TryParse("2234566.5").value());
    EXPECT_NE(other.balance->text, before);
    // This frame holds player 2001, so an update for 2002 must leave it alone.
    other.UserBalanceUpdate("2002", Decimal::TryParse("5").value());
    EXPECT_EQ(other.exactBalance, Decimal::TryParse("2234566.5").value());

    // The own balance changes only the frames of the player himself.
    for (LeaderboardFrame* frame : {&Frame(0), board->playerFrame.Get(), &Frame(1)})
        frame->UpdateBalance(Decimal::TryParse("42").value());
    // UpdateBalance replaces the balance instead of adding to it, so the own frames end at exactly
    // 42.
    EXPECT_EQ(Frame(0).exactBalance, Decimal::TryParse("42").value());
    EXPECT_EQ(board->playerFrame->exactBalance, Decimal::TryParse("42").value());
    EXPECT_EQ(Frame(1).exactBalance, Decimal::TryParse("2234566.5").value());
}

TEST_F(LeaderboardTest, FreeChipsAnswersOpenTheMessageOrTheSendDialog) {
    Answer(BoardReply("top_chips_friends", 4));
    struct Case {
        std::string answer;
        std::optional<WindowType> opens;
        std::vector<std::string> texts;
    };
    // The own balance is 1000 from SetUp, so an amount of 1500 is too much and 500 is not. The
    // dialog's texts are the id, the name, the amount, the limit and what is left of it: 5 - 2 =
    // 3. A limit that is no number, a refusal or an empty answer opens nothing.
    const std::vector<Case> cases = {
        {R"({"success":true,"amount":0,"limit":"5","send":"5"})", WindowType::ViewMessage, {"Daily Limit Reached!"}},
        {R"({"success":true,"amount":1500,"limit":"5","send":"2"})", WindowType::ViewMessage, {"You don't have enough chips!"}},
        {R"({"success":true,"amount":500,"limit":"5","send":"2"})", WindowType::SendChips, {"2001", "P1", "500", "5", "3"}},
        {R"({"success":true,"amount":500,"limit":"five","send":"2"})", std::nullopt, {}},
        {R"({"success":false,"amount":500})", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        popups.clear();
        // This must be set before the click, because the fake server replies within the call.
        chipsAnswer = c.answer;
        Frame(1).SendChipsClick();
        ExpectOpened(c.opens, c.texts);
    }
}

TEST_F(LeaderboardTest, AGuestsBragClosesTheBoardForTheSocialLoginAndTheInviteTabSendsNothing) {
    Answer(BoardReply("top_chips_friends", 4));
    // The login type decides what a brag does: with 0 it opens the login popup and closes the
    // board, with 1 it reaches the server.
    engine::Prefs::Get().SetInt("LoginType", 0);
    Frame(0).SendBragClick();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, WindowType::ConnectToFacebookPopup);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    engine::Prefs::Get().SetInt("LoginType", 1);
    Frame(0).SendBragClick();
    EXPECT_EQ(calls.back(), "brag 2000");

    // The count is taken before the tab is chosen, to show that the invite page opens without
    // asking for a board.
    const auto sent = asked.size();
    ChooseTab("Invite");
    EXPECT_EQ(asked.size(), sent);
    EXPECT_TRUE(board->invitePage->activeSelf());
    EXPECT_FALSE(board->arrows->activeSelf());
    ChooseTab("World");
    EXPECT_FALSE(board->invitePage->activeSelf());
    EXPECT_EQ(asked.back(), PageType::World);
}

}  // namespace
