/*
 * Shifts a menu once, on creation, by scaling its distance from the screen's centre according to
 * the aspect ratio.
 */
#include "ui/screens/InitMenuPosition.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

float InitMenuPosition::WideScreenX(float x, float width, float height) {
    // A zero height would make the division below meaningless, so x is kept.
    if (height == 0) return x;
    const float aspect = width / height;
    if (aspect == kDrawnAspect) return x;
    // On 1920 × 1080 the factor is (1.7778 - 1.3464) * 0.83 + 1, about 1.358, so x = -100 becomes
    // about -135.8.
    return x * ((aspect - kDrawnAspect) * kStretch + 1);
}

void InitMenuPosition::Awake() {
    engine::ui::RectTransform* rect = engine::ui::RectOf(gameObject());
    if (!rect) return;
    const engine::ui::Vec2 screen = engine::ui::LogicalResolution();
    const float centre = screen.x / 2;
    engine::ui::Vec2 position = rect->Position();
    position.x = centre + WideScreenX(position.x - centre, screen.x, screen.y);
    rect->SetPosition(position);
}
