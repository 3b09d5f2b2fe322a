// The lobby in a real window, with the mouse and the keyboard: the guest opens the Texas lobby
// from the start screen, sorts it by the blinds and moves between the tabs (one tab shows as
// selected, the Sit'n'Go prizes on one line), goes back to the start screen with BACK, opens the
// Omaha lobby and leaves it with Escape. A lobby whose room list does not come shows the
// connection popup without the loader's cover and is left with BACK. What the window shows is
// saved as pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowRoad.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "application/ApplicationManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/RoomDataController.h"
#include "lobby/RoomTabs.h"
#include "lobby/RoomsViewManager.h"
#include "social/ViewNews.h"
#include "ui/PopupViewManager.h"

namespace {

using lobby::RoomsViewManager;

class LobbyWindowTest : public WindowRoadTest {
  protected:
    // Forty more public rooms, so that the list fills the screen.
    LobbyWindowTest() : WindowRoadTest("Poker lobby test", {"--lobby-rooms", "40"}) {}

    // The lobby is up with the rows of `view`, the loader gone.
    bool LobbyShows(RoomsViewManager::ViewState view) const {
        const RoomsViewManager* list = RoomsViewManager::Instance();
        const engine::GameObject* loader = world.Find("SimpleLoader");
        return Application()->state == ApplicationState::Lobby && list &&
               list->currentState == view && !list->ShownRows().empty() && list->ShownRows()[0] &&
               !list->ShownRows()[0]->roomName->text.empty() &&
               !(loader && loader->activeInHierarchy());
    }

    // The start screen is up again, filled, and nothing of the lobby is left.
    bool BackOnTheStartScreen() const {
        return Application()->state == ApplicationState::StartScreen && StartScreenFilled() &&
               !RoomsViewManager::Instance() && !world.Find("Lobby");
    }

    // The tabs whose underline shows.
    std::vector<std::string> Underlined() const {
        std::vector<std::string> tabs;
        for (const char* tab : {"Public", "Vip", "AllIn", "SitnGo", "SpinNGo"})
            if (At(std::string("Lobby/Tabs/") + tab + "/Selected/Bar").activeInHierarchy())
                tabs.emplace_back(tab);
        return tabs;
    }
};

TEST_F(LobbyWindowTest, ThePlayerMovesBetweenTheTabsAndGoesBackWithTheButtonAndEscape) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    ASSERT_TRUE(ClickOn("StartScreen/Buttons/TexasHoldem"));
    ASSERT_TRUE(RunUntil([&] { return LobbyShows(RoomsViewManager::ViewState::Public); }))
        << log.All();
    EXPECT_EQ(At("Lobby/TopBar/Title").GetComponent<engine::ui::Text>()->text, "TEXAS");
    ASSERT_TRUE(ClickOn("Lobby/Headers/Blinds"));  // the blinds, highest first
    ASSERT_TRUE(RunUntil([] {
        const auto& rows = RoomsViewManager::Instance()->ShownRows();
        return rows[0] && rows[0]->bets->text.starts_with("250 /500");
    })) << RoomsViewManager::Instance()->ShownRows()[0]->bets->text;
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("lobby.png"));

    // The all-in tab, then Sit'n'Go: only the tab pressed last shows as selected.
    ASSERT_TRUE(ClickOn("Lobby/Tabs/AllIn"));
    ASSERT_TRUE(RunUntil([&] { return Underlined() == std::vector<std::string>{"AllIn"}; }))
        << testing::PrintToString(Underlined());
    world.RunFrames(2);
    if (PopupViewManager::Instance()->GetOpenedPopup())  // the guest has no VIP level
        PopupViewManager::Instance()->ClosePopup();
    world.RunFrames(2);
    ASSERT_TRUE(ClickOn("Lobby/Tabs/SitnGo"));
    ASSERT_TRUE(RunUntil([&] { return LobbyShows(RoomsViewManager::ViewState::Sitngo); }))
        << log.All();
    EXPECT_EQ(Underlined(), std::vector<std::string>{"SitnGo"});
    const auto prizes = [] {
        std::vector<std::string> shown;
        for (const auto& row : RoomsViewManager::Instance()->ShownRows())
            if (row && row->gameObject().activeSelf()) shown.push_back(row->max->text);
        return shown;
    };
    EXPECT_TRUE(RunUntil([&] { return prizes() == std::vector<std::string>{"50% 30% 20%"}; }))
        << testing::PrintToString(prizes());
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("lobby-sitngo.png"));

    // BACK: the start screen with the player's data, whose buttons lead on.
    ASSERT_TRUE(ClickOn("Lobby/TopBar/Back"));
    ASSERT_TRUE(RunUntil([&] { return BackOnTheStartScreen(); })) << log.All();
    ASSERT_TRUE(ClickOn("StartScreen/Buttons/Omaha"));
    ASSERT_TRUE(RunUntil([&] { return LobbyShows(RoomsViewManager::ViewState::Public); }))
        << log.All();
    EXPECT_EQ(At("Lobby/TopBar/Title").GetComponent<engine::ui::Text>()->text, "OMAHA");

    // Escape does what BACK does.
    ASSERT_TRUE(WindowTool("windowactivate --sync %1 key --clearmodifiers Escape"));
    ASSERT_TRUE(RunUntil([&] { return BackOnTheStartScreen(); })) << log.All();
    ASSERT_TRUE(ClickOn("StartScreen/Buttons/TexasHoldem"));
    EXPECT_TRUE(RunUntil([&] { return Application()->state == ApplicationState::Lobby; }));
}

// The room list does not come: the connection popup says so over the lobby, without the
// loader's cover; OK closes it and BACK leads to the start screen.
TEST_F(LobbyWindowTest, ALobbyWhoseListDoesNotComeIsLeftWithBack) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(Hook("/__control/fault?path=/lobby/get_rooms&mode=close"), 200);

    ASSERT_TRUE(ClickOn("StartScreen/Buttons/TexasHoldem"));
    const auto opened = [] {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup ? popup->name() : std::string();
    };
    const auto loaderShown = [&] {
        const engine::GameObject* loader = world.Find("SimpleLoader");
        return loader && loader->activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil([&] {
        return Application()->state == ApplicationState::Lobby && opened() == "ConnectionError" &&
               !loaderShown();
    })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("lobby-no-list.png"));

    ASSERT_TRUE(Click(Below(*PopupViewManager::Instance()->GetOpenedPopup(), "Panel/Close")));
    ASSERT_TRUE(RunUntil([&] { return opened().empty(); })) << log.All();
    world.RunFrames(2);
    ASSERT_TRUE(ClickOn("Lobby/TopBar/Back"));
    EXPECT_TRUE(RunUntil([&] { return BackOnTheStartScreen(); })) << log.All();
}

TEST_F(LobbyWindowTest, TheNewsStripScrollsItsItemsAndATapOpensTheItemsPage) {
    auto fake = std::make_unique<engine::platform::FakeUrlOpener>();
    engine::platform::FakeUrlOpener& opener = *fake;
    engine::platform::UrlOpener::SetCurrent(std::move(fake));
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(ClickOn("StartScreen/Buttons/TexasHoldem"));
    ASSERT_TRUE(RunUntil([&] { return LobbyShows(RoomsViewManager::ViewState::Public); }))
        << log.All();

    // The first item of the server's list comes in from the right and runs to the left.
    const auto* text = At("Lobby/News/Text").GetComponent<engine::ui::Text>();
    const auto* placed = At("Lobby/News/Text").GetComponent<engine::ui::RectTransform>();
    ASSERT_TRUE(RunUntil([&] {
        return engine::ui::StripRichText(text->text).starts_with("Welcome to Tandrel Poker!") &&
               placed->Position().x < 400;
    })) << log.All();
    EXPECT_EQ(engine::ui::StripRichText(text->text).find('['), std::string::npos);
    EXPECT_TRUE(SavePicture("lobby-news.png"));

    ASSERT_TRUE(ClickOn("Lobby/News"));
    EXPECT_TRUE(RunUntil([&] { return !opener.opened.empty(); }));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(opener.opened[0].ends_with("/files/news/rules.html")) << opener.opened[0];
    engine::platform::UrlOpener::SetCurrent(nullptr);
}

}  // namespace
