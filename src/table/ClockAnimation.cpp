/*
 * Tints the clock's picture for a given moment of the clip. Play checks the clip name, clamps and
 * keeps the time, and applies the colour that PoseAt computes.
 */
#include "table/ClockAnimation.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace {

engine::ui::Color Between(const engine::ui::Color& from, const engine::ui::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

bool ClockAnimation::Play(std::string_view state, float time) {
    if (state != clip) {
        // Once: the clock plays it every frame.
        if (!warned_)
            engine::Log::Warning("no clip '" + std::string(state) + "'");
        warned_ = true;
        // The last pose and its time stay as they were.
        return false;
    }
    time_ = std::clamp(time, 0.0f, 1.0f);
    if (engine::ui::Image* image = target.Get()) image->color = PoseAt(time_);
    return true;
}

engine::ui::Color ClockAnimation::PoseAt(float time) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    // Each half is stretched to 0..1: 0.25 lies halfway between start and middle, and 0.5 is
    // exactly the middle colour.
    return t < 0.5f ? Between(startColor, middleColor, t * 2)
                    : Between(middleColor, endColor, (t - 0.5f) * 2);
}
