// The profile window: the tab it opens on, the buy-VIP buttons of the own and another's view, and
// the viewed profile kept in step with the balance, VIP and buddy events while it is shown.
#include "ProfileFixture.h"
#include "core/EventManager.h"

namespace {

using socialtest::ProfileFixture;

class ProfileWindowTest : public ProfileFixture {
  protected:
    // Which tab roots are shown, and which toggles are on, in the order of the five tabs.
    std::string Tabs() const {
        // Two characters a tab, joined without a separator: "S" or "-" for the root, then "+" or
        // "." for the toggle. "-.-.-.S+-." therefore means that only the fourth tab is shown and
        // only its toggle is on.
        std::string shown;
        // Both arrays are read with the same index, so their orders must match. The first root is
        // the page's own object; the other four come from the window.
        const engine::GameObject* roots[] = {&page->gameObject(), window->_gifts.Get(),
                                             window->_achements.Get(), window->_combinations.Get(),
                                             window->_buddy.Get()};
        const engine::ui::Toggle* toggles[] = {
            window->ProfileToggle.Get(), window->GiftToggle.Get(), window->AchievementToggle.Get(),
            window->CombinationsToggle.Get(), window->BuddiesToggle.Get()};
        for (int i = 0; i < 5; ++i)
            shown +=
                std::string(roots[i]->activeSelf() ? "S" : "-") + (toggles[i]->isOn() ? "+" : ".");
        return shown;
    }
};

TEST_F(ProfileWindowTest, ItOpensOnTheNamedTabAndEachTabButtonShowsItsOwn) {
    View(ProfileOf(77, "Bo"));
    Open(WindowState::ProFile, ProfilePage::Combinations);
    EXPECT_EQ(Tabs(), "-.-.-.S+-.");
    // The steps run on one window, each starting from the tab the step before left. The value 9
    // comes right after Profile, so its expected string is the unchanged one.
    const std::pair<ProfilePage, std::string> steps[] = {
        {ProfilePage::Gifts, "-.S+-.-.-."},
        {ProfilePage::Buddy, "-.-.-.-.S+"},
        {ProfilePage::Profile, "S+-.-.-.-."},
        {static_cast<ProfilePage>(9), "S+-.-.-.-."},  // no such tab: nothing changes
    };
    for (const auto& [tab, shown] : steps) {
        SCOPED_TRACE(static_cast<int>(tab));
        auto& button =
            world.CreateObject("Tab", &window->gameObject()).AddComponent<ProfileButton>();
        // The page is set after the button is created, so the click has to read it at that moment.
        button.profilePage = tab;
        button.Click();
        EXPECT_EQ(Tabs(), shown);
    }
}

TEST_F(ProfileWindowTest, TheBuyVipButtonsOfEachView) {
    struct Case {
        const char* name;
        WindowState state;
        int vip;
        bool usersShown;  // as the layout left it: shown
    };
    // Only the player's own view reacts to VIP: a status of 2 hides the users' button there, while
    // another's view leaves it shown at 0 and at 2. The self button is hidden in all four cases.
    const Case cases[] = {
        {"own view without VIP", WindowState::Profile_Player, 0, true},
        {"own view with VIP", WindowState::Profile_Player, 2, false},
        {"another's view keeps the layout's", WindowState::ProFile, 0, true},
        {"another's view with VIP keeps the layout's", WindowState::ProFile, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 5001 is the signed-in player's own id and 77 somebody else's. The VIP status goes in
        // before Open, so the buttons are decided with it in place.
        View(ProfileOf(c.state == WindowState::Profile_Player ? 5001 : 77, "Ann")).info->vip =
            c.vip;
        Open(c.state);
        EXPECT_FALSE(page->buyVipSelfButton->activeSelf());
        EXPECT_EQ(page->buyVipUsersButton->activeSelf(), c.usersShown);
        world.DestroyImmediate(window->gameObject());
    }
}

TEST_F(ProfileWindowTest, TheViewedProfileFollowsItsPlayersEventsWhileShown) {
    // The reference is to the profile the window shows, so the checks below read what the events
    // changed without asking the window.
    UserProfile& viewed = View(ProfileOf(77, "Bo"));
    viewed.info->vip = 1;
    viewed.buddy = true;
    Open(WindowState::ProFile);
    const EventManager& bus = *provider->EventManager();
    bus.SendUserBalanceUpdate("78", Decimal(999));
    bus.SendUserBalanceUpdate("77", Decimal(100));
    bus.SendUserBalanceUpdate("77", Decimal(-40));
    // The amounts are changes, not new balances: 1500000 + 100 - 40 = 1500060. The 999 sent for
    // player 78 must not show up here.
    EXPECT_EQ(viewed.info->balance, Decimal(1500060));
    bus.SendOnUserVipUpdate("77", "3");
    EXPECT_EQ(viewed.info->vip, 3);
    bus.SendOnUserVipUpdate("77", "gold");
    EXPECT_EQ(viewed.info->vip, 3) << "a status that is no whole number changes nothing";
    // The first id is matched with the viewed player: 78 leaves the flag alone and 77 clears it,
    // though the second id is 5001 both times.
    bus.SenBuddyStateUpdate("78", "5001", false);
    EXPECT_TRUE(viewed.buddy);
    bus.SenBuddyStateUpdate("77", "5001", false);
    EXPECT_FALSE(viewed.buddy);

    // The window is hidden, not destroyed, so the profile can still be read; had the event been
    // followed, the balance would be 1500061.
    window->gameObject().SetActive(false);
    bus.SendUserBalanceUpdate("77", Decimal(1));
    EXPECT_EQ(viewed.info->balance, Decimal(1500060)) << "a hidden window follows nothing";
}

}  // namespace
