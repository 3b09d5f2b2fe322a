#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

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

// A Sit'n'Go or Spin'n'Go table whose places are all taken: its free seats offer no seat.
bool TournamentTableIsFull();

}  // namespace table_seat
