/*
 * Tells the component registry how the profile window's parts are put together from a layout. Each
 * Register call pairs a component's registered name with a function that ties strings to members:
 * fields for data and references, an enum table for the tab choice, handlers for the methods that
 * a control can call. Only pointers to members are passed here, so no component needs to exist
 * yet.
 */
#include "social/ProfileComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "social/ProfileController.h"
#include "social/ProfilePage.h"
#include "social/ProfilePanel.h"
#include "social/ProfileSettings.h"

void RegisterProfileComponents() {
    using engine::ui::ComponentRegistry;
    // The strings are independent of the C++ names. Renaming a member in C++ leaves its string as
    // it was, but changing a string breaks the match with a layout that still uses the old one.
    // Odd spellings such as "_achements" or "expirienceSlider" therefore have to stay unless the
    // layouts change with them.
    ComponentRegistry::Register<ProfileController>("ProfileController", [](auto& b) {
        // _currentPage and chipsInit are not bound, since they are run-time state: InitPage sets
        // the first as tabs change.
        b.Field("textCorrector", &ProfileController::textCorrector);
        b.Field("_profile", &ProfileController::_profile);
        b.Field("_gifts", &ProfileController::_gifts);
        b.Field("_achements", &ProfileController::_achements);
        b.Field("_combinations", &ProfileController::_combinations);
        b.Field("_buddy", &ProfileController::_buddy);
        b.Field("ProfileToggle", &ProfileController::ProfileToggle);
        b.Field("AchievementToggle", &ProfileController::AchievementToggle);
        b.Field("GiftToggle", &ProfileController::GiftToggle);
        b.Field("CombinationsToggle", &ProfileController::CombinationsToggle);
        b.Field("BuddiesToggle", &ProfileController::BuddiesToggle);
    });
    ComponentRegistry::Register<ProfileButton>("ProfileButton", [](auto& b) {
        // The layout gives the tab as a word and this table turns it into the enum value: "Buddy"
        // becomes ProfilePage::Buddy. A new tab needs a row here, a case in InitPage, RootOf and
        // ToggleOf, and a place in the list of toggles that InitPage switches off.
        b.Enum("profilePage", &ProfileButton::profilePage,
               {{"Profile", ProfilePage::Profile},
                {"Gifts", ProfilePage::Gifts},
                {"Achievement", ProfilePage::Achievement},
                {"Combinations", ProfilePage::Combinations},
                {"Buddy", ProfilePage::Buddy}});
        // Click takes no argument, so the tab it opens comes from the bound profilePage alone.
        b.Handler("Click", &ProfileButton::Click);
    });
    ComponentRegistry::Register<OpenProfile>(
        "OpenProfile", [](auto& b) { b.Handler("Click", &OpenProfile::Click); });
    ComponentRegistry::Register<Profile_Page>("Profile_Page", [](auto& b) {
        // A list of sprite names, not of references: ShowFlag searches it for the country code.
        // The page's profileName, giftPlayerId and giftPlayerName are not bound, because the page
        // fills them from the viewed profile.
        b.Field("flags", &Profile_Page::flags);
        b.Field("buyVipUsersButton", &Profile_Page::buyVipUsersButton);
        b.Field("buyVipSelfButton", &Profile_Page::buyVipSelfButton);
        b.Field("uid", &Profile_Page::uid);
        b.Field("money", &Profile_Page::money);
        b.Field("level", &Profile_Page::level);
        b.Field("expa", &Profile_Page::expa);
        b.Field("expirienceSlider", &Profile_Page::expirienceSlider);
        b.Field("gaine", &Profile_Page::gaine);
        b.Field("chips", &Profile_Page::chips);
        b.Field("statText1", &Profile_Page::statText1);
        b.Field("winsAmount", &Profile_Page::winsAmount);
        b.Field("achievements", &Profile_Page::achievements);
        b.Field("vip", &Profile_Page::vip);
        b.Field("memberSitngo", &Profile_Page::memberSitngo);
        b.Field("winnerSitngo", &Profile_Page::winnerSitngo);
        b.Field("photo", &Profile_Page::photo);
        b.Field("openGiftShopButton", &Profile_Page::openGiftShopButton);
        b.Field("pvpButton", &Profile_Page::pvpButton);
        b.Field("loginWithFacebookButton", &Profile_Page::loginWithFacebookButton);
        b.Field("userName", &Profile_Page::userName);
        b.Field("flag", &Profile_Page::flag);
        b.Field("statsSizeCorrector", &Profile_Page::statsSizeCorrector);
        b.Handler("OnStartEditName", &Profile_Page::OnStartEditName);
        // Unlike the handler above, this one receives the edited text, so its string parameter has
        // to keep matching what the name input passes.
        b.Handler("UpdateName", &Profile_Page::UpdateName);
    });
    // The dotted name keeps this class apart from Profile_Page, which is registered under its own
    // name and shares some field names with it, such as "level" and "chips".
    ComponentRegistry::Register<VelmoraPoker::Profile>("VelmoraPoker.Profile", [](auto& b) {
        b.Field("playerName", &VelmoraPoker::Profile::playerName);
        b.Field("playerSince", &VelmoraPoker::Profile::playerSince);
        b.Field("maxGain", &VelmoraPoker::Profile::maxGain);
        b.Field("maxChips", &VelmoraPoker::Profile::maxChips);
        b.Field("level", &VelmoraPoker::Profile::level);
        b.Field("buddies", &VelmoraPoker::Profile::buddies);
        b.Field("country", &VelmoraPoker::Profile::country);
        b.Field("chips", &VelmoraPoker::Profile::chips);
        b.Field("exp", &VelmoraPoker::Profile::exp);
        b.Field("achievementButton", &VelmoraPoker::Profile::achievementButton);
        b.Field("giftsButton", &VelmoraPoker::Profile::giftsButton);
        b.Field("combinationsButton", &VelmoraPoker::Profile::combinationsButton);
        b.Field("photo", &VelmoraPoker::Profile::photo);
    });
    ComponentRegistry::Register<ProfileSettings>("ProfileSettings", [](auto& b) {
        b.Field("soundButtonText", &ProfileSettings::soundButtonText);
        b.Field("soundButtonSpriteDisable", &ProfileSettings::soundButtonSpriteDisable);
        b.Field("vibrationButtonText", &ProfileSettings::vibrationButtonText);
        b.Field("vibrationButtonDisable", &ProfileSettings::vibrationButtonDisable);
        b.Field("loginWithFacebook", &ProfileSettings::loginWithFacebook);
        b.Handler("OnSoundClick", &ProfileSettings::OnSoundClick);
        b.Handler("OnVibrationClick", &ProfileSettings::OnVibrationClick);
        b.Handler("FacebookLogout", &ProfileSettings::FacebookLogout);
    });
    // Just the button reference is bound here, with no handler, so this component's reaction to a
    // click does not come from this table.
    ComponentRegistry::Register<ProfileSettingsButton>("ProfileSettingsButton", [](auto& b) {
        b.Field("button", &ProfileSettingsButton::button);
    });
}
