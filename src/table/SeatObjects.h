#pragma once

#include <string>

#include "core/EventTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class TableContext;

// Small steps on the optional scene objects of a seat: a missing object makes each a no-op.
namespace table_seat {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

inline bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

template <class C>
bool Shown(const engine::Ref<C>& component) {
    return component && component->gameObject().activeSelf();
}

// Destroys every object under the parent (at the end of the frame).
void DestroyChildren(engine::GameObject& parent);

// A Sit'n'Go or Spin'n'Go table.
bool IsTournamentRoom(const TableContext& context);
// A Sit'n'Go or Spin'n'Go table whose places are all taken: its free seats offer no seat.
bool TournamentTableIsFull(const TableContext& context);

// The running hand's round ("PREFLOP" ... "END_GAME"); empty without a game.
const std::string& Round(const TableContext& context);
// The round is neither "END_GAME" nor "START_GAME".
bool HandUnderWay(const TableContext& context);

// The table's game kind, "texas" or "omaha": the room's own poker type (the lobby's variant may
// be another one), the lobby's variant while no room is known.
std::string GameKind(const TableContext& context);

// The state's name, as the log writes it.
std::string StateName(PlayerState state);

}  // namespace table_seat
