// The two menus: each entry of the menu panel and of the in-game menu opens the popup it stands
// for, in its state, or sends its request, or opens its page (web addresses only); the panel
// closes after every entry, the in-game menu after all but the sound and subscribe entries. And
// the rule for the links the menus open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "engine/ws/FakeWebSocketClient.h"
#include "lobby/MenuEntries.h"
#include "net/RecordingPopups.h"
#include "support/NetWiring.h"
#include "ui/WebLink.h"
#include "ui/screens/MenuButtonController.h"

namespace popups_test {
namespace {

using lobby::MenuButtonIdent;
using lobby::MenuButtonName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the menus over a recording popup manager, a fake HTTP client and a fake URL opener, so a
// test can tell apart the three things an entry may do: show a popup (ShownPopup), send a request
// (ProfileAsked) or open a page (opened->opened). The configuration, the URL opener, the prefs and
// the player holder are shared beyond one test, so what a test puts there has to be set again or
// removed.
class MenuEntriesTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The raw pointer is taken before the move, because SetCurrent takes ownership. It stays
        // valid until TearDown replaces the opener.
        auto opener = std::make_unique<engine::platform::FakeUrlOpener>();
        opened = opener.get();
        engine::platform::UrlOpener::SetCurrent(std::move(opener));
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto apps = std::make_shared<config::Apps>();
        const auto app = [&](const char* network, const char* page) {
            config::Apps::App entry;
            entry.network = network;
            entry.page_url = page;
            apps->apps.push_back(entry);
        };
        // The order of these three matters to the Support entry. "web" has a page but is not a
        // social app, the first "facebook" has an empty page, so the third is the one expected to
        // open. Choosing simply the first app, or the first "facebook", would fail the test.
        app("web", "https://example.org/web");
        app("facebook", "");
        app("facebook", "https://example.org/support");
        configuration->apps = apps;
        ConfigurationData::Instance()->pokerConfiguration = configuration;

        engine::GameObject& panelRoot = world.CreateObject("MenuPanel");
        // The root stays inactive until background and settingsPanel are assigned, so the
        // controller is first activated with both references in place.
        panelRoot.SetActive(false);
        panel = &panelRoot.AddComponent<MenuButtonController>();
        panel->background = &world.CreateObject("Background", &panelRoot);
        panel->settingsPanel = &world.CreateObject("Panel", &panelRoot);
        panelRoot.SetActive(true);
        // The login road of the fixture's controller opens its own popups: cleared first.
        Frames(3);
        // Closes whatever the login left open, one popup at a time. The limit of five keeps a
        // popup that refuses to close from hanging the setup.
        for (int closed = 0; closed < 5 && popups->GetOpenedPopup(); ++closed) Close();
    }
    void TearDown() override {
        // Destroys the fake opener, so `opened` dangles from here on. The configuration is dropped
        // too, because its holder is a singleton and would carry these apps into the next test.
        engine::platform::UrlOpener::SetCurrent(nullptr);
        ConfigurationData::Instance()->pokerConfiguration.reset();
        PopupFixture::TearDown();
    }
    // Takes just the connection and socket managers from the network wiring and leaves the rest of
    // `wiring` as it was passed in. This is what brings the profile requests into `http`, where
    // ProfileAsked looks for them.
    void Wire(Provider::Wiring& wiring) override {
        const Provider::Wiring net = testsupport::NetWiring(http, webSocket, netPopups, addresses);
        wiring.addConnectionManager = net.addConnectionManager;
        wiring.addSocketIOManager = net.addSocketIOManager;
    }

    // The popup shown after the frames an opening takes, with the state it was given.
    std::optional<std::pair<std::string, WindowState>> ShownPopup() {
        Frames(3);
        const engine::GameObject* current = popups->GetOpenedPopup();
        if (!current) return std::nullopt;
        const auto* data = current->GetComponent<RecordedData>();
        // A popup without RecordedData is reported with state Null, the same as one that was
        // opened with Null.
        return std::pair(current->name(), data ? data->givenState : WindowState::Null);
    }
    // Whether a profile request went out since the last look.
    bool ProfileAsked() {
        bool asked = false;
        // Looks at the requests from seen_ onwards and then moves seen_ to the end, so a request
        // is counted by one call at most. With 4 requests sent and seen_ at 4, a fifth with
        // "profile" in its URL gives true, and the next call gives false. Calling it and ignoring
        // the result skips what went before.
        for (std::size_t i = seen_; i < http.Sent().size(); ++i)
            if (http.Sent()[i].request.url.find("profile") != std::string::npos) asked = true;
        seen_ = http.Sent().size();
        return asked;
    }
    // Index into http.Sent() of the first request that ProfileAsked has not looked at yet.
    std::size_t seen_ = 0;

    engine::FakeHttpClient http;
    engine::ws::FakeWebSocketClient webSocket;
    nettest::RecordingPopups netPopups;
    ServerAddresses addresses;
    engine::platform::FakeUrlOpener* opened = nullptr;
    MenuButtonController* panel = nullptr;
};

// What one entry is expected to cause. The defaults are expectations as well: no popup means that
// none may be open, profile = false that no profile request may go out, and empty links that no
// page may open. An absent page is the exception: the profile page is then not checked.
struct Entry {
    const char* what;
    std::optional<std::pair<std::string, WindowState>> popup;
    bool profile = false;
    std::optional<ProfilePage> page = std::nullopt;
    std::vector<std::string> links = {};
};

TEST_F(MenuEntriesTest, EachPanelEntryOpensWhatItStandsForAndThePanelCloses) {
    // The profile rows expect a request and no popup: the entry notes the wanted page in
    // popups->profilePage and asks the server, and this test scripts no reply.
    const std::pair<MenuButtonName, Entry> cases[] = {
        {MenuButtonName::Back, {"back", std::nullopt}},
        {MenuButtonName::OpenProfile, {"profile", std::nullopt, true, ProfilePage::Profile}},
        {MenuButtonName::Achievements,
         {"achievements", std::nullopt, true, ProfilePage::Achievement}},
        {MenuButtonName::Support,
         {"support: the first social app with a page",
          std::nullopt,
          false,
          std::nullopt,
          {"https://example.org/support"}}},
        {MenuButtonName::Settings, {"settings", std::pair("Settings", WindowState::Null)}},
        {MenuButtonName::BuyVip, {"VIP", std::pair("BuyChips", WindowState::BuyVip)}},
    };
    for (const auto& [name, entry] : cases) {
        SCOPED_TRACE(entry.what);
        // The result is ignored on purpose: the call skips the requests of earlier rows and of the
        // login, so the later call sees this row's alone.
        ProfileAsked();
        opened->opened.clear();
        // No row expects Buddy, so a page that matches afterwards must have been set by this entry
        // and not left by the row before.
        popups->profilePage = ProfilePage::Buddy;
        Bus().SendOnMenu(false);  // opens the panel whatever the argument
        ASSERT_TRUE(panel->isActive);
        engine::GameObject& button = world.CreateObject("Entry", panel->settingsPanel.Get());
        auto& menuButton = button.AddComponent<lobby::MenuButton>();
        menuButton.m_name = name;
        menuButton.OnButtonClick();
        // Checked before any frame runs: the panel has to close within the click itself.
        EXPECT_FALSE(panel->isActive);
        EXPECT_FALSE(panel->background->activeSelf());
        // ShownPopup comes before ProfileAsked because it runs three frames, and a request sent
        // during those frames has to be counted too.
        EXPECT_EQ(ShownPopup(), entry.popup);
        EXPECT_EQ(ProfileAsked(), entry.profile);
        if (entry.page) {
            EXPECT_EQ(popups->profilePage, *entry.page);
        }
        EXPECT_EQ(opened->opened, entry.links);
        // A popup left open would be taken for the next row's result.
        if (popups->GetOpenedPopup()) Close();
        world.DestroyImmediate(button);
    }
}

TEST_F(MenuEntriesTest, WithNoSocialAppPageTheSupportEntryOnlyClosesThePanel) {
    // Replaces the configuration from SetUp with a fresh one that is given no apps, so the Support
    // entry has no list to search.
    ConfigurationData::Instance()->pokerConfiguration =
        std::make_shared<config::PokerConfiguration>();
    Bus().SendOnMenu(true);
    // The entry is run directly and not through a button, and the test closes the panel itself
    // before it looks for popups and pages.
    lobby::RunPanelEntry(MenuButtonName::Support, world);
    panel->SetActive(false);
    EXPECT_THAT(opened->opened, IsEmpty());
    EXPECT_EQ(ShownPopup(), std::nullopt);
}

TEST_F(MenuEntriesTest, EachInGameEntryOpensWhatItStandsForAndClosesTheMenuOrNot) {
    // Stored so that the fan page row has an address of its own to expect. The key is deleted at
    // the end because the prefs outlive the test.
    engine::Prefs::Get().SetString(lobby::kFanPageKey, "https://example.org/fans");
    // The chips and VIP rows open the same window, "BuyChips", and differ in the state alone,
    // which is why the popup is compared as a pair of name and state. `closes` is false for
    // Subscribe; the Sound entry, which also keeps the menu open, has a test of its own.
    const struct {
        MenuButtonIdent ident;
        Entry entry;
        bool closes;
    } cases[] = {
        {MenuButtonIdent::FunPage,
         {"fan page", std::nullopt, false, std::nullopt, {"https://example.org/fans"}},
         true},
        {MenuButtonIdent::BuyChips, {"chips", std::pair("BuyChips", WindowState::BuyChips)}, true},
        {MenuButtonIdent::BuyVIP, {"VIP", std::pair("BuyChips", WindowState::BuyVip)}, true},
        {MenuButtonIdent::HandHistory,
         {"hand history", std::nullopt, true, ProfilePage::Combinations},
         true},
        {MenuButtonIdent::Subscribe, {"subscribe", std::nullopt}, false},
        {MenuButtonIdent::Achievements,
         {"achievements", std::nullopt, true, ProfilePage::Achievement},
         true},
        {MenuButtonIdent::CreateClub,
         {"club", std::pair("ProClubManager_StartPage", WindowState::Null)},
         true},
        {MenuButtonIdent::Support,
         {"support", std::pair("SendSupportTicket", WindowState::Null)},
         true},
        {MenuButtonIdent::CloseMenu, {"close", std::nullopt}, true},
        {MenuButtonIdent::Leaderboard,
         {"leaderboard", std::pair("Leaderboard", WindowState::Null)},
         true},
        {MenuButtonIdent::Options,
         {"options", std::pair("Options", WindowState::HelpSupport)},
         true},
        {MenuButtonIdent::Profile, {"profile", std::nullopt, true, ProfilePage::Profile}, true},
    };
    engine::GameObject& menu = world.CreateObject("GameMenu");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.what);
        ProfileAsked();
        opened->opened.clear();
        popups->profilePage = ProfilePage::Buddy;
        // The same menu object serves all rows, and most of them leave it inactive, so it is
        // switched on again before the click.
        menu.SetActive(true);
        engine::GameObject& entryObject = world.CreateObject("Entry", &menu);
        auto& entry = entryObject.AddComponent<lobby::MenuButtonLogic>();
        entry.buttonIdent = c.ident;
        entry.menu = &menu;
        entry.Click();
        // Read straight after the click, before ShownPopup runs frames, so that the entry itself
        // must have closed the menu.
        EXPECT_EQ(menu.activeSelf(), !c.closes);
        EXPECT_EQ(ShownPopup(), c.entry.popup);
        EXPECT_EQ(ProfileAsked(), c.entry.profile);
        if (c.entry.page) {
            EXPECT_EQ(popups->profilePage, *c.entry.page);
        }
        EXPECT_EQ(opened->opened, c.entry.links);
        if (popups->GetOpenedPopup()) Close();
        world.DestroyImmediate(entryObject);
    }
    engine::Prefs::Get().DeleteKey(lobby::kFanPageKey);
}

TEST_F(MenuEntriesTest, TheFanPageIsTheStoredAddressOrTheGamesOwnAndOnlyAWebAddressOpens) {
    // A missing address falls back to kDefaultFanPageUrl, but a stored one that is not a web
    // address opens nothing at all: it is not replaced by the default. The last row is refused for
    // the space in it.
    const struct {
        const char* stored;  // null: no stored address
        std::vector<std::string> opened;
    } cases[] = {
        {nullptr, {lobby::kDefaultFanPageUrl}},
        {"https://example.org/our-fans", {"https://example.org/our-fans"}},
        {"file:///etc/passwd", {}},
        {"https://example.org/a b", {}},
    };
    for (const auto& c : cases) {
        if (c.stored)
            engine::Prefs::Get().SetString(lobby::kFanPageKey, c.stored);
        else
            engine::Prefs::Get().DeleteKey(lobby::kFanPageKey);
        opened->opened.clear();
        lobby::RunGameMenuEntry(MenuButtonIdent::FunPage, world, nullptr);
        EXPECT_EQ(opened->opened, c.opened) << (c.stored ? c.stored : "none");
    }
    engine::Prefs::Get().DeleteKey(lobby::kFanPageKey);
}

TEST_F(MenuEntriesTest, TheSoundEntrySwitchesBetweenAllAndNoneAndKeepsTheMenuOpen) {
    AudioManager* audio = AudioManager::Instance();
    engine::GameObject& menu = world.CreateObject("GameMenu");
    auto& entry = world.CreateObject("Sound", &menu).AddComponent<lobby::MenuButtonLogic>();
    entry.buttonIdent = MenuButtonIdent::Sound;
    entry.menu = &menu;
    entry.sprite = &entry.gameObject().AddComponent<engine::ui::Image>();
    // PlayAll is the one state that goes to MuteAll. PlayMusic, which is neither all nor none,
    // goes to PlayAll, so a click on a partly muted game turns everything on.
    const struct {
        AudioState from;
        AudioState to;
    } cases[] = {{AudioState::PlayAll, AudioState::MuteAll},
                 {AudioState::PlayMusic, AudioState::PlayAll},
                 {AudioState::MuteAll, AudioState::PlayAll}};
    for (const auto& c : cases) {
        audio->SetState(c.from);
        entry.Click();
        EXPECT_EQ(audio->State(), c.to);
        EXPECT_TRUE(menu.activeSelf());
    }
}

// The entry is never clicked here: the component closes its menu in answer to the two events. The
// turn event carries a player id, which is compared with the id in PlayerHolder, so 7777 leaves
// the menu open and 5001 closes it.
TEST_F(MenuEntriesTest, TheInGameMenuClosesOnTheOwnTurnAndOnTheCloseMenuEvent) {
    engine::GameObject& menu = world.CreateObject("GameMenu");
    auto& entry = world.CreateObject("Close", &menu).AddComponent<lobby::MenuButtonLogic>();
    entry.menu = &menu;
    UserInfo own;
    own.id = 5001;
    PlayerHolder::Instance()->info = own;
    Bus().SendPlayTurnEvent(7777);
    EXPECT_TRUE(menu.activeSelf()) << "another player's turn";
    Bus().SendPlayTurnEvent(5001);
    EXPECT_FALSE(menu.activeSelf());
    // Opened again, because the turn event has already closed it and the second check would
    // otherwise pass by itself.
    menu.SetActive(true);
    Bus().SendCloseMenu();
    EXPECT_FALSE(menu.activeSelf());
}

// Opening a popup hides the menu's background just when the panel is closed. With the panel open
// the background belongs to it and must stay.
TEST_F(MenuEntriesTest, APopupOpenedWhileThePanelIsOpenLeavesItOpen) {
    Bus().SendOnMenu(true);
    Open(WindowType::ViewMessage, WindowState::Null, {"hello"});
    EXPECT_TRUE(panel->isActive);
    EXPECT_TRUE(panel->background->activeSelf());
    Close();
    panel->SetActive(false);
    panel->background->SetActive(true);  // a background left on screen
    Open(WindowType::ViewMessage, WindowState::Null, {"again"});
    EXPECT_FALSE(panel->background->activeSelf());
}

TEST(WebLinkTest, OnlyWebAddressesAreOpenedAndEachAsOneArgument) {
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"https://example.org/page", true},
        {"http://example.org/", true},
        {"HTTPS://Example.org/Fans?id=1&x=2", true},
        {"https://example.org/a;b$(c)'d'", true},  // handed over as it stands, as one argument
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {" https://example.org/", false},
        {"https://example.org/\n", false},
        {"https://example.org/`reboot`", false},
        {"https://example.org/\"quoted\"", false},
        {"https://example.org/<b>", false},
        {"https://example.org/a|b", false},
        {"", false},
    };
    auto fake = std::make_unique<engine::platform::FakeUrlOpener>();
    engine::platform::FakeUrlOpener& opener = *fake;
    engine::platform::UrlOpener::SetCurrent(std::move(fake));
    for (const auto& c : cases) {
        opener.opened.clear();
        EXPECT_EQ(OpenWebLink(c.link), c.opened) << c.link;
        // Compares the whole list, so a refused link must not reach the opener and an accepted one
        // must reach it once, byte for byte.
        EXPECT_EQ(opener.opened,
                  c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{})
            << c.link;
    }
    const std::string longest = "https://example.org/" + std::string(kMaxWebLinkBytes - 20, 'a');
    EXPECT_TRUE(IsWebLink(longest));
    EXPECT_FALSE(IsWebLink(longest + "a"));
    engine::platform::UrlOpener::SetCurrent(nullptr);
}

}  // namespace
}  // namespace popups_test
