/*
 * Registers the news ticker and the support ticket form with the component registry, tying layout
 * names to their fields and handlers.
 */
#include "social/NewsComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "social/SupportTicket.h"
#include "social/ViewNews.h"

void RegisterNewsComponents() {
    using engine::ui::ComponentRegistry;
    // The quoted names are the ones layouts use: changing one breaks the layouts that hold it,
    // while the C++ member beside it can be renamed freely.
    ComponentRegistry::Register<ViewNews>("ViewNews", [](auto& b) {
        b.Field("text", &ViewNews::text);
        b.Field("speed", &ViewNews::speed);
        b.Field("startTextPos", &ViewNews::startTextPos);
        b.Field("finishTextPos", &ViewNews::finishTextPos);
        b.Handler("ActivateLink", &ViewNews::ActivateLink);
    });
    ComponentRegistry::Register<SendSupportTicket>("SendSupportTicket", [](auto& b) {
        b.Field("sendButton", &SendSupportTicket::sendButton);
        b.Field("dropButton", &SendSupportTicket::dropButton);
        b.Field("email", &SendSupportTicket::email);
        b.Field("category", &SendSupportTicket::category);
        b.Field("details", &SendSupportTicket::details);
        b.Field("dropMenu", &SendSupportTicket::dropMenu);
        b.Handler("ShowDropMenu", &SendSupportTicket::ShowDropMenu);
        b.Handler("SendButtonClick", &SendSupportTicket::SendButtonClick);
    });
}
