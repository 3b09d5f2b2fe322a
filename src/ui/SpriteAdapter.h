#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

// Reads and writes the picture of an object that carries either a UI image or a sprite renderer
// (the image when it has both).
class SpriteAdapter {
  public:
    // Logs "Adapter error!!!" when the object has neither.
    explicit SpriteAdapter(engine::GameObject& object);

    engine::GameObject* gameObject() const { return gameObject_.Get(); }

    // The current sprite; none without an image or renderer. Writing does nothing then.
    engine::ui::SpritePtr sprite() const;
    void SetSprite(engine::ui::SpritePtr sprite);

    // The sorting order the picture is drawn at: the nearest canvas's for an image, the
    // renderer's own for a sprite renderer, 0 otherwise.
    int layer() const;

  private:
    engine::Ref<engine::GameObject> gameObject_;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::SpriteRenderer> _renderer;
};
