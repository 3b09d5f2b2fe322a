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
// resolution, onto the surface that `target` gives. It keeps the textures of sprites and of text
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

    // Clears, places the children of layout groups, and draws everything back to front.
    void Paint(const World& world);
    // The sprite textures held (a greyscale copy counts as one more).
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

    void DrawImage(const ui::DrawItem& item);
    void DrawSprite(const ui::DrawItem& item);
    void DrawText(const ui::DrawItem& item);
    void FillRect(const ui::DrawItem& item, const ui::Rect& rect, ui::Color color);
    void DrawRadial(const ui::DrawItem& item, SDL_Texture* texture, const SDL_FRect& uv,
                    ui::Color color);
    const SpriteTexture* TextureOf(const ui::SpritePtr& sprite, bool grey);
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
    std::uint64_t frame_ = 0;
    std::vector<ui::DrawItem> items_;
};

}  // namespace engine::render
