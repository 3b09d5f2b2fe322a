#include "engine/render/Painter.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/render/Fonts.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {
namespace {

// Text textures not drawn for this many paints are let go.
constexpr std::uint64_t kTextKeepFrames = 300;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(ui::Clamp01(v) * 255.0f)); }

ui::Color Grey(ui::Color c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

// The sprite's pixels as an RGBA surface, or null.
SDL_Surface* LoadSurface(const ui::Sprite& sprite) {
    SDL_Surface* loaded = nullptr;
    if (const auto& pixels = sprite.pixels()) {
        if (pixels->width <= 0 || pixels->height <= 0 ||
            pixels->rgba.size() < static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height) * 4)
            return nullptr;
        loaded = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->rgba.data()), pixels->width,
                                                    pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
    } else if (!sprite.file().empty()) {
        loaded = IMG_Load(sprite.file().string().c_str());
    }
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

void Desaturate(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + x * 4;
            const auto grey = static_cast<Uint8>((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
            p[0] = p[1] = p[2] = grey;
        }
    }
    SDL_UnlockSurface(surface);
}

// Where a ray from the centre at an angle leaves a rectangle of half sizes hw, hh.
SDL_FPoint Edge(float cx, float cy, float hw, float hh, double angle) {
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    const double tx = std::fabs(dx) > 1e-9 ? hw / std::fabs(dx) : 1e30;
    const double ty = std::fabs(dy) > 1e-9 ? hh / std::fabs(dy) : 1e30;
    const double t = std::min(tx, ty);
    return {static_cast<float>(cx + dx * t), static_cast<float>(cy + dy * t)};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer), logicalHeight_(ui::LogicalResolution().y) {
    FontLibrary::Instance().Install();
    const ui::Vec2 logical = ui::LogicalResolution();
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(logical.x), static_cast<int>(logical.y));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    for (auto& [id, texture] : greyTextures_) SDL_DestroyTexture(texture);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
}

SDL_FRect Painter::ToScreen(const ui::Rect& rect) const {
    return {rect.x, logicalHeight_ - (rect.y + rect.height), rect.width, rect.height};
}

void Painter::Paint(const World& world) {
    ++frame_;
    logicalHeight_ = ui::LogicalResolution().y;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ui::RunLayoutGroups(world);
    ui::BuildDrawList(world, items_);
    for (const auto& item : items_) {
        if (item.clipped) {
            const SDL_FRect clip = ToScreen(item.clip);
            const SDL_Rect pixels{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                                  static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
            if (pixels.w <= 0 || pixels.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &pixels);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        switch (item.kind) {
            case ui::DrawItem::Kind::Image: DrawImage(item); break;
            case ui::DrawItem::Kind::Sprite: DrawSprite(item); break;
            case ui::DrawItem::Kind::Text: DrawText(item); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 60 == 0) ForgetOldTexts();
}

SDL_Texture* Painter::SpriteTexture(const ui::SpritePtr& sprite, bool grey, int& width, int& height) {
    if (!sprite || failed_.count(sprite->id())) return nullptr;
    auto& cache = grey ? greyTextures_ : textures_;
    SDL_Texture* texture = nullptr;
    if (auto it = cache.find(sprite->id()); it != cache.end()) {
        texture = it->second;
    } else {
        SDL_Surface* surface = LoadSurface(*sprite);
        if (surface) {
            if (grey) Desaturate(surface);
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (!texture) {
            failed_.insert(sprite->id());
            Log::Warning("[Painter][SpriteTexture] cannot load the picture '" + sprite->name() +
                         "'; it is drawn as a plain rectangle: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        cache.emplace(sprite->id(), texture);
    }
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return texture;
}

void Painter::DrawImage(const ui::DrawItem& item) {
    const auto& image = static_cast<const ui::Image&>(*item.graphic);
    const bool grey = image.material == ui::Material::Greyscale;
    int tw = 0;
    int th = 0;
    SDL_Texture* texture = SpriteTexture(image.sprite, grey, tw, th);
    const ui::Color color = grey && !texture ? Grey(item.color) : item.color;

    ui::Rect rect = item.rect;
    if (texture && image.preserveAspect && tw > 0 && th > 0) {
        const float scale = std::min(rect.width / static_cast<float>(tw), rect.height / static_cast<float>(th));
        const float w = static_cast<float>(tw) * scale;
        const float h = static_cast<float>(th) * scale;
        rect = {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    }
    // The shown part of the texture as fractions, with y from the top of the picture.
    const ui::Rect clip = image.clipRect;
    SDL_FRect uv{clip.x, 1 - clip.y - clip.height, clip.width, clip.height};

    if (image.type == ui::Image::Type::Filled) {
        const float amount = ui::Clamp01(image.fillAmount);
        if (amount <= 0) return;
        if (image.fillMethod == ui::Image::FillMethod::Radial360) {
            ui::DrawItem shaped = item;
            shaped.rect = rect;
            DrawRadial(shaped, texture, uv, color);
            return;
        }
        if (image.fillMethod == ui::Image::FillMethod::Horizontal) {
            if (image.fillOrigin == 1) {
                rect.x += rect.width * (1 - amount);
                uv.x += uv.w * (1 - amount);
            }
            rect.width *= amount;
            uv.w *= amount;
        } else {
            if (image.fillOrigin == 1) {
                rect.y += rect.height * (1 - amount);
            } else {
                uv.y += uv.h * (1 - amount);
            }
            rect.height *= amount;
            uv.h *= amount;
        }
    }
    const SDL_FRect dst = ToScreen(rect);
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                       static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

void Painter::DrawRadial(const ui::DrawItem& item, SDL_Texture* texture, const SDL_FRect& uv, ui::Color color) {
    const auto& image = static_cast<const ui::Image&>(*item.graphic);
    const ui::Rect& rect = item.rect;
    const float hw = rect.width / 2;
    const float hh = rect.height / 2;
    const float cx = rect.x + hw;
    const float cy = rect.y + hh;
    constexpr double kPi = std::numbers::pi;
    const double start = (image.fillOrigin % 4) * kPi / 2 - kPi / 2;  // bottom, right, top, left
    const double sweep = 2 * kPi * ui::Clamp01(image.fillAmount) * (image.fillClockwise ? -1 : 1);

    // The sector's outline: its start, every corner inside it, its end.
    std::vector<double> angles{start};
    const double corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    std::vector<double> inside;
    for (double corner : corners) {
        for (int turn = -2; turn <= 2; ++turn) {
            const double a = corner + turn * 2 * kPi;
            const double along = (a - start) / sweep;
            if (along > 0 && along < 1) inside.push_back(a);
        }
    }
    std::sort(inside.begin(), inside.end(), [&](double a, double b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(start + sweep);

    const SDL_Color vertexColor{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    auto vertex = [&](float x, float y) {
        const float u = rect.width > 0 ? (x - rect.x) / rect.width : 0;
        const float v = rect.height > 0 ? 1 - (y - rect.y) / rect.height : 0;
        return SDL_Vertex{{x, logicalHeight_ - y}, vertexColor, {uv.x + u * uv.w, uv.y + v * uv.h}};
    };
    std::vector<SDL_Vertex> vertices;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const SDL_FPoint a = Edge(cx, cy, hw, hh, angles[i]);
        const SDL_FPoint b = Edge(cx, cy, hw, hh, angles[i + 1]);
        vertices.push_back(vertex(cx, cy));
        vertices.push_back(vertex(a.x, a.y));
        vertices.push_back(vertex(b.x, b.y));
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Painter::DrawSprite(const ui::DrawItem& item) {
    const auto& sprite = static_cast<const ui::SpriteRenderer&>(*item.graphic);
    const bool grey = sprite.material == ui::Material::Greyscale;
    int tw = 0;
    int th = 0;
    SDL_Texture* texture = SpriteTexture(sprite.sprite, grey, tw, th);
    const ui::Color color = grey && !texture ? Grey(item.color) : item.color;
    const SDL_FRect dst = ToScreen(item.rect);
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    const int flip = (sprite.flipX ? SDL_FLIP_HORIZONTAL : 0) | (sprite.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

const Painter::TextTexture* Painter::RunTexture(const std::string& text, int size, bool bold) {
    TextKey key{text, size, bold};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    TTF_Font* font = FontLibrary::Instance().Font(size, bold);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastFrame = frame_;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), entry).first->second;
}

void Painter::DrawText(const ui::DrawItem& item) {
    const auto& label = static_cast<const ui::Text&>(*item.graphic);
    const ui::TextLayout& layout = label.Layout();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const ui::Vec2 corner = ui::LinePosition(layout, label.alignment, item.rect, i);
        float x = corner.x;
        const float top = logicalHeight_ - corner.y;
        for (const auto& run : layout.lines[i].runs) {
            if (run.text.empty()) continue;
            const TextTexture* texture = RunTexture(run.text, layout.fontSize, label.bold);
            if (!texture) continue;
            const ui::Color c = run.color ? run.color->WithAlpha(run.color->a * item.color.a) : item.color;
            SDL_SetTextureColorMod(texture->texture, Byte(c.r), Byte(c.g), Byte(c.b));
            SDL_SetTextureAlphaMod(texture->texture, Byte(c.a));
            const SDL_FRect dst{x, top, static_cast<float>(texture->width), static_cast<float>(texture->height)};
            SDL_RenderCopyF(renderer_, texture->texture, nullptr, &dst);
            x += static_cast<float>(texture->width);
        }
    }
}

void Painter::ForgetOldTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
