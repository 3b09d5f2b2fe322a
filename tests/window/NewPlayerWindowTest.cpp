// What a new player meets in a real window, with the mouse: a guest who takes a cash table and
// leaves it for the lobby and the start screen, whose balance then reads in whole chips; the
// join-a-buddy popup, whose names show as typed; and the guest's sign-out in the settings, after
// which the login screen signs him in to the same account. What the window shows is saved as
// pictures.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "lobby/RoomDataController.h"
#include "lobby/RoomsViewManager.h"
#include "social/JoinBuddy.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

using lobby::RoomsViewManager;

class NewPlayerWindowTest : public WindowRoadTest {
  protected:
    NewPlayerWindowTest() : WindowRoadTest("Poker new player test") {}

    void SetUp() override {
        WindowRoadTest::SetUp();
        if (IsSkipped()) return;
        // The development social network, whose sign-in the login screen offers after a sign-out.
        addresses.developmentServer = server.BaseUrl();
    }
    void TearDown() override {
        engine::platform::Social::Set(nullptr);
        WindowRoadTest::TearDown();
    }

    static std::string Opened() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup && popup->activeInHierarchy() ? popup->name() : std::string();
    }
    static bool LoginScreenShown() {
        const PopupViewManager* popups = PopupViewManager::Instance();
        return popups && popups->startLogin && popups->startLogin->activeInHierarchy();
    }
    // What a label shows: the text of its laid-out lines, one after the other.
    static std::string Drawn(const engine::ui::Text& label) {
        std::string shown;
        for (const engine::ui::TextLine& line : label.Layout().lines)
            for (const engine::ui::TextRun& run : line.runs) shown += run.text;
        return shown;
    }
    static std::string Money() {
        const StartScreenUserData* panel = StartScreenUserData::Instance();
        return panel && panel->moneyData ? panel->moneyData->text : std::string();
    }

    // Clicks the object with the mouse and runs frames until the window has taken the click.
    bool ClickAndWait(engine::GameObject& object) {
        if (!Click(object) || !RunUntil([&] { return MouseReleased(); })) return false;
        world.RunFrames(2);
        return true;
    }
};

// The guest clicks a room of the lobby and is at its table; EXIT takes him to the lobby and BACK
// to the start screen, whose balance is the account server's after the leave (15000.50 chips,
// which the test gives the account while he sits) in its short form.
TEST_F(NewPlayerWindowTest, TheGuestLeavesATableForTheStartScreenWhoseBalanceReadsInWholeChips) {
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    engine::GameObject* starter = nullptr;
    for (const auto& row : RoomsViewManager::Instance()->ShownRows())
        if (row && row->roomId && row->roomId->text == "101") starter = &row->gameObject();
    ASSERT_NE(starter, nullptr);
    ASSERT_TRUE(ClickAndWait(*starter));
    ASSERT_TRUE(RunUntil([] {
        const RoomGameManager* table = RoomGameManager::Instance();
        const RoomButtonsController* bar = RoomButtonsController::Instance();
        return table && table->roomIsInit && bar && bar->isActive() &&
               bar->IsShown(RoomButtonName::Exit);
    })) << log.All();
    world.RunFrames(3);
    ASSERT_EQ(Hook("/__control/accounts/balance?balance=15000.50"), 200);

    RoomButtonsController& bar = *RoomButtonsController::Instance();
    ASSERT_TRUE(
        ClickAndWait(bar.roomButton[static_cast<std::size_t>(RoomButtonName::Exit)]->gameObject()));
    ASSERT_TRUE(RunUntil([] {
        const RoomsViewManager* list = RoomsViewManager::Instance();
        return Application()->state == ApplicationState::Lobby && !RoomGameManager::Instance() &&
               list && !list->ShownRows().empty();
    })) << log.All();
    // The leave's reply brings the account server's chips.
    ASSERT_TRUE(RunUntil([] {
        return PlayerHolder::Instance()->userInfo()->balance == Decimal::Parse("15000.50");
    })) << log.All();
    ASSERT_TRUE(ClickOn("Lobby/TopBar/Back"));
    ASSERT_TRUE(RunUntil([] {
        return Application()->state == ApplicationState::StartScreen && StartScreenFilled();
    })) << log.All();
    world.RunFrames(3);
    EXPECT_EQ(Money(), "$ 15K");
    EXPECT_TRUE(SavePicture("start-screen-after-table.png"));
}

// JOIN A BUDDY lists the online buddies; one whose name is colour markup reads as he typed it.
TEST_F(NewPlayerWindowTest, TheJoinBuddyPopupShowsANameAsTyped) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled) && ClosePromotions()) << log.All();
    ASSERT_TRUE(ClickOn("StartScreen/JoinBuddy"));
    ASSERT_TRUE(RunUntil([this] {
        const JoinBuddy* popup = world.FindObjectOfType<JoinBuddy>();
        return popup && popup->buddiesList.size() == 4 && Opened() == "JoinBuddie";
    })) << log.All();
    world.RunFrames(3);
    std::string eve;
    for (const auto& row : world.FindObjectOfType<JoinBuddy>()->buddiesList) {
        const BuddyFrame* frame = row ? row->GetComponent<BuddyFrame>() : nullptr;
        if (frame && frame->userId == "1005") eve = Drawn(*frame->userData);
    }
    EXPECT_EQ(eve, "<color=red>Eve</color> (Local)");
    EXPECT_TRUE(SavePicture("join-buddy.png"));
}

// The guest's ACCOUNT in the settings signs him out: the login screen comes, and PLAY AS GUEST
// brings back his own account with its name and chips.
TEST_F(NewPlayerWindowTest, TheGuestSignsOutInTheSettingsAndBackInToHisAccount) {
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    ASSERT_TRUE(directory && directory->user);
    const auto account = directory->user->userId;
    ASSERT_TRUE(RunUntil([] { return engine::platform::Social::Get().IsInitialized(); }));

    ASSERT_TRUE(ClickOn("Lobby/TopBar/Menu"));
    ASSERT_TRUE(RunUntil([this] { return At("MenuPanel/Panel/Settings").activeInHierarchy(); }));
    world.RunFrames(2);
    ASSERT_TRUE(ClickOn("MenuPanel/Panel/Settings"));
    ASSERT_TRUE(RunUntil([] { return Opened() == "Settings"; })) << log.All();
    world.RunFrames(2);
    ASSERT_TRUE(ClickOn("Settings/Panel/Account"));
    ASSERT_TRUE(RunUntil(LoginScreenShown)) << log.All();
    EXPECT_FALSE(engine::Prefs::Get().HasKey("LoginType"));
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("signed-out.png"));

    ASSERT_TRUE(ClickOn("LoginScreen/Guest"));
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    EXPECT_EQ(DirectoryHolder::Instance()->user->userId, account);
    EXPECT_EQ(engine::Prefs::Get().GetInt("LoginType"), ApplicationManager::kLoginGuest);
}

}  // namespace
