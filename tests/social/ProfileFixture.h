/*
 * Builds the signed-in state and the profile window that the social tests run against. SetUp fills
 * the shared holders, the preferences and the level table. A test then puts a profile in the
 * player holder with View and calls Open, which builds the window, gives it its message and runs
 * one frame so the page starts and reads that profile. This order matters, because the page fills
 * its texts when it starts. The window and page pointers refer to the latest window built, and the
 * world owns the objects behind them.
 */
#pragma once

#include <string>
#include <vector>

#include "core/Helper.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/RichText.h"
#include "net/SignInFixture.h"
#include "social/ProfileController.h"
#include "social/ProfilePage.h"
#include "ui/PopupViewManager.h"

namespace socialtest {

// The network fixture with the popup manager, the configured levels, a signed-in guest (account
// 1001, game-server player 5001) and a profile window built as its layout builds it: the five tab
// roots with their toggles, the profile page with every text, the name input and the buttons.
class ProfileFixture : public nettest::SignInFixture {
  protected:
    // The base fixture comes first because the world and the sign-in below depend on it. The
    // holders are shared singletons, so they are filled here for each test.
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
        popupManager = &world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto levels = std::make_shared<config::Levels>();
        // Same thresholds as in the level tests: level 2 with 1000 experience shows "1000/2000",
        // and levels above 3 borrow the name "Whale".
        levels->levels = {{1, 0, 0, "Fish"}, {2, 500, 0, "Shark"}, {3, 2000, 0, "Whale"}};
        configuration->levels = levels;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
        UserInfo own;
        // The player has two ids: 5001 on the game server and 1001 for the account. A profile
        // under either one counts as the player's own.
        own.id = 5001;
        own.userName = "Guest";
        PlayerHolder::Instance()->SetUserInfo(own);
        // The page tests treat 2 as a guest, who may rename and is offered a login, and 1 as a
        // social player, who gets neither.
        engine::Prefs::Get().SetInt("LoginType", 2);
        // Suffixes for shortened amounts, one step for each factor of a thousand: 340000 takes "K"
        // and 1500000 takes "M". Amounts below a thousand take the empty one.
        if (Helper* formatter = services::Formatter())
            formatter->convertDataKeys = {"", "K", "M", "B"};
    }

    // A profile of that player as the reply leaves it.
    static UserProfile ProfileOf(int id, const std::string& name) {
        // Level, experience, balance and country are fixed, so a test overrides just the fields it
        // is about. Statistics and achievements are left out, which is the case the page shows
        // with its zero forms.
        UserProfile profile;
        profile.success = true;
        profile.info.emplace();
        profile.info->id = id;
        profile.info->name = name;
        profile.info->level = 2;
        profile.info->experience = 1000;
        profile.info->balance = Decimal(1500000);
        profile.info->country = "DE|Germany";
        return profile;
    }
    // Stores the profile where the page looks for it and returns the stored one, not the argument,
    // so later edits through the reference are seen by the page. Call it before Open.
    static UserProfile& View(UserProfile profile) {
        PlayerHolder::Instance()->userProfile = std::move(profile);
        return *PlayerHolder::Instance()->userProfile;
    }

    // The component type has to be named by the caller, as in Child<Text>, since it appears only
    // in the result.
    template <class T>
    T& Child(engine::GameObject& parent, const char* name) {
        return world.CreateObject(name, &parent).AddComponent<T>();
    }

    // The window with its tabs; the profile page and the other tab roots start hidden.
    ProfileController& BuildWindow() {
        engine::GameObject& root = world.CreateObject("ProfileRoot");
        window = &root.AddComponent<ProfileController>();
        engine::GameObject& pageObject = world.CreateObject("ProfilePage", &root);
        page = &pageObject.AddComponent<Profile_Page>();
        // The country codes the page has a flag for. Any other code, such as ZZ, finds no picture.
        page->flags = {"profile/flags/US", "profile/flags/DE"};
        page->buyVipUsersButton = &world.CreateObject("BuyVipUsers", &pageObject);
        page->buyVipSelfButton = &world.CreateObject("BuyVipSelf", &pageObject);
        page->uid = &Child<engine::ui::Text>(pageObject, "Uid");
        page->money = &Child<engine::ui::Text>(pageObject, "Money");
        page->level = &Child<engine::ui::Text>(pageObject, "Level");
        page->expa = &Child<engine::ui::Text>(pageObject, "Expa");
        page->expirienceSlider = &Child<engine::ui::Slider>(pageObject, "Experience");
        page->gaine = &Child<engine::ui::Text>(pageObject, "Gain");
        page->chips = &Child<engine::ui::Text>(pageObject, "Chips");
        page->statText1 = &Child<engine::ui::Text>(pageObject, "Games");
        page->winsAmount = &Child<engine::ui::Text>(pageObject, "Wins");
        page->achievements = &Child<engine::ui::Text>(pageObject, "Achievements");
        page->vip = &world.CreateObject("Vip", &pageObject);
        page->memberSitngo = &Child<engine::ui::Text>(pageObject, "SitngoGames");
        page->winnerSitngo = &Child<engine::ui::Text>(pageObject, "SitngoWins");
        page->openGiftShopButton = &world.CreateObject("OpenGiftShop", &pageObject);
        page->loginWithFacebookButton = &world.CreateObject("LoginWithFacebook", &pageObject);
        page->userName = &Child<engine::ui::InputField>(pageObject, "Name");
        page->userName->textComponent = &Child<engine::ui::Text>(pageObject, "NameText");
        page->flag = &Child<engine::ui::Image>(pageObject, "Flag");
        // Kept hidden until the window opens its tab, so the page starts only after the test has
        // prepared the profile.
        pageObject.SetActive(false);
        window->_profile = page;
        // Names and roots are matched by position, so both lists must keep the same order.
        const char* names[] = {"Gifts", "Achievements", "Combinations", "Buddies"};
        engine::Ref<engine::GameObject>* roots[] = {&window->_gifts, &window->_achements,
                                                    &window->_combinations, &window->_buddy};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& tab = world.CreateObject(names[i], &root);
            tab.SetActive(false);
            *roots[i] = &tab;
        }
        window->ProfileToggle = &Child<engine::ui::Toggle>(root, "ProfileToggle");
        window->GiftToggle = &Child<engine::ui::Toggle>(root, "GiftToggle");
        window->AchievementToggle = &Child<engine::ui::Toggle>(root, "AchievementToggle");
        window->CombinationsToggle = &Child<engine::ui::Toggle>(root, "CombinationsToggle");
        window->BuddiesToggle = &Child<engine::ui::Toggle>(root, "BuddiesToggle");
        return *window;
    }

    // Opens the window over the viewed profile on that tab, as the popup framework does, and
    // runs the frame in which its page starts.
    void Open(WindowState state, ProfilePage tab = ProfilePage::Profile) {
        // The tab is chosen before InitMessage, because the window opens on the tab set in the
        // popup manager. Each call builds a new window; a test that opens several destroys the
        // previous one itself.
        popupManager->profilePage = tab;
        BuildWindow().InitMessage(state, {});
        Frame();
    }

    // What a label shows (its text without markup).
    static std::string Shown(const engine::ui::Text* text) {
        return text ? engine::ui::StripRichText(text->text) : "<none>";
    }

    // None of these own their object. Once a test destroys the window, the window and page
    // pointers must not be used until the next BuildWindow.
    PopupViewManager* popupManager = nullptr;
    ProfileController* window = nullptr;
    Profile_Page* page = nullptr;
};

}  // namespace socialtest
