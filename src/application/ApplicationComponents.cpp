/*
 * Fills the component registry with the names through which layouts reach C++ components. The
 * registration functions of the other areas run first, then the login, start-screen, reconnect and
 * reload components are registered here. Each registration pairs a name with a type, and most also
 * pass a lambda that binds named fields, handlers or enum values to members of that type. The
 * names are plain strings, so the compiler checks the member behind a name but not the name
 * itself.
 */
#include "application/ApplicationComponents.h"

#include "application/ConnectionLostPanel.h"
#include "application/RestartControls.h"
#include "application/StartScreenButton.h"
#include "economy/ShareButton.h"
#include "economy/DailyBonus.h"
#include "economy/RewardPopups.h"
#include "economy/TimeBonus.h"
#include "economy/ShopScreens.h"
#include "engine/ui/ComponentRegistry.h"
#include "lobby/LobbyComponents.h"
#include "social/BuddyComponents.h"
#include "social/LeaderboardComponents.h"
#include "social/SocialComponents.h"
#include "table/TableComponents.h"
#include "table/TableOverlayComponents.h"
#include "ui/UiComponents.h"

void RegisterApplicationComponents() {
    using engine::ui::ComponentRegistry;
    RegisterUiComponents();
    RegisterTableComponents();
    RegisterTableOverlayComponents();
    RegisterLobbyComponents();
    RegisterLeaderboardComponents();
    RegisterEconomyComponents();
    RegisterPostComponents();
    RegisterRewardComponents();
    RegisterTimeBonusComponents();
    RegisterDailyBonusComponents();
    RegisterSocialComponents();
    RegisterBuddyComponents();
    // The lambda takes its builder as auto&, so one form serves every component type. Renaming the
    // C++ method needs a change only on the right; changing the string also changes what a layout
    // has to write.
    ComponentRegistry::Register<LoginScreenButtons>("LoginScreenButtons", [](auto& b) {
        b.Handler("GuestClick", &LoginScreenButtons::GuestClick);
        b.Handler("FacebookClick", &LoginScreenButtons::FacebookClick);
    });
    ComponentRegistry::Register<ConnectionLostPanel>("ConnectionLostPanel", [](auto& b) {
        // Fields are bound as pointers to members, so they belong to no particular panel and apply
        // to whichever instance is being built.
        b.Field("message", &ConnectionLostPanel::message);
        b.Field("status", &ConnectionLostPanel::status);
        b.Field("retry", &ConnectionLostPanel::retry);
        b.Field("close", &ConnectionLostPanel::close);
        b.Handler("RetryClick", &ConnectionLostPanel::RetryClick);
    });
    ComponentRegistry::Register<Reconnect>("Reconnect",
                                           [](auto& b) { b.Handler("Click", &Reconnect::Click); });
    ComponentRegistry::Register<ReloadButton>(
        "ReloadButton", [](auto& b) { b.Handler("Click", &ReloadButton::Click); });
    ComponentRegistry::Register<ReloadApplication>(
        "ReloadApplication", [](auto& b) { b.Field("button", &ReloadApplication::button); });
    ComponentRegistry::Register<GoToSplashScreen>(
        "GoToSplashScreen", [](auto& b) { b.Handler("Click", &GoToSplashScreen::Click); });
    ComponentRegistry::Register<TryAgainButton>(
        "TryAgainButton", [](auto& b) { b.Handler("Click", &TryAgainButton::Click); });
    ComponentRegistry::Register<LoginWithFacebook>(
        "LoginWithFacebook", [](auto& b) { b.Handler("Click", &LoginWithFacebook::Click); });
    ComponentRegistry::Register<FacebookLogout>(
        "FacebookLogout", [](auto& b) { b.Handler("Click", &FacebookLogout::Click); });
    ComponentRegistry::Register<FbLogin>(
        "FbLogin", [](auto& b) { b.Field("component", &FbLogin::component); });
    ComponentRegistry::Register<StartScreenButton>("StartScreenButton", [](auto& b) {
        using Button = StartScreenButton::InitButton;
        // Pairs each text with its enumerator. A value added to InitButton cannot be named in a
        // layout until it has a row here.
        b.Enum("initButton", &StartScreenButton::initButton,
               {{"TexasHoldemTable", Button::TexasHoldemTable},
                {"PlayNow", Button::PlayNow},
                {"SitnGo", Button::SitnGo},
                {"BuyChips", Button::BuyChips},
                {"Leaderboard", Button::Leaderboard},
                {"OmahaHoldemTable", Button::OmahaHoldemTable},
                {"Jackpot", Button::Jackpot}});
        b.Handler("Click", &StartScreenButton::Click);
    });
    // These three bind nothing: a layout can name them, but this registration offers it no field
    // or handler.
    ComponentRegistry::Register<NameUpdater>("NameUpdater");
    ComponentRegistry::Register<SpriteMover>("SpriteMover");
    ComponentRegistry::Register<ScrollUV>("ScrollUV");
}
