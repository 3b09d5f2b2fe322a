/*
 * Renders a World into a 32-bit surface in memory and reads the picture back as bytes, as a PNG or
 * one pixel at a time. The constructor makes the surface, a software renderer on it and a Painter,
 * in that order; if a step before the Painter fails, painter_ stays null, ok() is false and
 * drawing does nothing. Draw lets the Painter repaint what changed and then presents, after which
 * the reading methods take the pixels straight from the surface.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {

struct OffscreenTarget::Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The renderer draws into the surface's memory, so it is destroyed first.
    ~Surface() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenTarget::OffscreenTarget(World& world)
    : OffscreenTarget(world, static_cast<int>(ui::LogicalResolution().x),
                      static_cast<int>(ui::LogicalResolution().y)) {}

OffscreenTarget::OffscreenTarget(World& world, int width, int height)
    : world_(world), width_(width), height_(height), surface_(std::make_unique<Surface>()) {
    surface_->surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_->surface) surface_->renderer = SDL_CreateSoftwareRenderer(surface_->surface);
    if (!surface_->renderer) {
        Log::Error(
            std::string("cannot make a drawing surface: ") +
            SDL_GetError());
        return;
    }
    SDL_Surface* target = surface_->surface;
    painter_ = std::make_unique<Painter>(surface_->renderer, [target] { return target; });
}

OffscreenTarget::~OffscreenTarget() {
    // The frame hook calls back into this object, so it is removed before anything is torn down.
    DetachFromFrames();
    // surface_ is declared after painter_ and would be destroyed before it; the painter's textures
    // must go while their renderer still exists.
    painter_.reset();
}

std::size_t OffscreenTarget::SpriteTextureCount() const {
    return painter_ ? painter_->SpriteTextureCount() : 0;
}

bool OffscreenTarget::ok() const {
    return painter_ != nullptr;
}

void OffscreenTarget::Draw() {
    if (!painter_) return;
    drawnPixels_ = 0;
    // The regions do not overlap, so the sum counts a pixel once; no region leaves 0, which means
    // nothing changed.
    for (const SDL_Rect& region : painter_->Paint(world_))
        drawnPixels_ += static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h);
    // Flushes the renderer's queued commands, so that the surface holds the finished picture.
    SDL_RenderPresent(surface_->renderer);
}

void OffscreenTarget::DrawWhole() {
    if (!painter_) return;
    painter_->Invalidate();
    Draw();
}

std::vector<std::uint8_t> OffscreenTarget::Rgba() const {
    std::vector<std::uint8_t> pixels;
    SDL_Surface* s = surface_->surface;
    if (!s) return pixels;
    pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                      pixels.data(), s->w * 4);
    return pixels;
}

void OffscreenTarget::AttachToFrames() {
    // A hook_ of 0 means not attached, so a second call adds no second hook.
    if (hook_ == 0) hook_ = world_.AddFrameHook(FrameStage::Render, [this] { Draw(); });
}

void OffscreenTarget::DetachFromFrames() {
    if (hook_ != 0) world_.RemoveFrameHook(hook_);
    hook_ = 0;
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file) const {
    if (!surface_->surface) return false;
    if (IMG_SavePNG(surface_->surface, file.string().c_str()) != 0) {
        Log::Error("cannot write " + file.string() + ": " +
                   IMG_GetError());
        return false;
    }
    return true;
}

ui::Color OffscreenTarget::PixelAt(ui::Vec2 logicalPoint) const {
    SDL_Surface* s = surface_->surface;
    if (!s) return ui::Color::Clear();
    const ui::Vec2 logical = ui::LogicalResolution();
    // Points off the screen take the nearest edge pixel. Rows count from the top: with a logical
    // height of 1000 and 500 rows, y = 250 gives row 375, and y = 0 gives 500, clamped to 499.
    const int x = std::clamp(
        static_cast<int>(std::floor(logicalPoint.x * static_cast<float>(width_) / logical.x)), 0,
        width_ - 1);
    const int y = std::clamp(static_cast<int>(std::floor((logical.y - logicalPoint.y) *
                                                         static_cast<float>(height_) / logical.y)),
                             0, height_ - 1);
    Uint32 pixel = 0;
    std::memcpy(
        &pixel,
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4,
        4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    const auto channel = [](Uint8 value) { return static_cast<float>(value) / 255.0f; };
    return ui::Color{channel(r), channel(g), channel(b), channel(a)};
}

}  // namespace engine::render
