/*
 * Resolves sprite names through the shared registry for both kinds of sprite graphic.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Image::SetSprite(std::string_view name) {
    sprite = SpriteRegistry::Instance().Find(name);
}

void SpriteRenderer::SetSprite(std::string_view name) {
    sprite = SpriteRegistry::Instance().Find(name);
}

}  // namespace engine::ui
