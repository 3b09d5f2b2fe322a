#include "ui/UiComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"
#include "ui/controls/CloseControls.h"
#include "ui/popups/Loaders.h"
#include "ui/popups/MessagePopups.h"
#include "ui/screens/ClubPages.h"
#include "ui/screens/MenuButtonController.h"
#include "ui/screens/RequestPopups.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

using engine::ui::ComponentRegistry;

void RegisterFramework() {
    ComponentRegistry::Register<PopupViewManager>(
        "PopupViewManager", [](auto& b) { b.Field("startLogin", &PopupViewManager::startLogin); });
    ComponentRegistry::Register<ResourcesLoader>("ResourcesLoader");
}

void RegisterScreens() {
    ComponentRegistry::Register<MenuButtonController>("MenuButtonController", [](auto& b) {
        b.Field("background", &MenuButtonController::background);
        b.Field("settingsPanel", &MenuButtonController::settingsPanel);
        b.Handler("HidePanel", &MenuButtonController::HidePanel);
    });
    ComponentRegistry::Register<StartScreenUserData>("StartScreenUserData");
    ComponentRegistry::Register<JoinClub>("JoinClub");
    ComponentRegistry::Register<CreateClub>("CreateClub");
    ComponentRegistry::Register<CreateJoinClubPage>("CreateJoinClubPage");
    ComponentRegistry::Register<BuddyRequstPopUp>("BuddyRequstPopUp");
    ComponentRegistry::Register<PvpGameRequestPopUp>("PvpGameRequestPopUp");
}

void RegisterPopups() {
    ComponentRegistry::Register<ViewMessagePopup>(
        "ViewMessagePopup", [](auto& b) { b.Field("message", &ViewMessagePopup::message); });
    ComponentRegistry::Register<LoginErrPopUp>("LoginErrPopUp",
                                               [](auto& b) { b.Field("message", &LoginErrPopUp::message); });
    ComponentRegistry::Register<SimpleLoader>("SimpleLoader",
                                              [](auto& b) { b.Field("message", &SimpleLoader::message); });
    ComponentRegistry::Register<VelmoraPoker::LoaderMove>("VelmoraPoker.LoaderMove", [](auto& b) {
        b.Field("maxValue", &VelmoraPoker::LoaderMove::maxValue);
        b.Field("moveSpeed", &VelmoraPoker::LoaderMove::moveSpeed);
    });
    ComponentRegistry::Register<ClippedLoader>("ClippedLoader",
                                               [](auto& b) { b.Field("sprite", &ClippedLoader::sprite); });
}

void RegisterCloseControls() {
    ComponentRegistry::Register<ClosePopup>("ClosePopup", [](auto& b) { b.Handler("Click", &ClosePopup::Click); });
    ComponentRegistry::Register<CloseError>("CloseError");
    ComponentRegistry::Register<CloseViewMessage>("CloseViewMessage");
    ComponentRegistry::Register<CloseNotPopUp>("CloseNotPopUp");
    ComponentRegistry::Register<ClosePopUp_ChangeState>(
        "ClosePopUp_ChangeState", [](auto& b) { b.Field("downState", &ClosePopUp_ChangeState::downState); });
}

}  // namespace

void RegisterUiComponents() {
    RegisterFramework();
    RegisterScreens();
    RegisterPopups();
    RegisterCloseControls();
}
