#pragma once

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

// The table's card helper: copies a face onto a card object, turns a card back to the card back
// and flies a card across the table.
class RoomHelper : public engine::Component {
  public:
    // Steps of a flight: t = 0, 0.03, ..., 0.99, then the exact end point.
    static constexpr double kStep = 0.03;

    // The flight of card from startPos to finishPos for the caller to start: one step per
    // time / 100 seconds (at least one frame), reading both ends at every step so a moving
    // target is followed. The engine's objects carry no rotation, so rotate has nothing to turn.
    static engine::Task MoveCard(float time, engine::Ref<engine::ui::RectTransform> startPos,
                                 engine::Ref<engine::ui::RectTransform> finishPos,
                                 engine::Ref<engine::GameObject> card, bool rotate);

    // targetCard takes the picture of sourceCard's sprite renderer: on its image when it has
    // one, else on its sprite renderer.
    static void ChangeCard(engine::GameObject* targetCard, const engine::GameObject* sourceCard);
    // targetCard takes the card back: the sprite of `back`'s sprite renderer (the table
    // manager's defaultCard).
    static void CardToDefault(engine::GameObject* targetCard, const engine::GameObject* back);
};
