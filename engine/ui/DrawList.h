#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/World.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// One thing to draw, in logical screen units (origin bottom left, y up). The colour carries the
// canvas groups' alpha. Pointers are valid until the scene changes (use within the frame).
struct DrawItem {
    enum class Kind { Image, Sprite, Text };
    Kind kind = Kind::Image;
    Rect rect;
    bool clipped = false;
    Rect clip;  // when clipped: draw only inside this rectangle
    Color color;
    float angle = 0;  // the picture's turn about its centre, degrees counter-clockwise
    const Graphic* graphic = nullptr;  // the Image, SpriteRenderer or Text
    bool blocksRaycasts = true;        // the canvas groups above let taps through to it
    int layer = 0;
    int sequence = 0;  // tree order
};

// Everything visible in the world, back to front: active graphics of active objects, ordered by
// layer (the sorting order of their canvas, or a sprite renderer's own), then tree order. Top
// objects come in the order of their first component. Fully transparent items are left out unless
// keepTransparent is set (tap targets need them).
void BuildDrawList(const World& world, std::vector<DrawItem>& out, bool keepTransparent = false);

// A fingerprint of everything an item shows: its place, clip, colour and layer and its graphic's
// content (sprite, fill, text and its form). An item with the same graphic and fingerprint as in
// the last drawing draws the same pixels, so the drawing need not draw it again.
std::uint64_t DrawItemSignature(const DrawItem& item);

}  // namespace engine::ui
