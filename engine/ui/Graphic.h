#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// Something drawn in the object's rectangle. A graphic with raycastTarget set takes taps in its
// rectangle (and so hides what lies below it from taps).
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
};

enum class Material { Default, Greyscale };

// A sprite filling the object's rectangle, tinted by its colour; optionally only a part of it
// is shown (a fill, or the clip rectangle of a clipped sprite).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3
    // left.
    using FillOrigin = int;

    SpritePtr sprite;
    Material material = Material::Default;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // The part of the sprite shown, as fractions of its size (x, y from the lower left).
    Rect clipRect{0, 0, 1, 1};
    bool preserveAspect = false;

    // Looks the sprite up by name; an unknown name leaves none (drawn as a plain rectangle) and
    // logs a line.
    void SetSprite(std::string_view name);
    void SetSprite(SpritePtr s) { sprite = std::move(s); }
};

// A sprite drawn in its object's rectangle in a sorting order of its own, outside any canvas.
class SpriteRenderer : public Graphic {
  public:
    SpriteRenderer() { raycastTarget = false; }

    SpritePtr sprite;
    Material material = Material::Default;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void SetSprite(std::string_view name);
    void SetSprite(SpritePtr s) { sprite = std::move(s); }
};

}  // namespace engine::ui
