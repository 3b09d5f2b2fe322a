#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/UiSystem.h"

namespace engine::render {

// The font files. Defaults: DejaVu Sans and DejaVu Sans Bold from the system font folder. A font
// that fails to open falls back to the default one, with a log line; with no font at all, texts are
// not drawn (logged once).
struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};
void SetFontFiles(FontFiles files);
const FontFiles& CurrentFontFiles();

class Painter;

// Draws a world's UI into an offscreen surface (SDL's software renderer), for screenshots,
// golden pictures and tests. The logical resolution is scaled to the surface's size. Drawing is
// byte-identical from run to run.
class OffscreenTarget {
  public:
    OffscreenTarget(World& world, int width, int height);
    explicit OffscreenTarget(World& world);  // at the logical resolution
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the world now: what changed since the last drawing (all of it the first time).
    void Draw();
    // Draws the whole world again, as a first drawing does.
    void DrawWhole();
    // Whether the last drawing changed anything, and how many pixels it drew.
    bool DrewLastFrame() const { return drawnPixels_ > 0; }
    std::size_t LastDrawnPixels() const { return drawnPixels_; }
    // The last drawing's pixels, rows top to bottom, RGBA (the alpha channel is the surface's).
    std::vector<std::uint8_t> Rgba() const;
    // Draws at the render stage of every frame until detached.
    void AttachToFrames();
    void DetachFromFrames();

    // Writes the last drawing; false (and a log line) when it cannot.
    bool SavePng(const std::filesystem::path& file) const;
    // The colour of the last drawing at a point of the logical screen.
    ui::Color PixelAt(ui::Vec2 logicalPoint) const;
    // The textures of pictures that the drawing holds (see Painter).
    std::size_t SpriteTextureCount() const;

  private:
    World& world_;
    int width_;
    int height_;
    std::unique_ptr<Painter> painter_;
    struct Surface;
    std::unique_ptr<Surface> surface_;
    int hook_ = 0;
    std::size_t drawnPixels_ = 0;
};

// A window that shows a world's UI, scaled from the logical resolution to the window's size, and
// feeds the UI system's input (the mouse is finger 0, keys, typed text, the wheel). Closing it asks
// the world to quit. It uses SDL's software renderer with framebuffer acceleration off, so it runs
// under Xvfb in tens of megabytes.
class Window {
  public:
    Window(World& world, ui::UiSystem& ui, const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const;
    // Draws and shows what changed now (the render stage does it every frame).
    void Draw();
    // Whether the last drawing changed what the window shows. A frame in which nothing changed
    // draws and presents nothing: a loop may sleep after it until an event, a reply or a task
    // is due.
    bool DrewLastFrame() const;
    // Writes what the window shows; false (and a log line) when it cannot.
    bool SavePng(const std::filesystem::path& file) const;
    // What the window shows, rows top to bottom, RGBA with an opaque alpha; its size in pixels.
    std::vector<std::uint8_t> Rgba(int* width = nullptr, int* height = nullptr) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
