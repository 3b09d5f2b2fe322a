#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine::render {

// The widest and tallest picture DecodePicture takes. A larger one is refused from the size in
// its header, before a pixel is decoded.
inline constexpr int kMaxPictureSide = 4096;

// Decodes a PNG or JPEG picture held in memory (a download); null when it is neither, or when it
// is wider or taller than kMaxPictureSide (with a log line).
std::shared_ptr<const ui::Pixels> DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace engine::render

namespace engine::render {

// The pixels as a PNG file's bytes (without their alpha: the picture is opaque); nothing, with a
// log line, when they cannot be encoded.
std::optional<std::string> EncodePng(const ui::Pixels& pixels);

}  // namespace engine::render
