#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/object/World.h"
#include "engine/ui/DrawList.h"

namespace engine::render {

// Draws a world's UI with one SDL software renderer, whose logical size is the UI's logical
// resolution, onto the surface that `target` gives. The target keeps its pixels from one paint to
// the next: a paint draws again only the regions whose content changed (an item that appeared,
// went, moved, changed or changed places in the drawing order), each region with everything that
// lies in it, back to front; what does not move (the felt, a still panel) is not drawn again. It
// keeps the textures of sprites and of text
// runs it has drawn; the texture of a sprite is let go once nothing holds the sprite any more (a
// downloaded photo that was replaced, or whose picture was destroyed), text textures once they
// have not been drawn for a while. A picture that fails to load
// is drawn as a plain rectangle (logged once). Translucent plain rectangles are blended straight
// into the target surface: SDL's own blended fill is several times slower.
class Painter {
  public:
    Painter(SDL_Renderer* renderer, std::function<SDL_Surface*()> target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Places the children of layout groups and draws what changed since the last paint, back to
    // front. Gives the regions drawn, in the target's pixels: none when nothing changed (nothing
    // is drawn), the whole target at the first paint, after Invalidate(), when the target's
    // surface or size changed, and whenever the target is not drawn at the logical resolution (a
    // scaled drawing is drawn whole when anything changed).
    const std::vector<SDL_Rect>& Paint(const World& world);
    // The next paint draws everything (the target's pixels were lost or replaced).
    void Invalidate() { whole_ = true; }
    // Whether the last paint drew the whole target.
    bool PaintedWhole() const { return paintedWhole_; }
    // The sprite textures held (a greyscale copy counts as one more; the scaled copies, which go
    // with their sprite too, do not count).
    std::size_t SpriteTextureCount() const { return textures_.size() + greyTextures_.size(); }

  private:
    struct SpriteTexture {
        std::weak_ptr<const ui::Sprite> sprite;  // expired once the sprite is gone
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // no translucent pixel: copied without blending
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, Uint32>;  // text, size, bold, colour
    // A part of a picture scaled (and flipped) once to the size it is drawn at.
    struct FittedTexture {
        std::weak_ptr<const ui::Sprite> sprite;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    // Sprite, greyscale, the part (x, y, width, height), the size, the flip.
    using FittedKey = std::tuple<std::uint64_t, bool, int, int, int, int, int, int, int>;

    // What an item of the last paint showed and the pixels it may have touched.
    struct Shown {
        const ui::Graphic* graphic = nullptr;
        std::uint64_t signature = 0;
        SDL_Rect bounds{};  // empty when it touched none
    };

    SDL_Rect BoundsOf(const ui::DrawItem& item);
    // The regions whose pixels change from the last paint to `next`, merged where they overlap.
    void FindChanges(const std::vector<Shown>& next);
    void AddRegion(SDL_Rect region);
    // Draws every item that reaches into the region (all of them without one), clipped to it.
    void DrawItems(const SDL_Rect* region);
    void DrawOne(const ui::DrawItem& item);
    // Calls fn(texture, destination, colour) for each run of a label, in logical units.
    template <class Fn>
    void ForEachRun(const ui::DrawItem& item, Fn fn);
    void DrawImage(const ui::DrawItem& item);
    void DrawSprite(const ui::DrawItem& item);
    void DrawText(const ui::DrawItem& item);
    void FillRect(const ui::DrawItem& item, const ui::Rect& rect, ui::Color color);
    void DrawRadial(const ui::DrawItem& item, SDL_Texture* texture, const SDL_FRect& uv,
                    ui::Color color);
    const SpriteTexture* TextureOf(const ui::SpritePtr& sprite, bool grey);
    // Copies a part of a picture to a rectangle of renderer units, tinted. Drawn unscaled, a part
    // whose size is not the rectangle's is scaled once into a texture of that size, kept while it
    // is drawn: a scaled copy cut by a region would sample other pixels than the same copy whole.
    // A turned copy (degrees counter-clockwise, about the rectangle's centre) is drawn as it is.
    void CopyPicture(const ui::SpritePtr& sprite, bool grey, const SpriteTexture& picture,
                     const SDL_Rect& part, const SDL_FRect& dst, int flip, ui::Color color,
                     float angle);
    SDL_Texture* Fitted(const ui::SpritePtr& sprite, bool grey, const SpriteTexture& picture,
                        const SDL_Rect& part, int width, int height, int flip);
    const TextTexture* RunTexture(const std::string& text, int size, bool bold, ui::Color color);
    void ForgetOldTexts();
    // Lets go of the textures, and the failures, of sprites that are gone.
    void ForgetGoneSprites();
    SDL_FRect ToScreen(const ui::Rect& rect) const;

    SDL_Renderer* renderer_;
    std::function<SDL_Surface*()> target_;
    float logicalHeight_;
    std::unordered_map<std::uint64_t, SpriteTexture> textures_;
    std::unordered_map<std::uint64_t, SpriteTexture> greyTextures_;
    std::map<std::uint64_t, std::weak_ptr<const ui::Sprite>> failed_;
    std::map<TextKey, TextTexture> texts_;
    std::map<FittedKey, FittedTexture> fitted_;
    std::uint64_t frame_ = 0;
    std::vector<ui::DrawItem> items_;
    std::vector<Shown> shown_;  // what the target shows, item by item, back to front
    std::unordered_map<const ui::Graphic*, std::size_t> shownIndex_;  // graphic → place in shown_
    std::vector<std::size_t> was_;  // for each item now, its place in shown_ (or none)
    std::vector<SDL_Rect> regions_;
    SDL_Rect region_{};  // the region drawn now, when only regions are drawn
    bool regional_ = false;
    bool unscaled_ = false;  // the target is drawn at the logical resolution
    bool whole_ = true;
    bool paintedWhole_ = false;
    SDL_Surface* lastSurface_ = nullptr;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace engine::render
