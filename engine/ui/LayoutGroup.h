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
    enum class Direction { Vertical, Horizontal };

    Direction direction = Direction::Vertical;
    float spacing = 0;
    float paddingStart = 0;  // top or left
    float paddingEnd = 0;    // bottom or right
    bool fitContent = false;

    void Rebuild();
};

// Rebuilds every active layout group of the world, deepest first.
void RunLayoutGroups(const World& world);

}  // namespace engine::ui
