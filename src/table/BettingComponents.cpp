/*
 * Ties the names used in layouts to the betting component types, their fields, enum values and
 * click handlers. Each registration hands over a builder callback that lists what a layout may set
 * or call on that type. The strings are the contract with the layout data: renaming a member in
 * C++ is harmless as long as its string stays.
 */
#include "table/BettingComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "table/AddRateButton.h"
#include "table/RaiseController.h"
#include "table/SliderDataController.h"

void RegisterBettingComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<RaiseController>("RaiseController", [](auto& b) {
        b.Field("uiButtons", &RaiseController::uiButtons);
        b.Field("raiseController", &RaiseController::raiseController);
        b.Field("betController", &RaiseController::betController);
        b.Field("betPotsPanel", &RaiseController::betPotsPanel);
    });
    ComponentRegistry::Register<RaiseBetMenuController>("RaiseBetMenuController", [](auto& b) {
        // The layout writes the enum value as text, so a new Init value needs its own pair here.
        b.Enum("init", &RaiseBetMenuController::init,
               {{"Raise", RaiseBetMenuController::Init::Raise},
                {"Bet", RaiseBetMenuController::Init::Bet}});
        b.Handler("Click", &RaiseBetMenuController::Click);
    });
    ComponentRegistry::Register<CloseRaiseBetSlider>(
        "CloseRaiseBetSlider", [](auto& b) { b.Handler("Click", &CloseRaiseBetSlider::Click); });
    ComponentRegistry::Register<ChangeButton>("ChangeButton", [](auto& b) {
        b.Field("raiseBetButton", &ChangeButton::raiseBetButton);
        b.Field("allinButton", &ChangeButton::allinButton);
    });
    // The registered string is spelled differently from the class, and layouts have to use the
    // string.
    ComponentRegistry::Register<SliderToDefault>("SlederToDefault");
    ComponentRegistry::Register<AmountSlider>(
        "AmountSlider", [](auto& b) { b.Field("component", &AmountSlider::component); });
    ComponentRegistry::Register<AddRateButton>("AddRateButton", [](auto& b) {
        b.Enum("ident", &AddRateButton::ident,
               {{"Left", AddRateButton::Ident::Left}, {"Right", AddRateButton::Ident::Right}});
        b.Handler("Click", &AddRateButton::Click);
    });
}
