#pragma once

#include <string>
#include <vector>

#include "core/EventTypes.h"

// The records that the sliding pages (leaderboards, clubs, their carousels) pass in their events.

enum class FramePosition : int { Left = 0, Center = 1, Right = 2 };

// Where a page move ends, and to which side it goes.
struct MoveSettings {
    float position[3] = {0, 0, 0};  // x, y, z
    bool moveLeft = false;
};

// A carousel arrow's move.
struct FrameMove : EventArgs {
    bool moveLeft = false;
};

// Picture paths for one page of a carousel.
struct SetImages : EventArgs {
    std::vector<std::string> path;
    FramePosition position = FramePosition::Left;
};

// A page of frames handed to a carousel page.
template <class T>
struct SetPage : EventArgs {
    std::vector<T> frame;
    FramePosition position = FramePosition::Left;
};
