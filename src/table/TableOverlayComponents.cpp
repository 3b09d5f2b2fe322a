/*
 * Ties the chat and result components to the names a layout uses for them, for their fields and
 * for their click handlers. Each lambda receives a builder and lists the members that can be
 * reached by name. The strings are separate from the C++ identifiers, so renaming a member does
 * not rename it for the layouts.
 */
#include "table/TableOverlayComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "table/JackpotViewer.h"
#include "table/PlayerChat.h"
#include "table/SNG_Winner.h"

void RegisterTableOverlayComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<PlayerChat>("PlayerChat", [](auto& b) {
        b.Field("inputText", &PlayerChat::inputText);
        b.Field("button", &PlayerChat::button);
        b.Field("m_view", &PlayerChat::m_view);
        b.Handler("ButtonClick", &PlayerChat::ButtonClick);
    });
    ComponentRegistry::Register<PlayerChatButton>("PlayerChatButton", [](auto& b) {
        b.Field("button", &PlayerChatButton::button);
        b.Handler("Click", &PlayerChatButton::Click);
    });
    ComponentRegistry::Register<SNG_Winner>("SNG_Winner", [](auto& b) {
        b.Field("winnerName", &SNG_Winner::winnerName);
        b.Field("place", &SNG_Winner::place);
        b.Field("chipsCount", &SNG_Winner::chipsCount);
        b.Field("title", &SNG_Winner::title);
        b.Field("photo", &SNG_Winner::photo);
        b.Field("placeImage", &SNG_Winner::placeImage);
        b.Field("places", &SNG_Winner::places);
        b.Handler("LeaveRoom", &SNG_Winner::LeaveRoom);
    });
    ComponentRegistry::Register<JackpotViewer>(
        "JackpotViewer", [](auto& b) { b.Field("jackpotValue", &JackpotViewer::jackpotValue); });
    // This button has a field to fill but no handler bound by name, unlike PlayerChatButton above.
    ComponentRegistry::Register<CloseSNGPopUp_Button>("CloseSNGPopUp_Button", [](auto& b) {
        b.Field("component", &CloseSNGPopUp_Button::component);
    });
}
