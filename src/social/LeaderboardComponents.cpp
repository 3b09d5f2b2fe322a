/*
 * Ties the names used in layouts to C++ components: each registration gives a class its string
 * name and a callback that lists the fields and handlers a layout can refer to.
 * RegisterLeaderboardComponents registers the live leaderboard's classes and calls a helper for
 * the older screen, whose names carry the VelmoraPoker prefix. Strings and member pointers are
 * written separately and the compiler checks only the pointers, so renaming a member leaves its
 * layout name as it was until the string is changed too. Enum fields also take a table from layout
 * names to values.
 */
#include "social/LeaderboardComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/widgets/CustomButton.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardFrame.h"
#include "social/LeaderboardList.h"
#include "social/LeaderboardTabs.h"
#include "social/OlderLeaderboard.h"
#include "social/OlderLeaderboardPages.h"

namespace {

// The older leaderboard screen, its pages and frames.
void RegisterOlderLeaderboardComponents() {
    using engine::ui::ComponentRegistry;
    using VelmoraPoker::Leaderboard;
    using VelmoraPoker::LeaderboardFrame;
    // The using declaration above makes LeaderboardFrame mean the VelmoraPoker class inside this
    // function, while in RegisterLeaderboardComponents the same word means the global class. The
    // prefix in the registered name keeps the two apart, so it must stay.
    ComponentRegistry::Register<LeaderboardFrame>("VelmoraPoker.LeaderboardFrame", [](auto& b) {
        b.Field("photo", &LeaderboardFrame::photo);
        b.Field("my_name", &LeaderboardFrame::my_name);
        b.Field("buttonHolder", &LeaderboardFrame::buttonHolder);
        // The string repeats the method's spelling letter for letter. Changing the method alone
        // does not change the name a layout has to use.
        b.Handler("IniviteClick", &LeaderboardFrame::IniviteClick);
        b.Handler("SendChipsClick", &LeaderboardFrame::SendChipsClick);
        b.Handler("BragClick", &LeaderboardFrame::BragClick);
    });
    // Both page classes below share this table. Each callback captures it by value and so keeps
    // its own copy, independent of this local vector, which is gone once the function returns.
    const std::vector<std::pair<std::string, FramePosition>> positions = {
        {"Left", FramePosition::Left}, {"Center", FramePosition::Center}, {"Right", FramePosition::Right}};
    // curPosition is declared by CarouselPanel rather than by the page class, so the pointer names
    // CarouselPanel here and in the next registration.
    ComponentRegistry::Register<VelmoraPoker::LeaderboardPage>(
        "VelmoraPoker.LeaderboardPage",
        [positions](auto& b) { b.Enum("curPosition", &CarouselPanel::curPosition, positions); });
    ComponentRegistry::Register<VelmoraPoker::LeaderboardBuddyPage>(
        "VelmoraPoker.LeaderboardBuddyPage",
        [positions](auto& b) { b.Enum("curPosition", &CarouselPanel::curPosition, positions); });
    ComponentRegistry::Register<Leaderboard>("VelmoraPoker.Leaderboard", [](auto& b) {
        b.Field("worldTopButton", &Leaderboard::worldTopButton);
        b.Field("countryTopButton", &Leaderboard::countryTopButton);
        b.Field("search", &Leaderboard::search);
        b.Field("leftArrow", &Leaderboard::leftArrow);
        b.Field("rightArrow", &Leaderboard::rightArrow);
        b.Field("leftArrowFriends", &Leaderboard::leftArrowFriends);
        b.Field("rightArrowFriends", &Leaderboard::rightArrowFriends);
        b.Field("swipeController", &Leaderboard::swipeController);
        b.Field("buddySwipeController", &Leaderboard::buddySwipeController);
        b.Field("boardPages", &Leaderboard::boardPages);
        b.Field("buddyPages", &Leaderboard::buddyPages);
        b.Handler("FindBuddies", &Leaderboard::FindBuddies);
        b.Handler("ShowFriendsTop", &Leaderboard::ShowFriendsTop);
        b.Handler("ShowAllBuddies", &Leaderboard::ShowAllBuddies);
        b.Handler("ShowOnlineBuddies", &Leaderboard::ShowOnlineBuddies);
    });
    ComponentRegistry::Register<VelmoraPoker::LeaderboardCloseButton>(
        "VelmoraPoker.LeaderboardCloseButton",
        [](auto& b) { b.Field("button", &VelmoraPoker::LeaderboardCloseButton::button); });
}

}  // namespace

void RegisterLeaderboardComponents() {
    using engine::ui::ComponentRegistry;
    // This is the global LeaderboardFrame, as the older namespace is not brought in here. The
    // values Show writes at run time (user_id, playerPhoto, exactBalance) are not registered,
    // because they come from a board's entry and not from a layout.
    ComponentRegistry::Register<LeaderboardFrame>("LeaderboardFrame", [](auto& b) {
        b.Field("photo", &LeaderboardFrame::photo);
        b.Field("my_name", &LeaderboardFrame::my_name);
        b.Field("level", &LeaderboardFrame::level);
        b.Field("balance", &LeaderboardFrame::balance);
        b.Field("topBlock", &LeaderboardFrame::topBlock);
        b.Field("bragButton", &LeaderboardFrame::bragButton);
        // bragImage and sendGiftImage are Button components whose interactable flag the frame
        // switches; bragButton and sendGiftButton are the objects it shows, hides and fades. A
        // layout has to fill both of each pair for the greyed state to work fully.
        b.Field("bragImage", &LeaderboardFrame::bragImage);
        b.Field("sendGiftButton", &LeaderboardFrame::sendGiftButton);
        b.Field("sendGiftImage", &LeaderboardFrame::sendGiftImage);
        b.Field("sendChipsButton", &LeaderboardFrame::sendChipsButton);
        b.Handler("SendBragClick", &LeaderboardFrame::SendBragClick);
        // SendChipsClick ends in the controller's FreeChips and SendGiftClick in its BuyFor, so
        // swapping these two names in a layout would start the wrong action.
        b.Handler("SendChipsClick", &LeaderboardFrame::SendChipsClick);
        b.Handler("SendGiftClick", &LeaderboardFrame::SendGiftClick);
        b.Handler("RemoveBuddyClick", &LeaderboardFrame::RemoveBuddyClick);
        b.Handler("ProfileClick", &LeaderboardFrame::ProfileClick);
    });
    ComponentRegistry::Register<LeaderboardList>("LeaderboardList", [](auto& b) {
        b.Field("content", &LeaderboardList::content);
        b.Field("frame", &LeaderboardList::frame);
        // Build makes playerCount + 1 frames once, on first use: the default 4 gives 5, and a
        // later change adds none. LeaderBoardController::perPage is a separate constant, so
        // another count here still leaves GetPageCount dividing by 4.
        b.Field("playerCount", &LeaderboardList::playerCount);
        b.Field("frameWidth", &LeaderboardList::frameWidth);
        // A slide lasts timer seconds cut into smooth steps: the defaults 0.3 and 12 give waits of
        // 0.025 seconds. Slide treats a smooth below 1 as 1, so a zero from a layout does not
        // divide by zero.
        b.Field("timer", &LeaderboardList::timer);
        b.Field("smooth", &LeaderboardList::smooth);
        b.Field("tabsBlock", &LeaderboardList::tabsBlock);
        b.Field("profileBlock", &LeaderboardList::profileBlock);
    });
    ComponentRegistry::Register<LeaderBoardController>("LeaderBoardController", [](auto& b) {
        b.Field("userList", &LeaderBoardController::userList);
        b.Field("playerFrame", &LeaderBoardController::playerFrame);
        b.Field("controller", &LeaderBoardController::controller);
        b.Field("invitePage", &LeaderBoardController::invitePage);
        b.Field("arrows", &LeaderBoardController::arrows);
        b.Field("boardObject", &LeaderBoardController::boardObject);
        b.Handler("LeftClick", &LeaderBoardController::LeftClick);
        b.Handler("RightClick", &LeaderBoardController::RightClick);
    });
    // Captured by value below for the same reason as the older screen's position table. A new
    // TabLeaderboardName value needs a row here before a layout can name it.
    const std::vector<std::pair<std::string, TabLeaderboardName>> tabs = {
        {"ClubTop", TabLeaderboardName::ClubTop},       {"FriendsTop", TabLeaderboardName::FriendsTop},
        {"CountryTop", TabLeaderboardName::CountryTop}, {"WorldTop", TabLeaderboardName::WorldTop},
        {"AllBuddies", TabLeaderboardName::AllBuddies}, {"Online", TabLeaderboardName::Online},
        {"Invite", TabLeaderboardName::Invite}};
    ComponentRegistry::Register<LeaderboardTabs>("LeaderboardTabs", [tabs](auto& b) {
        b.Enum("myName", &LeaderboardTabs::myName, tabs);
        b.Field("userList", &LeaderboardTabs::userList);
        b.Field("switcher", &LeaderboardTabs::switcher);
        b.Handler("Click", &LeaderboardTabs::Click);
    });
    ComponentRegistry::Register<LeaderboardTopButtonController>(
        "LeaderboardTopButtonController", [](auto& b) {
            b.Field("board", &LeaderboardTopButtonController::board);
            b.Field("friends", &LeaderboardTopButtonController::friends);
            b.Field("country", &LeaderboardTopButtonController::country);
            b.Field("world", &LeaderboardTopButtonController::world);
        });
    RegisterOlderLeaderboardComponents();
    ComponentRegistry::Register<DisableLeaderboardTab>("DisableLeaderboardTab", [](auto& b) {
        b.Field("leaderboardTab", &DisableLeaderboardTab::leaderboardTab);
        b.Field("board", &DisableLeaderboardTab::board);
    });
}
