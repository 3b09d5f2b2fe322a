#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/ui/Sprite.h"

namespace engine::render {

// Decodes a PNG or JPEG picture held in memory (a download); null when it is not a picture.
std::shared_ptr<const ui::Pixels> DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace engine::render
