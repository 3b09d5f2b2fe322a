#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

// The logical resolution that every layout is made for; the drawing scales it to the window.
Vec2 LogicalResolution();
void SetLogicalResolution(Vec2 size);

// Maps a point of an object's own space (relative to its pivot, before scaling) to the
// logical screen.
struct Placement {
    Vec2 origin;       // where the pivot lies on the screen
    Vec2 scale{1, 1};  // accumulated scale
    float angle = 0;   // accumulated turn in degrees, counter-clockwise on the screen
    Vec2 Apply(Vec2 local) const { return origin + local * scale; }
    Vec2 Inverse(Vec2 world) const {
        return {(world.x - origin.x) / (scale.x == 0 ? 1 : scale.x),
                (world.y - origin.y) / (scale.y == 0 ? 1 : scale.y)};
    }
};

// Position and size of a scene object, anchored in its parent's rectangle (the nearest parent
// that has a RectTransform; the logical screen for a top object).
//   size = parentSize × (anchorMax − anchorMin) + sizeDelta
//   the pivot lies at lerp(anchorMin, anchorMax, pivot) of the parent's rectangle +
//   anchoredPosition
// An object without a RectTransform passes its parent's rectangle through to its children.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    // The turn about the screen's axis in degrees, counter-clockwise. It turns the pictures of the
    // object and of its children, each about its own centre; it moves no rectangle, and taps and
    // texts keep to the unturned rectangles.
    float localRotation = 0;

    // The turn on the screen: the own one and those of every parent.
    float WorldRotation() const { return WorldPlacement().angle; }
    // Sets the own turn so that the turn on the screen becomes `degrees`.
    void SetWorldRotation(float degrees) { localRotation += degrees - WorldRotation(); }

    // The nearest RectTransform above this object, or null.
    RectTransform* ParentRect() const;

    // The own size in own units (before scaling).
    Vec2 Size() const;
    // Sets the size, keeping the anchors.
    void SetSize(Vec2 size);
    // The rectangle in own space: lower-left corner at −pivot × size.
    Rect LocalRect() const;

    Placement WorldPlacement() const;
    Rect WorldRect() const;

    // The pivot on the logical screen; setting it moves the object (not its anchors).
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    // The pivot relative to the parent's pivot, in the parent's units.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    // Screen point to own space (relative to the pivot); used by sliders and scroll views.
    Vec2 ScreenToLocal(Vec2 screen) const;

    // The placement and size of a child of a rectangle described by these values.
    static Placement ChildPlacement(const Placement& parent, Vec2 parentSize, Vec2 parentPivot,
                                    const RectTransform& child);

  private:
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
};

// The RectTransform of an object, or null.
inline RectTransform* RectOf(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

}  // namespace engine::ui
