/*
 * Teaches the layout registry the components of the table's button bar and waiting panel. Each
 * Register call pairs a type name with a function that binds the type's members to layout keys. It
 * has to run before a layout that uses these names is loaded.
 */
#include "table/TableBarComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "table/DeactivatePartWaitUI.h"
#include "table/RightUIController.h"
#include "table/RoomButton.h"
#include "table/RoomButtonsController.h"
#include "table/WaitingPositionUpdater.h"

void RegisterTableBarComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<RoomButton>("RoomButton", [](auto& b) {
        // Binds layout words to the enum's values; a new RoomButtonName needs a pair here before a
        // layout can name it.
        b.Enum("m_name", &RoomButton::m_name,
               {{"OpenMenu", RoomButtonName::OpenMenu},
                {"Exit", RoomButtonName::Exit},
                {"JoinWL", RoomButtonName::JoinWL},
                {"LeaveWL", RoomButtonName::LeaveWL},
                {"Rebuy", RoomButtonName::Rebuy},
                {"Play", RoomButtonName::Play},
                {"Stop", RoomButtonName::Stop}});
    });
    ComponentRegistry::Register<RoomButtonsController>("RoomButtonsController", [](auto& b) {
        b.Field("m_view", &RoomButtonsController::m_view);
    });
    ComponentRegistry::Register<RightUIController>("RightUIController", [](auto& b) {
        b.Field("chatButton", &RightUIController::chatButton);
        b.Field("chatButtonImg", &RightUIController::chatButtonImg);
        // Unlike the two fields, this publishes a method under a name, so the layout can refer to
        // it as an action.
        b.Handler("ChatClick", &RightUIController::ChatClick);
    });
    ComponentRegistry::Register<WaitingPositionUpdater>("WaitingPositionUpdater", [](auto& b) {
        b.Field("waitingPlayers", &WaitingPositionUpdater::waitingPlayers);
        b.Field("yourPosition", &WaitingPositionUpdater::yourPosition);
    });
    ComponentRegistry::Register<DeactivatePartWaitUI>("DeactivatePartWaitUI", [](auto& b) {
        b.Field("deactivateList", &DeactivatePartWaitUI::deactivateList);
    });
}
