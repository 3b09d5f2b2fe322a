/*
 * Ties the names that layouts use to the component types of the options screens and to their
 * members. Each registration passes a type's layout name and a function that binds its fields,
 * enum values, events and handlers one by one. The names are plain strings, separate from the C++
 * identifiers, so renaming a member leaves the layout name as it was.
 */
#include "social/OptionsComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "social/OptionsView.h"
#include "ui/popups/OptionsPopup.h"
#include "ui/widgets/Switches.h"

// Registers every type in one call; nothing is created here, only the bindings are described.
void RegisterOptionsComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<OptionsViewController>("OptionsViewController", [](auto& b) {
        b.Field("autoRebuy", &OptionsViewController::autoRebuy);
        // The spelling of this name is part of the binding, so it has to match the layout's text
        // letter for letter.
        b.Field("autorebutText", &OptionsViewController::autorebutText);
        b.Field("blockBuddyRequest", &OptionsViewController::blockBuddyRequest);
        b.Field("blockTableGift", &OptionsViewController::blockTableGift);
        b.Field("blockChat", &OptionsViewController::blockChat);
    });
    ComponentRegistry::Register<OptionsCheckbox>("OptionsCheckbox", [](auto& b) {
        // Enum values are bound by name, so a layout picks the checkbox's block by word and does
        // not depend on the numbers behind it.
        b.Enum("ident", &OptionsCheckbox::ident,
               {{"BlockBuddyRequest", OptionsCheckbox::Ident::BlockBuddyRequest},
                {"BlockTableGift", OptionsCheckbox::Ident::BlockTableGift},
                {"BlockChat", OptionsCheckbox::Ident::BlockChat}});
        // The handler takes the toggle's new state, and ident decides which block that state is
        // applied to.
        b.Handler("Click", &OptionsCheckbox::Click);
    });
    ComponentRegistry::Register<TandrelPoker::Options>("TandrelPoker.Options", [](auto& b) {
        b.Field("settingsButton", &TandrelPoker::Options::settingsButton);
        b.Field("helpButton", &TandrelPoker::Options::helpButton);
        b.Field("settingsPage", &TandrelPoker::Options::settingsPage);
        b.Field("helpPage", &TandrelPoker::Options::helpPage);
        b.Handler("OnHelpButtonClick", &TandrelPoker::Options::OnHelpButtonClick);
        b.Handler("OnSettingsButtonClick", &TandrelPoker::Options::OnSettingsButtonClick);
    });
    // Registered with an empty binding: the type can be named in a layout, but no member of it can
    // be set from there.
    ComponentRegistry::Register<TandrelPoker::Cashier>("TandrelPoker.Cashier", [](auto&) {});
    ComponentRegistry::Register<TandrelPoker::SwitchButton>("TandrelPoker.SwitchButton", [](auto& b) {
        // All three states can be named, including Move, not just the two resting ones.
        b.Enum("state", &TandrelPoker::SwitchButton::state,
               {{"On", TandrelPoker::SwitchButton::State::On},
                {"Off", TandrelPoker::SwitchButton::State::Off},
                {"Move", TandrelPoker::SwitchButton::State::Move}});
        b.Field("moveSpeed", &TandrelPoker::SwitchButton::moveSpeed);
        b.Field("on", &TandrelPoker::SwitchButton::on);
        b.Field("off", &TandrelPoker::SwitchButton::off);
        b.Field("moveButton", &TandrelPoker::SwitchButton::moveButton);
        // The two events are bound apart, so a layout can attach different reactions to switching
        // on and switching off.
        b.Event("OnSetOnState", &TandrelPoker::SwitchButton::OnSetOnState);
        b.Event("OnSetOffState", &TandrelPoker::SwitchButton::OnSetOffState);
        b.Handler("Click", &TandrelPoker::SwitchButton::Click);
    });
    ComponentRegistry::Register<TandrelPoker::SoundSwitch>(
        "TandrelPoker.SoundSwitch",
        [](auto& b) { b.Field("button", &TandrelPoker::SoundSwitch::button); });
    ComponentRegistry::Register<TandrelPoker::CustomToggle>("TandrelPoker.CustomToggle", [](auto& b) {
        b.Field("onState", &TandrelPoker::CustomToggle::onState);
        b.Field("offState", &TandrelPoker::CustomToggle::offState);
        b.Event("OnToggle", &TandrelPoker::CustomToggle::OnToggle);
        b.Field("isOn", &TandrelPoker::CustomToggle::isOn);
        b.Handler("Click", &TandrelPoker::CustomToggle::Click);
    });
}
