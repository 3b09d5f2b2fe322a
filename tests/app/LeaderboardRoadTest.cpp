// The live leaderboard over loopback against the development server: the guest opens it from
// the start screen, switches tabs, swipes to the end of the world board and back, keeps the last
// board when an answer is refused or cut, and opens a player's profile from a frame; a friend's
// gift button opens the chips shop for him, and a brag goes to his wall. The older board, built
// from its layout, searches the buddies and challenges one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AntiSpamManager.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "economy/ShopScreens.h"
#include "engine/object/World.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "social/OlderLeaderboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardFrame.h"
#include "social/LeaderboardList.h"
#include "support/ClientRoad.h"
#include "ui/PopupViewManager.h"

namespace {

class LeaderboardRoadTest : public testsupport::ClientRoadTest {
  protected:
    void TearDown() override {
        engine::platform::Social::Set(nullptr);
        ClientRoadTest::TearDown();
    }
    LeaderBoardController* Board() const {
        return world.FindObjectOfType<LeaderBoardController>();
    }
    // The board's row holds a board of `entries` of that kind and stands still.
    bool Shows(PageType type, int entries) const {
        const LeaderBoardController* board = Board();
        return board && board->curPageType == type && board->countInCurrentPage == entries &&
               !board->userList->isMoving();
    }
    void ChooseTab(const char* tab) {
        Board()->gameObject().FindChild("Board")->FindChild("Tabs")->FindChild(tab)
            ->GetComponent<engine::ui::Button>()->onClick.Raise();
    }
    // The frame leftmost in view.
    LeaderboardFrame& FirstInView() const {
        const LeaderBoardController* board = Board();
        const std::size_t first = board->userList->Position() > 0.5f ? 1 : 0;
        return *board->userList->Frames()[first];
    }
    std::size_t Count(const std::string& text) const {
        const std::string all = log.All();
        std::size_t count = 0;
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
        return count;
    }
};

TEST_F(LeaderboardRoadTest, ThePlayerBrowsesTheBoardsKeepsTheLastOnAFailureAndOpensAProfile) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(Hook("/__control/leaderboard?board=world&count=9&own=1"), 200);

    engine::GameObject* opener = world.Find("StartScreen")->FindChild("Buttons")->FindChild("Leaderboard");
    ASSERT_NE(opener, nullptr);
    opener->GetComponent<engine::ui::Button>()->onClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return Shows(PageType::Friends, 6); })) << log.All();
    EXPECT_EQ(Board()->playerFrame->user_id, "5001");

    ChooseTab("World");
    ASSERT_TRUE(RunUntil([&] { return Shows(PageType::World, 9); })) << log.All();
    for (int swipe = 0; swipe < 8; ++swipe) {
        Board()->RightClick();
        RunUntil([&] { return !Board()->userList->isMoving(); });
    }
    EXPECT_EQ(Board()->userIndex, 8) << "the last entry is in view and no swipe goes past it";
    EXPECT_EQ(FirstInView().user_id, "10005");
    for (int swipe = 0; swipe < 8; ++swipe) {
        Board()->LeftClick();
        RunUntil([&] { return !Board()->userList->isMoving(); });
    }
    EXPECT_EQ(Board()->userIndex, 3);
    EXPECT_EQ(FirstInView().user_id, "10001");

    // A refused and a cut country board: the world board stays, for the row and the swipes.
    for (const char* fixture : {"leaderboard/refused", "leaderboard/cut"}) {
        SCOPED_TRACE(fixture);
        ASSERT_EQ(Hook(std::string("/__control/answer?path=/api/v1/top/country&times=1&fixture=") + fixture), 200);
        const std::size_t failures = Count("no country board");
        ChooseTab("Country");
        ASSERT_TRUE(RunUntil([&] { return Count("no country board") > failures; })) << log.All();
        world.RunFrames(2);
        EXPECT_TRUE(Shows(PageType::World, 9));
        EXPECT_EQ(FirstInView().user_id, "10001");
        ChooseTab("World");
        ASSERT_TRUE(RunUntil([&] { return Shows(PageType::World, 9); }));
    }

    // A profile from a frame goes to the account server for that player.
    FirstInView().ProfileClick();
    EXPECT_TRUE(RunUntil([&] { return log.All().find("/api/v1/users/10001/profile") != std::string::npos; }))
        << log.All();
}

TEST_F(LeaderboardRoadTest, AFriendsGiftOpensTheShopForHimAndABragPostsToHisWall) {
    auto social = std::make_unique<engine::platform::FakeSocialNetwork>();
    engine::platform::FakeSocialNetwork& network = *social;
    engine::platform::Social::Set(std::move(social));
    addresses.developmentServer = server.BaseUrl();  // the development store sells the packs
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(Hook("/__control/brag?mine=3&friend=5"), 200);
    world.Find("StartScreen")->FindChild("Buttons")->FindChild("Leaderboard")
        ->GetComponent<engine::ui::Button>()->onClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return Shows(PageType::Friends, 6); })) << log.All();
    LeaderboardFrame& first = FirstInView();
    ASSERT_EQ(first.user_id, "10001");

    // A player signed in to the social network brags: the ranks choose the post.
    engine::Prefs::Get().SetInt("LoginType", 1);
    first.SendBragClick();
    ASSERT_TRUE(RunUntil([&] { return !network.shared.empty(); })) << log.All();
    EXPECT_EQ(network.shared[0].to, "fb-10001");
    EXPECT_EQ(network.shared[0].description, "Guest 1001 is ranked 3; you are at 5.");
    engine::Prefs::Get().SetInt("LoginType", 0);

    first.SendGiftClick();
    ASSERT_TRUE(RunUntil([&] {
        auto* shop = world.FindObjectOfType<ChipsShop>();
        return shop && shop->chipsIsInit;
    })) << log.All();
    EXPECT_EQ(world.FindObjectOfType<ChipsShop>()->playerId, "10001");
}

TEST_F(LeaderboardRoadTest, TheOlderBoardSearchesTheBuddiesAndChallengesTheOneFound) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    auto doc = engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/OlderLeaderboard");
    ASSERT_NE(engine::ui::Instantiate(world, doc), nullptr);
    auto* screen = world.FindObjectOfType<VelmoraPoker::Leaderboard>();
    ASSERT_TRUE(RunUntil([&] { return screen->BuddyList() && screen->BuddyList()->size() > 4; }))
        << log.All();

    screen->search->SetText("Bob");
    ASSERT_TRUE(RunUntil([&] { return screen->BuddyList()->size() == 1; })) << log.All();
    EXPECT_NE(log.All().find("/api/v1/users/buddies?"), std::string::npos);
    for (const char* field : {"q=Bob", "page=1", "online=0", "level=2", "perPage=8"})
        EXPECT_NE(log.All().find(field), std::string::npos) << field;
    auto& centre = *std::find_if(screen->buddyPages.begin(), screen->buddyPages.end(), [](auto& page) {
        return page->curPosition == FramePosition::Center;
    })->Get();
    auto* frame = centre.Slots()[0]->GetComponent<VelmoraPoker::LeaderboardFrame>();
    ASSERT_EQ(frame->my_name->text, "Bob Stone");

    frame->buttonHolder[0]->onClick.Raise();  // CHALLENGE
    ASSERT_TRUE(RunUntil([] {
        auto* opened = PopupViewManager::Instance()->GetOpenedPopup();
        return opened && opened->name() == "PvPGameRequest_Wait";
    })) << log.All();
    const auto& pending = PlayerHolder::Instance()->pvpPending;
    ASSERT_TRUE(pending.has_value()) << "the challenge went out and waits for his answer";
    EXPECT_EQ(pending->opponentId, "1002");

    // Once he has refused, a challenge within the hold sends nothing and tells of the refusal.
    const std::string sent = pending->aaid;
    PopupViewManager::Instance()->ClosePopup();
    services::AntiSpam()->AddToMyPvpRequestList("1002");
    frame->buttonHolder[0]->onClick.Raise();
    ASSERT_TRUE(RunUntil([] {
        auto* opened = PopupViewManager::Instance()->GetOpenedPopup();
        return opened && opened->name() == "Buddy_Notification";
    })) << log.All();
    EXPECT_EQ(pending->aaid, sent);
}

}  // namespace
