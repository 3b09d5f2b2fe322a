#include "social/NewsComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "social/ViewNews.h"

void RegisterNewsComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<ViewNews>("ViewNews", [](auto& b) {
        b.Field("text", &ViewNews::text);
        b.Field("speed", &ViewNews::speed);
        b.Field("startTextPos", &ViewNews::startTextPos);
        b.Field("finishTextPos", &ViewNews::finishTextPos);
        b.Handler("ActivateLink", &ViewNews::ActivateLink);
    });
}
