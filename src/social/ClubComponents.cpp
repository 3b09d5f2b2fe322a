/*
 * Registers the club screens, their rows and their buttons with the component registry, so that
 * layouts can name them. Each entry ties a component name to its class and lists the fields to
 * fill and the methods its controls may call. The entries do not use one another; each concerns
 * its own class alone.
 */
#include "social/ClubComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "social/ClubCreate.h"
#include "social/ClubFind.h"
#include "social/ClubManager.h"
#include "social/ClubStartPage.h"

void RegisterClubComponents() {
    using engine::ui::ComponentRegistry;
    // The lambda is generic, so the registry chooses the builder's type. The compiler checks the
    // member pointers but not the strings: a mistyped string still builds, and then does not match
    // the name in the layout.
    ComponentRegistry::Register<ClubStartPage>("ClubStartPage", [](auto& b) {
        // The pointers are taken from outside the class, so a member listed here has to be
        // accessible from this function.
        b.Field("inClubState", &ClubStartPage::inClubState);
        b.Field("withoutClubState", &ClubStartPage::withoutClubState);
        b.Field("clubName", &ClubStartPage::clubName);
        b.Field("clubImage", &ClubStartPage::clubImage);
        b.Handler("ShowProClubManager", &ClubStartPage::ShowProClubManager);
        b.Handler("OpenCreateClub", &ClubStartPage::OpenCreateClub);
        b.Handler("OpenFindClub", &ClubStartPage::OpenFindClub);
        b.Handler("Leave", &ClubStartPage::Leave);
    });
    ComponentRegistry::Register<ClubBadge>("ClubBadge", [](auto& b) {
        b.Field("toggle", &ClubBadge::toggle);
        b.Field("picture", &ClubBadge::picture);
        // Called through the layout by name, so a search for direct calls in code may not show
        // that the method is in use.
        b.Handler("OnToggle", &ClubBadge::OnToggle);
    });
    ComponentRegistry::Register<CreateClubWindow>("CreateClubWindow", [](auto& b) {
        b.Field("clubName", &CreateClubWindow::clubName);
        b.Field("carousel", &CreateClubWindow::carousel);
        // The string repeats the member's spelling, "columCount"; correcting it means changing the
        // layouts that use the name as well.
        b.Field("columCount", &CreateClubWindow::columCount);
        b.Field("emptyNameErrMsg", &CreateClubWindow::emptyNameErrMsg);
        b.Field("emptyClubErrMsg", &CreateClubWindow::emptyClubErrMsg);
        // "LeftClick" and "RightClick" are registered for three components here, each time bound
        // to that class's own methods.
        b.Handler("LeftClick", &CreateClubWindow::LeftClick);
        b.Handler("RightClick", &CreateClubWindow::RightClick);
        b.Handler("createButton_OnClick", &CreateClubWindow::createButton_OnClick);
        b.Handler("closeButton_OnClick", &CreateClubWindow::closeButton_OnClick);
    });
    ComponentRegistry::Register<ClubFrame>("ClubFrame", [](auto& b) {
        // Capitalised, unlike "members" and "photo" beside it; the string follows the member's
        // spelling.
        b.Field("Name", &ClubFrame::Name);
        b.Field("members", &ClubFrame::members);
        b.Field("photo", &ClubFrame::photo);
        b.Handler("Click", &ClubFrame::Click);
    });
    ComponentRegistry::Register<JoinClubWindow>("JoinClubWindow", [](auto& b) {
        b.Field("search", &JoinClubWindow::search);
        b.Field("carousel", &JoinClubWindow::carousel);
        b.Field("postKind", &JoinClubWindow::postKind);
        b.Handler("LeftClick", &JoinClubWindow::LeftClick);
        b.Handler("RightClick", &JoinClubWindow::RightClick);
        b.Handler("UpdateSearch", &JoinClubWindow::UpdateSearch);
    });
    ComponentRegistry::Register<ProClubTabButton>("ProClubTabButton", [](auto& b) {
        b.Field("startState", &ProClubTabButton::startState);
        // Spelled "activState" in both the string and the member, so the two have to be changed
        // together.
        b.Field("activState", &ProClubTabButton::activState);
        b.Field("data", &ProClubTabButton::data);
        b.Field("isActive", &ProClubTabButton::isActive);
        b.Handler("Click", &ProClubTabButton::Click);
    });
    // Only fields are listed: the layout gives the panel its parts, and it has no handler for a
    // control to call.
    ComponentRegistry::Register<ProClubDetails>("ProClubDetails", [](auto& b) {
        b.Field("header", &ProClubDetails::header);
        b.Field("clubName", &ProClubDetails::clubName);
        b.Field("clubRank", &ProClubDetails::clubRank);
        b.Field("clubBonus", &ProClubDetails::clubBonus);
        b.Field("clubMembers", &ProClubDetails::clubMembers);
        b.Field("clubRespect", &ProClubDetails::clubRespect);
        b.Field("multiplier", &ProClubDetails::multiplier);
        b.Field("image", &ProClubDetails::image);
    });
    // Has just the name to show. The "Leave" handlers are registered for ClubStartPage and
    // ProClubManagerController, so a leave button has to be tied to one of those.
    ComponentRegistry::Register<LeaveProClubPage>("LeaveProClubPage", [](auto& b) {
        b.Field("clubName", &LeaveProClubPage::clubName);
    });
    // Unlike ClubFrame, a member's row registers no "Click", so a layout cannot tie a tap to it.
    ComponentRegistry::Register<ClubMemberFrame>("ClubMemberFrame", [](auto& b) {
        b.Field("photo", &ClubMemberFrame::photo);
        b.Field("level", &ClubMemberFrame::level);
        b.Field("balance", &ClubMemberFrame::balance);
        b.Field("memberName", &ClubMemberFrame::memberName);
        b.Field("redBg", &ClubMemberFrame::redBg);
        b.Field("greenBg", &ClubMemberFrame::greenBg);
        // "bluBg" is the spelling of the member too, and a layout has to use it as it stands.
        b.Field("bluBg", &ClubMemberFrame::bluBg);
        b.Field("yellowBg", &ClubMemberFrame::yellowBg);
    });
    ComponentRegistry::Register<ProClubViewMembers>("ProClubViewMembers", [](auto& b) {
        b.Field("carousel", &ProClubViewMembers::carousel);
        b.Handler("LeftClick", &ProClubViewMembers::LeftClick);
        b.Handler("RightClick", &ProClubViewMembers::RightClick);
    });
    ComponentRegistry::Register<ProClubManagerController>("ProClubManagerController", [](auto& b) {
        // "details" and "leave" are fields, while "Leave" below is a handler; the names differ by
        // the capital alone, so the case has to be kept.
        b.Field("details", &ProClubManagerController::details);
        b.Field("leave", &ProClubManagerController::leave);
        b.Handler("Leave", &ProClubManagerController::Leave);
    });
}
