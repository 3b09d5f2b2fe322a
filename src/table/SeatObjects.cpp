#include "table/SeatObjects.h"

#include <vector>

#include "core/ApplicationState.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "net/ApplicationControl.h"

namespace table_seat {

void DestroyChildren(engine::GameObject& parent) {
    const std::vector<engine::GameObject*> children = parent.children();
    for (engine::GameObject* child : children)
        if (!child->IsDestroyPending()) parent.world().Destroy(*child);
}

bool TournamentTableIsFull() {
    engine::World* world = engine::World::TryCurrent();
    const auto* application = world ? world->FindObjectOfType<ApplicationControl>() : nullptr;
    if (!application) return false;
    const CurrentRoom room = application->GetCurrentRoom();
    if (room != CurrentRoom::SitnGo && room != CurrentRoom::SpinNGo) return false;
    const auto* holder = PlayerHolder::Instance();
    if (!holder || !holder->roomInfo || !holder->gameInfo) return false;
    return static_cast<int>(holder->gameInfo->players.size()) >= holder->roomInfo->maxPlaces;
}

}  // namespace table_seat
