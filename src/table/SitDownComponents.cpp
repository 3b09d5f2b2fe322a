/*
 * Ties the component names and keys used by layouts to the C++ classes behind them. Each
 * registration gives a class its name and a function that binds fields, enum values or handlers to
 * members, so a layout can fill the members and call the methods by text.
 */
#include "table/SitDownComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "table/LeftUIController.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"
#include "table/VelmoraSitDownController.h"

void RegisterSitDownComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<SitDownController>("SitDownController", [](auto& b) {
        // The keys are plain strings apart from the members' names: "textBallanse" fills
        // textBalance and "maxReteText" fills maxRateText. Renaming a member leaves its key as it
        // is, but a changed key no longer matches layouts that use the old one.
        b.Field("textRate", &SitDownController::textRate);
        b.Field("textBallanse", &SitDownController::textBalance);
        b.Field("minRateText", &SitDownController::minRateText);
        b.Field("maxReteText", &SitDownController::maxRateText);
        b.Field("scrollBar", &SitDownController::scrollBar);
        b.Handler("UpdateRate", &SitDownController::UpdateRate);
    });
    // Shares its class name with the window above, so the prefix keeps the two registrations
    // apart. Its scroll bar key is "scrollbar", in lower case, and no handler is bound here.
    ComponentRegistry::Register<VelmoraPoker::SitDownController>(
        "VelmoraPoker.SitDownController", [](auto& b) {
            using Window = VelmoraPoker::SitDownController;
            b.Field("textRate", &Window::textRate);
            b.Field("textBallanse", &Window::textBalance);
            b.Field("scrollbar", &Window::scrollbar);
            b.Field("minRateText", &Window::minRateText);
            b.Field("maxReteText", &Window::maxRateText);
        });
    ComponentRegistry::Register<SitInButton>("SitInButton", [](auto& b) {
        b.Enum("state", &SitInButton::state,
               {{"SitIn", SitInButton::State::SitIn}, {"Cancel", SitInButton::State::Cancel}});
        b.Handler("Click", &SitInButton::Click);
    });
    ComponentRegistry::Register<SitDown>("SitDown", [](auto& b) {
        b.Field("controller", &SitDown::controller);
        b.Handler("Click", &SitDown::Click);
    });
    ComponentRegistry::Register<LeftUIController>("LeftUIController", [](auto& b) {
        b.Field("showMuck", &LeftUIController::showMuck);
        b.Field("sitOut", &LeftUIController::sitOut);
    });
    ComponentRegistry::Register<LeftUiCheckBoxLogic>("LeftUiCheckBoxLogic", [](auto& b) {
        // One class serves both check boxes, and the layout's "ident" text picks which of them an
        // instance is.
        b.Enum("ident", &LeftUiCheckBoxLogic::ident,
               {{"AutoRebuy", LeftUiCheckBoxLogic::Ident::AutoRebuy},
                {"ShowMuck", LeftUiCheckBoxLogic::Ident::ShowMuck}});
        b.Handler("Click", &LeftUiCheckBoxLogic::Click);
    });
    ComponentRegistry::Register<SitOutButton>(
        "SitOutButton", [](auto& b) { b.Handler("OnToggle", &SitOutButton::OnToggle); });
}
