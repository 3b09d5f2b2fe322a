// The profile window on the client's own scenes over loopback against the development server,
// headless: a tap on a computer player's seat opens his profile, a tap on the own seat the own
// one; a guest renames himself on his own profile and the name goes everywhere, and a rename
// that the server refuses puts the old name back with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "social/ProfileController.h"
#include "social/ProfilePage.h"
#include "support/ClientRoad.h"
#include "support/StarterTable.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

using testsupport::ComputerPlayerSeat;
using testsupport::FilledProfilePage;
using testsupport::WatchStarterTable;

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class ProfileRoadTest : public testsupport::ClientRoadTest {
  protected:
    // Opens the own profile from the start screen's menu entry and waits for its page.
    bool OpenOwnProfile() {
        auto& entry = world.CreateObject("MenuProfile").AddComponent<OpenProfile>();
        entry.Click();
        return RunUntil([] { return FilledProfilePage() != nullptr; });
    }

    // Closes the profile window as its close control does.
    void CloseWindow() {
        PopupViewManager::Instance()->ClosePopup();
        RunUntil([] { return !ProfileController::Instance(); });
    }

    // The player taps the name, types the new one over it and ends with Return.
    static void Rename(Profile_Page& page, const std::string& name) {
        engine::ui::InputField& input = *page.userName;
        input.ActivateInputField();
        EXPECT_EQ(input.text(), page.profileName) << "the edit starts from the name alone";
        input.SetText(name);
        input.DeactivateInputField();
    }

    static bool LoaderShown() {
        return PopupViewManager::Instance() && PopupViewManager::Instance()->requestLoader;
    }
};

TEST_F(ProfileRoadTest, ATapOnAComputerPlayersSeatOpensHisProfile) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    WatchStarterTable();
    ASSERT_TRUE(RunUntil([] { return ComputerPlayerSeat() != nullptr; })) << log.All();
    engine::Ref<UserViewController> seat = ComputerPlayerSeat();
    const int botId = seat->userId;
    seat->OpenUserMenu();  // the handler of the seat's photo; no own seat: the profile directly
    ASSERT_TRUE(RunUntil([] { return FilledProfilePage() != nullptr; })) << log.All();
    Profile_Page& page = *FilledProfilePage();
    const UserProfile& viewed = *PlayerHolder::Instance()->userProfile;
    EXPECT_EQ(viewed.info->id, botId);
    EXPECT_EQ(page.userName->text(), viewed.info->name) << "another's view: no welcome";
    EXPECT_FALSE(page.userName->interactable);
    EXPECT_TRUE(page.openGiftShopButton->activeSelf());
    EXPECT_FALSE(page.buyVipSelfButton->activeSelf());
    EXPECT_TRUE(page.vip->activeSelf());
    EXPECT_EQ(page.level->text.substr(0, 3), "7  ") << "the level and its configured name";
    EXPECT_EQ(page.statText1->text, "1380 Games");
    EXPECT_FALSE(LoaderShown());

    // A second opening while the window is up is refused before any request.
    const std::size_t profiles = Occurrences(log.All(), "/profile?");
    seat->OpenUserMenu();
    world.RunFrames(3);
    EXPECT_EQ(Occurrences(log.All(), "/profile?"), profiles);
}

TEST_F(ProfileRoadTest, ATapOnTheOwnSeatOpensTheOwnProfile) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    Application()->PutInRoom("101", Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->playerController;
    })) << log.All();
    engine::Ref<UserViewController> own = RoomGameManager::Instance()->playerController;
    // The seat answers no tap during the own turn; the player taps again after it.
    bool asked = false;
    ASSERT_TRUE(RunUntil([&] {
        if (FilledProfilePage()) return true;
        const RoomButtonsController* bar = RoomButtonsController::Instance();
        const RoomGameManager* table = RoomGameManager::Instance();
        if (asked || !own || !table || (bar && bar->blockClick)) return false;
        if (PlayerHolder::Instance()->userState == UserState::Play && table->isGameUIActive())
            return false;
        own->OpenUserMenu();
        asked = LoaderShown();
        return false;
    })) << log.All();
    Profile_Page& page = *FilledProfilePage();
    EXPECT_EQ(page.userName->text(), "WELCOME, Guest");
    EXPECT_TRUE(page.userName->interactable) << "a guest renames himself";
    EXPECT_TRUE(page.loginWithFacebookButton->activeSelf());
    EXPECT_FALSE(page.openGiftShopButton->activeSelf());
}

TEST_F(ProfileRoadTest, AGuestRenamesHimselfAndTheNewNameStays) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(OpenOwnProfile()) << log.All();
    Profile_Page& page = *FilledProfilePage();
    Rename(page, "ANN LEE");
    EXPECT_EQ(StartScreenUserData::Instance()->userName->text, "ANN LEE");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Name updated"); })) << log.All();
    EXPECT_EQ(StartScreenUserData::Instance()->userName->text, "ANN LEE");
    EXPECT_EQ(PlayerHolder::Instance()->info->userName, "ANN");

    CloseWindow();
    ASSERT_TRUE(OpenOwnProfile()) << log.All();
    EXPECT_EQ(FilledProfilePage()->userName->text(), "WELCOME, ANN") << "the server keeps the name";
}

TEST_F(ProfileRoadTest, ARenameTheServerRefusesPutsTheOldNameBack) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(Hook("/__control/answer?path=/api/v1/users/update&fixture=update/refused"), 200);
    ASSERT_TRUE(OpenOwnProfile()) << log.All();
    Profile_Page& page = *FilledProfilePage();
    Rename(page, "ANN LEE");
    EXPECT_EQ(StartScreenUserData::Instance()->userName->text, "ANN LEE");
    ASSERT_TRUE(RunUntil([] {
        return StartScreenUserData::Instance()->userName->text == kGuestName;
    })) << log.All();
    EXPECT_EQ(PlayerHolder::Instance()->info->userName, kGuestName) << "the name it held";
    EXPECT_EQ(page.userName->text(), "WELCOME, Guest");
    ASSERT_TRUE(RunUntil([] {
        const PopupViewManager* popups = PopupViewManager::Instance();
        const engine::GameObject* top = popups ? popups->GetOpenedPopup() : nullptr;
        return top && top->name().find("ViewMessage") != std::string::npos;
    })) << log.All();
}

}  // namespace
