/*
 * Ties C++ component classes to the text names a room layout uses, so that fields, enum values and
 * click handlers can be set from layout data. A class registered without a callback is known by
 * its name alone; the others list their bindings on the builder passed in as b.
 */
#include "table/RoomHandlerComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "table/CheckBoxController.h"
#include "table/RoomHandler.h"
#include "table/SliderDataController.h"

void RegisterRoomHandlerComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<RoomHandler>("RoomHandler");
    ComponentRegistry::Register<SliderDataController>("SliderDataController", [](auto& b) {
        // The text key and the member are matched here and nowhere else, so meshRase fills
        // meshRaise although the spellings differ. Renaming the member is harmless, but changing a
        // key cuts off layouts that use it.
        b.Field("meshRase", &SliderDataController::meshRaise);
        b.Field("meshBet", &SliderDataController::meshBet);
        b.Field("viewerMeshRase", &SliderDataController::viewerMeshRaise);
        b.Field("viewerMeshBet", &SliderDataController::viewerMeshBet);
        b.Field("betSlider", &SliderDataController::betSlider);
        b.Field("raseSlider", &SliderDataController::raiseSlider);
        b.Handler("SetData", &SliderDataController::SetData);
    });
    ComponentRegistry::Register<ChangeBetRaise>("ChangeBetRaise", [](auto& b) {
        b.Enum("upDown", &ChangeBetRaise::upDown,
               {{"Up", ChangeBetRaise::UpDown::Up}, {"Down", ChangeBetRaise::UpDown::Down}});
        b.Handler("Click", &ChangeBetRaise::Click);
    });
    ComponentRegistry::Register<CheckBoxController>(
        "CheckBoxController", [](auto& b) { b.Field("boxes", &CheckBoxController::boxes); });
    ComponentRegistry::Register<CheckBoxButton>("CheckBoxButton", [](auto& b) {
        b.Enum("state", &CheckBoxButton::state,
               {{"None", CheckBoxState::None},
                {"ChkFd", CheckBoxState::ChkFd},
                {"Check", CheckBoxState::Check},
                {"Call", CheckBoxState::Call},
                {"Fold", CheckBoxState::Fold},
                {"AllIn", CheckBoxState::AllIn}});
    });
}
