/*
 * Answers questions about a table from its context and clears scene objects for the parts of a
 * seat. The queries keep no state and look the holder up afresh, giving false or an empty string
 * where the data they need is not there.
 */
#include "table/SeatObjects.h"

#include <vector>

#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "table/TableContext.h"

namespace table_seat {

void DestroyChildren(engine::GameObject& parent) {
    // The loop walks a copy of the list, and children already waiting to be destroyed are skipped,
    // so a second call in the same frame does not destroy them again.
    const std::vector<engine::GameObject*> children = parent.children();
    for (engine::GameObject* child : children)
        if (!child->IsDestroyPending()) parent.world().Destroy(*child);
}

bool IsTournamentRoom(const TableContext& context) {
    return context.IsSitAndGo();
}

bool TournamentTableIsFull(const TableContext& context) {
    if (!IsTournamentRoom(context)) return false;
    const auto* holder = context.Holder();
    if (!holder || !holder->roomInfo || !holder->gameInfo) return false;
    return static_cast<int>(holder->gameInfo->players.size()) >= holder->roomInfo->maxPlaces;
}

const std::string& Round(const TableContext& context) {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    const auto* holder = context.Holder();
    return holder && holder->gameInfo ? holder->gameInfo->round : none;
}

bool HandUnderWay(const TableContext& context) {
    const std::string& round = Round(context);
    // Without a game the round is empty, which matches neither name, so the answer is true.
    return round != "END_GAME" && round != "START_GAME";
}

std::string GameKind(const TableContext& context) {
    const auto* holder = context.Holder();
    if (!holder) return {};
    return holder->roomInfo ? holder->roomInfo->roomType : holder->pokerType();
}

std::string StateName(PlayerState state) {
    switch (state) {
        case PlayerState::None:
            return "None";
        case PlayerState::SitIn:
            return "SitIn";
        case PlayerState::Play:
            return "Play";
        case PlayerState::NoMoney:
            return "NoMoney";
        case PlayerState::Fold:
            return "Fold";
        case PlayerState::AllIn:
            return "AllIn";
        case PlayerState::SitOut:
            return "SitOut";
        case PlayerState::SitOutNextRound:
            return "SitOutNextRound";
    }
    // A value outside the named states is written as its number.
    return std::to_string(static_cast<int>(state));
}

}  // namespace table_seat
