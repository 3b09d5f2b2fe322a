// Buddies on the client's own scenes over loopback against the development server, headless:
// the buddies tab's pages and a removal, a buddy request accepted from its popup, and the
// join-buddy popup's joins on this game server and on the other configured one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "social/BuddyPage.h"
#include "social/BuddyRequestWindow.h"
#include "social/JoinBuddy.h"
#include "support/ClientRoad.h"
#include "support/ControlHooks.h"
#include "table/RoomGameManager.h"
#include "ui/PopupViewManager.h"

namespace {

using testsupport::AskHook;

// The helpers read the client's singletons and scene after sign-in, and the log grows through a
// whole test, so a request is proved by comparing counts taken before and after a step.
class BuddiesRoadTest : public testsupport::ClientRoadTest {
  protected:
    // The guest's buddies in the development server's book.
    static constexpr int kBuddies = 25;

    // Gives an empty string when no popup is open, so a test can compare with "" to see that one
    // has closed.
    static std::string Shown() {
        const engine::GameObject* popUp = PopupViewManager::Instance()->GetOpenedPopup();
        return popUp ? popUp->name() : std::string();
    }

    // The buddies tab as the profile window holds it, with its ten rows, for the guest's own
    // profile; hidden until the test shows it.
    BuddyPageController& OwnBuddiesTab() {
        PlayerHolder& player = *PlayerHolder::Instance();
        player.userProfile = UserProfile{};
        player.userProfile->info = CurrentUserInfo{};
        // The id is that of the signed-in user, which makes the profile his own, so SignInAsGuest
        // must have run before this helper.
        player.userProfile->info->id = DirectoryHolder::Instance()->user->userId;
        engine::GameObject& root = world.CreateObject("Buddies");
        // Inactive before the controller is added, so that the test's own SetActive(true) inside
        // Answered is what sends the first query.
        root.SetActive(false);
        auto& tab = root.AddComponent<BuddyPageController>();
        for (int i = 0; i < BuddyPageController::kPerPage; ++i) {
            engine::GameObject& row = world.CreateObject("Row", &root);
            auto& block = row.AddComponent<BuddyUserBlock>();
            block.my_name = &world.CreateObject("Name", &row).AddComponent<engine::ui::Text>();
            block.deleteButton = &world.CreateObject("Delete", &row);
            tab.frames.emplace_back(&row);
        }
        return tab;
    }

    // The names of the rows shown.
    static std::vector<std::string> Names(const BuddyPageController& tab) {
        std::vector<std::string> names;
        // Hidden rows are skipped, so the size is the number of buddies on the page: 5 on the last
        // page of 25, though there are ten frames.
        for (const auto& row : tab.frames)
            if (row && row->activeSelf()) names.push_back(row->GetComponent<BuddyUserBlock>()->my_name->text);
        return names;
    }

    // Runs the step and waits for the tab's answer to the query it sends.
    template <class Step>
    bool Answered(BuddyPageController& tab, Step step) {
        step();
        // Clears the previous page's answer, so has_value() can turn true only with a new one. It
        // follows the step, so the step may only send the query: an answer stored during the step
        // itself would be thrown away and the wait would fail.
        tab.buddies.reset();
        return RunUntil([&] { return tab.buddies.has_value(); });
    }
    // The log lines that hold `text`.
    int Count(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.lines()) count += line.find(text) != std::string::npos;
        return count;
    }
    int BuddyQueries() const { return Count(kBuddiesQuery); }
    // The question mark ends the match at the query string, so a longer path under buddies is not
    // counted as a page query.
    static constexpr const char* kBuddiesQuery = "/api/v1/users/buddies?";
    static constexpr const char* kUserData = "/api/v1/users/details";

    // The join-buddy popup, opened as its control does, with its rows of the server's answer.
    JoinBuddy* OpenJoinBuddy() {
        OpenJoinBuddyPopup opener;
        opener.Click();
        // Waits for the rows as well as the popup, since the list fills with the answer; an empty
        // list therefore ends in null just like a popup that did not open.
        if (!RunUntil([&] {
                auto* popup = world.FindObjectOfType<JoinBuddy>();
                return popup && !popup->buddiesList.empty();
            }))
            return nullptr;
        return world.FindObjectOfType<JoinBuddy>();
    }
    // Null when no row carries the id, which is how a buddy left out of the list is detected.
    static BuddyFrame* Row(JoinBuddy& popup, const std::string& id) {
        for (const auto& row : popup.buddiesList)
            if (BuddyFrame* frame = row ? row->GetComponent<BuddyFrame>() : nullptr;
                frame && frame->userId == id)
                return frame;
        return nullptr;
    }
    // The player is at the table of that room.
    static bool AtTable(const std::string& roomId) {
        const RoomGameManager* table = RoomGameManager::Instance();
        const PlayerHolder* player = PlayerHolder::Instance();
        return table && table->roomIsInit && player && player->gameInfo &&
               player->gameInfo->roomId == roomId;
    }
};

TEST_F(BuddiesRoadTest, TheOwnBuddiesPageByPageAndARemovalReloadsThePage) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    BuddyPageController& tab = OwnBuddiesTab();
    ASSERT_TRUE(Answered(tab, [&] { tab.gameObject().SetActive(true); })) << log.All();
    ASSERT_EQ(tab.buddies->bTotal, kBuddies);
    EXPECT_EQ(Names(tab).size(), 10u);
    EXPECT_EQ(Names(tab)[0], "Bob") << "the first word of the name";
    // Stripping removes live tags, so had the name been taken as markup, only Eve would be left;
    // the tags survive because they were escaped.
    EXPECT_EQ(engine::ui::StripRichText(Names(tab)[3]), "<color=red>Eve</color>")
        << "a name from the server shows as typed";
    EXPECT_TRUE(tab.frames[0]->GetComponent<BuddyUserBlock>()->deleteButton->activeSelf())
        << "the own buddies can be removed";

    // The first page is already in, so two clicks reach page 3: 25 buddies make 10 + 10 + 5.
    const std::size_t pages[] = {10, 5};
    for (std::size_t rows : pages) {
        ASSERT_TRUE(Answered(tab, [&] { tab.RightClick(); })) << log.All();
        EXPECT_EQ(Names(tab).size(), rows) << "page " << tab.page;
    }
    EXPECT_EQ(tab.page, 3);
    int queries = BuddyQueries();
    tab.RightClick();
    // A query that must not come can't be waited for, so a few frames run and the count has to
    // stay the same.
    world.RunFrames(3);
    EXPECT_EQ(BuddyQueries(), queries) << "no page after the last";

    // Copied before the removal, because the reload fills the same rows with other buddies.
    const std::string removed = tab.frames[0]->GetComponent<BuddyUserBlock>()->user_id;
    queries = BuddyQueries();
    tab.frames[0]->GetComponent<BuddyUserBlock>()->DeleteBuddy();
    // Needs both a further query and four rows: the page held 5 of 25, and 24 leave 4 for page 3.
    ASSERT_TRUE(RunUntil([&] { return BuddyQueries() > queries && Names(tab).size() == 4; }))
        << log.All();
    EXPECT_EQ(tab.page, 3) << "the same page again";
    for (const auto& row : tab.frames) {
        if (row->activeSelf()) {
            EXPECT_NE(row->GetComponent<BuddyUserBlock>()->user_id, removed);
        }
    }
}

TEST_F(BuddiesRoadTest, ABuddyRequestAcceptedFromItsPopupMakesABuddy) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(Hook("/__control/player/push?event=buddy-request"), 200);
    ASSERT_TRUE(RunUntil([] { return Shown() == "Buddy_Request"; })) << log.All();
    auto* popup = PopupViewManager::Instance()->GetOpenedPopup()->GetComponent<BuddyRequestWindow>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->senderId, "5002");
    EXPECT_EQ(popup->senderName->text, "Ann");
    EXPECT_EQ(popup->playerName->text, kGuestName);

    // Sign-in may have loaded the user data already, so only a rise above this count proves the
    // reload.
    const int reloads = Count(kUserData);
    popup->AcceptButtonClick();
    world.RunFrames(2);
    EXPECT_EQ(Shown(), "") << "closed without waiting for the server";
    ASSERT_TRUE(RunUntil([&] { return Count(kUserData) > reloads; })) << "the user data reloaded";

    BuddyPageController& tab = OwnBuddiesTab();
    ASSERT_TRUE(Answered(tab, [&] { tab.gameObject().SetActive(true); })) << log.All();
    EXPECT_EQ(tab.buddies->bTotal, kBuddies + 1);
    EXPECT_EQ(Names(tab)[0], "Ann");
}

TEST_F(BuddiesRoadTest, TheJoinPopupListsTheOnlineBuddiesOnKnownServersAndSaysWhoSitsNowhere) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    JoinBuddy* popup = OpenJoinBuddy();
    ASSERT_NE(popup, nullptr) << log.All();
    // Online: Bob (server 1), Cleo (server 2), Dan (server 7, which the configuration does not
    // name), Eve (at no table) and Finn (at a Sit'n'Go table).
    EXPECT_EQ(popup->buddiesList.size(), 4u);
    // Five buddies are online and Dan is dropped for his unknown server, which leaves 4; Eve
    // counts although she sits at no table.
    EXPECT_EQ(popup->friendCount->text, "My friends: 4");
    ASSERT_NE(Row(*popup, "1003"), nullptr);
    EXPECT_EQ(Row(*popup, "1003")->userData->text, "Cleo Marsh (Local reserve)");
    EXPECT_EQ(Row(*popup, "1004"), nullptr);
    const engine::ui::Text& eve = *Row(*popup, "1005")->userData;
    // With rich text on, the label is compared after stripping; with it off, the raw text is what
    // shows. Either way the typed tags must be visible.
    EXPECT_EQ(eve.richText ? engine::ui::StripRichText(eve.text) : eve.text,
              "<color=red>Eve</color> (Local)")
        << "a name from the server shows as typed";

    popup->Join();
    world.RunFrames(3);
    EXPECT_EQ(Count("CheckBuddyState"), 0) << "nothing without a chosen row";

    Row(*popup, "1005")->Click();
    popup->Join();
    ASSERT_TRUE(RunUntil([] { return Shown() == "ViewMessage"; })) << log.All();
    EXPECT_NE(world.FindObjectOfType<JoinBuddy>(true), nullptr) << "the join popup stays";

    // A guest's invite: the popup on top goes and the connect popup comes.
    PopupViewManager::Instance()->ClosePopup();
    // The message lay on top, so closing it brings the join popup back; JoinMore is then called on
    // the same popup object.
    ASSERT_TRUE(RunUntil([] { return Shown() == "JoinBuddie"; }));
    popup->JoinMore();
    ASSERT_TRUE(RunUntil([] { return Shown() == "ConnectToFacebookPopup"; })) << log.All();
}

TEST_F(BuddiesRoadTest, ABuddyOnThisServerIsJoinedAtHisTable) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    JoinBuddy* popup = OpenJoinBuddy();
    ASSERT_NE(popup, nullptr) << log.All();
    Row(*popup, "1002")->Click();
    popup->Join();
    ASSERT_TRUE(RunUntil([] { return AtTable("101"); })) << log.All();
    // The one login is the sign-in's own, so joining Bob on server 1 added none.
    EXPECT_EQ(Count("url: " + server.Url("/lobby/login")), 1) << "no server switch";
}

TEST_F(BuddiesRoadTest, ABuddyOnTheOtherServerIsJoinedAfterTheServerSwitch) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    JoinBuddy* popup = OpenJoinBuddy();
    ASSERT_NE(popup, nullptr) << log.All();
    // Taken just before the join, so that only a login made by the switch can raise it.
    const int logins = Count("url: " + server.Url("/lobby/login"));
    Row(*popup, "1003")->Click();
    popup->Join();
    ASSERT_TRUE(RunUntil([] { return AtTable("104"); })) << log.All();
    EXPECT_EQ(Application()->reconnectServerId, 2) << "the switch to the buddy's server";
    // The development server stands for both configured game servers.
    EXPECT_GT(Count("url: " + server.Url("/lobby/login")), logins) << "signed in there again";
}

}  // namespace
