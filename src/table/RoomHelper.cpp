/*
 * Puts card pictures on objects and moves cards between two points. The picture calls share one
 * helper and change nothing if a source is missing; the flight is a coroutine that looks its
 * objects up again after each wait.
 */
#include "table/RoomHelper.h"

#include "engine/ui/Graphic.h"

namespace {

using engine::ui::Image;
using engine::ui::SpritePtr;
using engine::ui::SpriteRenderer;

// The image takes precedence, and an object with neither component is left as it is.
void SetCardSprite(engine::GameObject& target, const SpritePtr& sprite) {
    if (Image* image = target.GetComponent<Image>()) {
        image->SetSprite(sprite);
    } else if (SpriteRenderer* renderer = target.GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    }
}

}  // namespace

engine::Task RoomHelper::MoveCard(float time, engine::Ref<engine::ui::RectTransform> startPos,
                                  engine::Ref<engine::ui::RectTransform> finishPos,
                                  engine::Ref<engine::GameObject> card, bool /*rotate*/) {
    // The time isn't the length of the flight: 34 steps of a hundredth each make a time of 2 last
    // about 0.68 seconds, or longer if frames are slow.
    const double pause = static_cast<double>(time) / 100.0;
    for (int step = 0; step * kStep < 1; ++step) {
        const float t = static_cast<float>(step) * kStep;
        engine::ui::RectTransform* cardRect = card ? engine::ui::RectOf(*card) : nullptr;
        // Objects can be destroyed during a wait, so a missing card or end point ends the flight
        // quietly.
        if (!cardRect || !startPos || !finishPos) co_return;
        const engine::ui::Vec2 from = startPos->Position();
        const engine::ui::Vec2 to = finishPos->Position();
        cardRect->SetPosition(from + (to - from) * t);
        co_await engine::WaitSeconds(pause);
    }
    // The last step stops at 0.99, so the card is set on the exact end point here.
    engine::ui::RectTransform* cardRect = card ? engine::ui::RectOf(*card) : nullptr;
    if (cardRect && finishPos) cardRect->SetPosition(finishPos->Position());
}

void RoomHelper::ChangeCard(engine::GameObject* targetCard, const engine::GameObject* sourceCard) {
    if (!targetCard || !sourceCard) return;
    const SpriteRenderer* source = sourceCard->GetComponent<SpriteRenderer>();
    if (!source) return;
    SetCardSprite(*targetCard, source->sprite);
}

void RoomHelper::CardToDefault(engine::GameObject* targetCard, const engine::GameObject* back) {
    if (!targetCard) return;
    const SpriteRenderer* source = back ? back->GetComponent<SpriteRenderer>() : nullptr;
    if (!source) return;
    SetCardSprite(*targetCard, source->sprite);
}
