/*
 * Moves a UI object from its present place to a target over a set time. MoveTo() and MoveLocalTo()
 * find or add the object's Tween and restart it through Begin(). Update() then adds the elapsed
 * time, places the object along the eased path and, at the end, runs the callback.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Reuses the Tween already there, so a new move replaces the running one, whose callback is
// dropped without being run.
Tween* TweenOf(GameObject& object, const char* method) {
    if (!object.GetComponent<RectTransform>()) {
        Log::Error(std::string(method) + " does nothing: '" + object.name() +
                   "' has no RectTransform");
        return nullptr;
    }
    if (auto* tween = object.GetComponent<Tween>()) return tween;
    return &object.AddComponent<Tween>();
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

Tween* Tween::MoveTo(GameObject& object, Vec2 target, double seconds,
                     std::function<void()> onComplete, Ease ease) {
    Tween* tween = TweenOf(object, "MoveTo");
    if (tween) tween->Begin(target, false, seconds, std::move(onComplete), ease);
    return tween;
}

Tween* Tween::MoveLocalTo(GameObject& object, Vec2 target, double seconds,
                          std::function<void()> onComplete, Ease ease) {
    Tween* tween = TweenOf(object, "MoveLocalTo");
    if (tween) tween->Begin(target, true, seconds, std::move(onComplete), ease);
    return tween;
}

// Leaves the object where it is and does not run the callback.
void Tween::Stop(GameObject& object) {
    if (auto* tween = object.GetComponent<Tween>()) {
        tween->running_ = false;
        tween->onComplete_ = nullptr;
    }
}

void Tween::Begin(Vec2 target, bool local, double seconds, std::function<void()> onComplete,
                  Ease ease) {
    // Must come before Current(), which reads it to choose the kind of position.
    local_ = local;
    from_ = Current();
    to_ = target;
    duration_ = seconds;
    elapsed_ = 0;
    ease_ = ease;
    onComplete_ = std::move(onComplete);
    running_ = true;
    // Without a duration the move ends here, so the callback runs before MoveTo() returns.
    if (seconds <= 0) Update();
}

Vec2 Tween::Current() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return {};
    return local_ ? rect->LocalPosition() : rect->Position();
}

void Tween::Place(Vec2 point) {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    if (local_) {
        rect->SetLocalPosition(point);
    } else {
        rect->SetPosition(point);
    }
}

void Tween::Update() {
    if (!running_) return;
    world().RequestAnimationFrame();
    elapsed_ += world().clock().DeltaTime();
    // Capped at 1, so a late step does not overshoot the target.
    const double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    Place(Lerp(from_, to_, ApplyEase(ease_, static_cast<float>(t))));
    if (t < 1) return;
    // The state is cleared and the callback taken out before it runs, so it can start another move
    // on the same object without that move being wiped afterwards.
    running_ = false;
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

}  // namespace engine::ui
