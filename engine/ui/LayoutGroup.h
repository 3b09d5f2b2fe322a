#pragma once

#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

// Places the active children of its object one after the other (top to bottom, or left to
// right), with padding and spacing, keeping each child's size; with fitContent the object's own
// size along the direction grows or shrinks to hold them. Every active group is rebuilt before
// taps are routed and before a frame is drawn (RunLayoutGroups); Rebuild() does it at once.
class LayoutGroup : public Component {
  public:
    ~LayoutGroup() override;
    enum class Direction { Vertical, Horizontal };

    Direction direction = Direction::Vertical;
    float spacing = 0;
    float paddingStart = 0;  // top or left
    float paddingEnd = 0;    // bottom or right
    bool fitContent = false;

    void Rebuild();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Rebuilds every active layout group of the world, deepest first. The groups are known from their
// enabling: no search among the world's components.
void RunLayoutGroups(const World& world);

}  // namespace engine::ui
