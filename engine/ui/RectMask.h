#pragma once

#include "engine/object/Component.h"

namespace engine::ui {

// Cuts off the drawing and the taps of everything below it to its own rectangle.
class RectMask : public Component {};

}  // namespace engine::ui
