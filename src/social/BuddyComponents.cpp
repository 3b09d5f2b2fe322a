/*
 * Registers the buddy, invite and achievement components under the names that layouts use, each
 * with the fields a layout fills and the methods its controls call. The work is split into three
 * local functions that RegisterBuddyComponents runs in turn. Values that the code sets at run
 * time, such as a row's user_id or a tile's id, are not registered.
 */
#include "social/BuddyComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "social/AchievementsPage.h"
#include "social/BuddyPage.h"
#include "social/BuddyRequestWindow.h"
#include "social/JoinBuddy.h"

namespace {

using engine::ui::ComponentRegistry;

// Serves the classes derived from BuddyButton, which inherit both members. No handler is
// registered, because BuddyButton itself starts and stops listening to the button's clicks when it
// is enabled and disabled.
template <class T>
void RegisterBuddyButton(const char* name) {
    ComponentRegistry::Register<T>(name, [](auto& b) {
        b.Field("component", &T::component);
        b.Field("playerId", &T::playerId);
    });
}

void RegisterBuddies() {
    ComponentRegistry::Register<BuddyPageController>("BuddyPageController", [](auto& b) {
        // These are plain game objects: each needs a BuddyUserBlock on it, or the row is switched
        // on but never filled.
        b.Field("frames", &BuddyPageController::frames);
        b.Handler("LeftClick", &BuddyPageController::LeftClick);
        b.Handler("RightClick", &BuddyPageController::RightClick);
    });
    ComponentRegistry::Register<BuddyUserBlock>("BuddyUserBlock", [](auto& b) {
        b.Field("photo", &BuddyUserBlock::photo);
        b.Field("my_name", &BuddyUserBlock::my_name);
        b.Field("deleteButton", &BuddyUserBlock::deleteButton);
        b.Field("defaultPhoto", &BuddyUserBlock::defaultPhoto);
        // Acts on the user_id that InitUserBlocks last gave the row, not on a value from the
        // layout.
        b.Handler("DeleteBuddy", &BuddyUserBlock::DeleteBuddy);
    });
    ComponentRegistry::Register<BuddyRequestWindow>("BuddyRequestWindow", [](auto& b) {
        b.Field("senderPhoto", &BuddyRequestWindow::senderPhoto);
        b.Field("playerPhoto", &BuddyRequestWindow::playerPhoto);
        b.Field("playerName", &BuddyRequestWindow::playerName);
        b.Field("senderName", &BuddyRequestWindow::senderName);
        b.Handler("AcceptButtonClick", &BuddyRequestWindow::AcceptButtonClick);
        b.Handler("DeclineButtonClick", &BuddyRequestWindow::DeclineButtonClick);
    });
    RegisterBuddyButton<InviteBuddyButton>("InviteBuddyButton");
    RegisterBuddyButton<DeleteBuddy>("DeleteBuddy");
    ComponentRegistry::Register<InviteToApp>("InviteToApp",
                                             [](auto& b) { b.Handler("Click", &InviteToApp::Click); });
    // Registered by name alone: it has no layout fields and no handlers, and does its work in
    // Start.
    ComponentRegistry::Register<InviteAllButton>("InviteAllButton");
}

void RegisterJoinBuddy() {
    ComponentRegistry::Register<JoinBuddy>("JoinBuddy", [](auto& b) {
        b.Field("userFrame", &JoinBuddy::userFrame);
        b.Field("content", &JoinBuddy::content);
        b.Field("scroll", &JoinBuddy::scroll);
        b.Field("friendCount", &JoinBuddy::friendCount);
        b.Handler("Refresh", &JoinBuddy::Refresh);
        b.Handler("Join", &JoinBuddy::Join);
        b.Handler("JoinMore", &JoinBuddy::JoinMore);
    });
    ComponentRegistry::Register<BuddyFrame>("BuddyFrame", [](auto& b) {
        b.Field("userData", &BuddyFrame::userData);
        b.Field("bg", &BuddyFrame::bg);
        b.Field("firstState", &BuddyFrame::firstState);
        b.Field("secondState", &BuddyFrame::secondState);
        b.Field("joinBuddy", &BuddyFrame::joinBuddy);
        b.Handler("Click", &BuddyFrame::Click);
    });
    // Has a tap handler but no fields to fill.
    ComponentRegistry::Register<OpenJoinBuddyPopup>(
        "OpenJoinBuddyPopup", [](auto& b) { b.Handler("Click", &OpenJoinBuddyPopup::Click); });
}

void RegisterAchievements() {
    ComponentRegistry::Register<AchievementsPage>("AchievementsPage", [](auto& b) {
        // The order counts: entry k of a page goes to frames[k], and with fewer than ten frames
        // the last entries of a full page do not show.
        b.Field("frames", &AchievementsPage::frames);
        // Both colours are white unless the layout sets them, and earned tiles then look like the
        // rest.
        b.Field("defaultColor", &AchievementsPage::defaultColor);
        b.Field("activeColor", &AchievementsPage::activeColor);
        b.Handler("LeftClick", &AchievementsPage::LeftClick);
        b.Handler("RightClick", &AchievementsPage::RightClick);
    });
    ComponentRegistry::Register<AchievementFrame>("AchievementFrame", [](auto& b) {
        b.Field("frameButton", &AchievementFrame::frameButton);
        b.Field("descriptionObject", &AchievementFrame::descriptionObject);
        b.Field("my_name", &AchievementFrame::my_name);
        // An Image here, while the photo of BuddyUserBlock is a GameObject; the two fields share
        // just their name.
        b.Field("photo", &AchievementFrame::photo);
        b.Field("defaultPhoto", &AchievementFrame::defaultPhoto);
        // The tile's button reaches the method through this name; the method then switches that
        // same button off while the text shows.
        b.Handler("ShowDescription", &AchievementFrame::ShowDescription);
    });
}

}  // namespace

void RegisterBuddyComponents() {
    RegisterBuddies();
    RegisterJoinBuddy();
    RegisterAchievements();
}
