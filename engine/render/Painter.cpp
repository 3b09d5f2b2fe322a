/*
 * Paints a world's draw list through an SDL renderer, repainting only the rectangles that changed
 * where it can. Paint builds the list, compares each item's signature and place with the last
 * paint, gathers the changed areas into regions that do not overlap, and redraws the items
 * touching them in list order, or everything when a partial paint is impossible or not worth it.
 * Pictures, scaled copies and text runs are cached as textures stamped with their sprite or last
 * use, and Paint drops stale ones after drawing. Layout has y up and the renderer y down; ToScreen
 * converts between them.
 */
#include "engine/render/Painter.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/render/Fonts.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {
namespace {

// Text textures not drawn for this many paints are let go.
constexpr std::uint64_t kTextKeepFrames = 300;
// Scaled copies of pictures not drawn for this many paints are let go (a picture whose size
// animates leaves one a frame).
constexpr std::uint64_t kFittedKeepFrames = 60;

Uint8 Byte(float v) {
    // Rounds to the nearest step after clamping: 0.5 gives 127.5, stored as 128, and values
    // outside 0 to 1 cannot wrap round.
    return static_cast<Uint8>(std::lround(ui::Clamp01(v) * 255.0f));
}

ui::Color Grey(ui::Color c) {
    // The weights add up to 1, so white stays white and a grey keeps its level.
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

// The format of textures and surfaces: the one SDL's software blitters have fast paths for.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// The sprite's pixels as a surface in the drawing's format, or null.
SDL_Surface* LoadSurface(const ui::Sprite& sprite) {
    SDL_Surface* loaded = nullptr;
    if (const auto& pixels = sprite.pixels()) {
        // A buffer shorter than width * height * 4 bytes is refused, because SDL would read past
        // its end.
        if (pixels->width <= 0 || pixels->height <= 0 ||
            pixels->rgba.size() < static_cast<std::size_t>(pixels->width) *
                                      static_cast<std::size_t>(pixels->height) * 4)
            return nullptr;
        // This surface borrows the sprite's pixels instead of copying them. The conversion below
        // makes the copy that the caller owns and must free.
        loaded = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->rgba.data()),
                                                    pixels->width, pixels->height, 32,
                                                    pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
    } else if (!sprite.file().empty()) {
        loaded = IMG_Load(sprite.file().string().c_str());
    }
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kPixelFormat, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

// Calls fn(pixel) for every pixel of a surface in the drawing's format.
template <class Fn>
void ForEachPixel(SDL_Surface* surface, Fn fn) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, which may be larger than the width times 4 bytes.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) fn(row[x]);
    }
    SDL_UnlockSurface(surface);
}

void Desaturate(SDL_Surface* surface) {
    ForEachPixel(surface, [](Uint32& pixel) {
        const Uint32 r = (pixel >> 16) & 0xff;
        const Uint32 g = (pixel >> 8) & 0xff;
        const Uint32 b = pixel & 0xff;
        // The same weights as Grey in whole numbers: pure red gives 299 * 255 / 1000 = 76. The
        // largest sum, 255000, fits easily in 32 bits.
        const Uint32 grey = (299 * r + 587 * g + 114 * b) / 1000;
        pixel = (pixel & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
    });
}

bool Opaque(SDL_Surface* surface) {
    bool opaque = true;
    // One pixel that is not fully opaque settles the answer; SetAlpha then keeps blending on for
    // the picture.
    ForEachPixel(surface, [&](Uint32& pixel) { opaque = opaque && (pixel >> 24) == 0xff; });
    return opaque;
}

// Blends a colour over a rectangle of a 32-bit surface with 8-bit channels (the channel order does
// not matter: the colour is mapped to the surface's format; the top byte is kept). Two pixels at a
// time in one 64-bit word, a 16-bit lane for each channel.
void BlendRect(SDL_Surface* surface, const SDL_Rect& area, ui::Color color) {
    constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull;
    constexpr std::uint64_t kRound = 0x0080008000800080ull;
    constexpr std::uint64_t kGreen = 0x0000ff000000ff00ull;
    constexpr std::uint64_t kTop = 0xff000000ff000000ull;
    const std::uint64_t mapped =
        SDL_MapRGB(surface->format, Byte(color.r), Byte(color.g), Byte(color.b));
    // The same colour twice, one copy for each of the two pixels in a word.
    const std::uint64_t pair = mapped | (mapped << 32);
    const std::uint64_t a = Byte(color.a);
    const std::uint64_t inverse = 255 - a;
    // Multiplied once here, since the source part is the same for each pixel of the rectangle. The
    // channels are split into alternate bytes so that each has 16 bits for its product.
    const std::uint64_t sourceRb = (pair & kLanes) * a;
    const std::uint64_t sourceG = ((pair >> 8) & kLanes) * a;
    auto blend = [&](std::uint64_t d) {
        // Each lane holds source * a + old * (255 - a) + 128, at most 65153, so nothing carries
        // into the next lane. A channel of 255 at alpha 128 over 0 gives (32640 + 128) >> 8 = 128.
        const std::uint64_t rb = ((sourceRb + (d & kLanes) * inverse + kRound) >> 8) & kLanes;
        const std::uint64_t g = (((sourceG + ((d >> 8) & kLanes) * inverse + kRound) >> 8) & kLanes)
                                << 8;
        // The second pair of lanes also holds a blended top byte; kGreen drops it and kTop puts
        // the old one back.
        return rb | (g & kGreen) | (d & kTop);
    };
    SDL_LockSurface(surface);
    const std::ptrdiff_t pitch = surface->pitch;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint8* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch +
                   static_cast<std::ptrdiff_t>(area.x) * 4;
        Uint8* const end = p + static_cast<std::ptrdiff_t>(area.w) * 4;
        // memcpy is used because a row may start at an address that is not a multiple of 8.
        for (; p + 8 <= end; p += 8) {
            std::uint64_t d;
            std::memcpy(&d, p, 8);
            d = blend(d);
            std::memcpy(p, &d, 8);
        }
        // An odd width leaves one pixel. It goes through the same arithmetic in the low half of
        // the word, and the high half is thrown away.
        if (p < end) {
            Uint32 d;
            std::memcpy(&d, p, 4);
            d = static_cast<Uint32>(blend(d));
            std::memcpy(p, &d, 4);
        }
    }
    SDL_UnlockSurface(surface);
}

// Opaque pictures are copied without blending unless they are drawn translucent.
void SetAlpha(SDL_Texture* texture, bool opaque, Uint8 alpha) {
    // Alpha and blend mode stay with the texture between draws, and cached textures are shared by
    // items, so both are set before each use.
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture,
                            opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Where a ray from the centre at an angle leaves a rectangle of half sizes hw, hh.
SDL_FPoint Edge(float cx, float cy, float hw, float hh, double angle) {
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    // A ray almost parallel to an axis never meets that pair of sides; the huge distance lets the
    // other pair win the minimum and avoids dividing by zero.
    const double tx = std::fabs(dx) > 1e-9 ? hw / std::fabs(dx) : 1e30;
    const double ty = std::fabs(dy) > 1e-9 ? hh / std::fabs(dy) : 1e30;
    // The nearer side is where the ray leaves. With half sizes 50 and 20 at 45 degrees, the top or
    // bottom is met first, at an offset of 20 by 20.
    const double t = std::min(tx, ty);
    return {static_cast<float>(cx + dx * t), static_cast<float>(cy + dy * t)};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::function<SDL_Surface*()> target)
    : renderer_(renderer), target_(std::move(target)), logicalHeight_(ui::LogicalResolution().y) {
    // Layout must measure text with the fonts that RunTexture draws with, or lines would break and
    // align at the wrong widths.
    FontLibrary::Instance().Install();
    const ui::Vec2 logical = ui::LogicalResolution();
    // From here on the renderer takes logical units and scales them to its output, with bars where
    // the proportions differ.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(logical.x), static_cast<int>(logical.y));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    // The renderer must still be alive here, so an owner has to destroy the painter before it.
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
    for (auto& [id, entry] : greyTextures_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [key, fitted] : fitted_) SDL_DestroyTexture(fitted.texture);
}

SDL_FRect Painter::ToScreen(const ui::Rect& rect) const {
    // The top edge in y-up units, y + height, becomes the y of the result. With a logical height
    // of 1000, a rectangle at y 100 and 50 high starts at 850.
    return {rect.x, logicalHeight_ - (rect.y + rect.height), rect.width, rect.height};
}

namespace {

// The pixels of a rectangle of renderer units (y down), widened to whole pixels.
SDL_Rect Covering(const SDL_FRect& rect) {
    // Position and far edge are rounded outwards separately: x 10.3 with width 5.2 ends at 15.5
    // and covers pixels 10 to 16, a width of 6.
    const int x0 = static_cast<int>(std::floor(rect.x));
    const int y0 = static_cast<int>(std::floor(rect.y));
    const int x1 = static_cast<int>(std::ceil(rect.x + rect.w));
    const int y1 = static_cast<int>(std::ceil(rect.y + rect.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Grown(SDL_Rect rect, int by) {
    return {rect.x - by, rect.y - by, rect.w + 2 * by, rect.h + 2 * by};
}

bool Empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

// The place in the last paint of an item that was not in it.
constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// A changed frame whose regions cover more than this share of the target is drawn whole.
constexpr double kWholeShare = 0.5;

// Pixels added round an item's rectangle: the renderer rounds its edges to whole pixels.
constexpr int kEdgePixels = 2;

}  // namespace

// Returns the regions painted, empty when nothing changed. The reference is to a member that the
// next call overwrites.
const std::vector<SDL_Rect>& Painter::Paint(const World& world) {
    ++frame_;
    logicalHeight_ = ui::LogicalResolution().y;
    // The layout groups run before the draw list is built, so that the list is made from their
    // result.
    ui::RunLayoutGroups(world);
    ui::BuildDrawList(world, items_);

    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* surface = target_ ? target_() : nullptr;
    const ui::Vec2 logical = ui::LogicalResolution();
    // Regions are kept in logical units and equal target pixels only at this size, which is why
    // partial painting depends on it.
    const bool unscaled =
        width == static_cast<int>(logical.x) && height == static_cast<int>(logical.y);
    unscaled_ = unscaled;
    // A new surface or size does not hold the last picture, so there is nothing to repaint
    // partially.
    if (surface != lastSurface_ || width != lastWidth_ || height != lastHeight_) whole_ = true;
    lastSurface_ = surface;
    lastWidth_ = width;
    lastHeight_ = height;

    // What each item shows now, and where it was in the last paint (mostly at the same place);
    // an unchanged item keeps the bounds it had.
    std::vector<Shown> next;
    next.reserve(items_.size());
    was_.assign(items_.size(), kNowhere);
    bool indexed = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ui::DrawItem& item = items_[i];
        Shown shown{item.graphic, ui::DrawItemSignature(item), {}};
        // Lists seldom change order, so the same index is tried first. The index by graphic is
        // built at most once a paint, and only when that guess fails.
        if (i < shown_.size() && shown_[i].graphic == item.graphic) {
            was_[i] = i;
        } else {
            if (!indexed) {
                shownIndex_.clear();
                for (std::size_t j = 0; j < shown_.size(); ++j)
                    shownIndex_.emplace(shown_[j].graphic, j);
                indexed = true;
            }
            if (const auto old = shownIndex_.find(item.graphic); old != shownIndex_.end())
                was_[i] = old->second;
        }
        // Finding a text's bounds may render its runs, so old bounds are reused. This relies on
        // the signature changing whenever something that BoundsOf reads does.
        if (was_[i] != kNowhere && shown_[was_[i]].signature == shown.signature)
            shown.bounds = shown_[was_[i]].bounds;
        else
            shown.bounds = BoundsOf(item);
        next.push_back(shown);
    }

    regions_.clear();
    paintedWhole_ = false;
    if (!whole_) {
        // Must run while shown_ still describes the last paint, because was_ holds places in it.
        FindChanges(next);
        double area = 0;
        for (const SDL_Rect& region : regions_)
            area += static_cast<double>(region.w) * static_cast<double>(region.h);
        // With a 1000 by 800 target the limit is 400000 pixels. A scaled target is repainted whole
        // at the slightest change.
        if (!regions_.empty() &&
            (!unscaled || area > kWholeShare * static_cast<double>(width) * height))
            whole_ = true;
    }
    // DrawItems reads shown_ with the indexes of items_, so the new list has to be in place before
    // drawing.
    shown_ = std::move(next);

    if (whole_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        DrawItems(nullptr);
        // A whole paint reports the entire output in target pixels, whatever the logical size is.
        regions_.assign(1, SDL_Rect{0, 0, width, height});
        whole_ = false;
        paintedWhole_ = true;
    } else {
        for (const SDL_Rect& region : regions_) {
            SDL_RenderSetClipRect(renderer_, &region);
            // The old pixels are overwritten with black, not blended. Otherwise translucent items
            // would be laid over their own last drawing and grow denser with each repaint.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &region);
            // Unchanged items in the region are drawn too, since clearing it removed them along
            // with the changed one.
            DrawItems(&region);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Clearing out comes after drawing, so that texture pointers taken during the paint stay valid
    // until their use is over.
    ForgetGoneSprites();
    // Old texts are looked for once in 60 paints, so a text goes between 301 and 360 paints after
    // its last use.
    if (frame_ % 60 == 0) ForgetOldTexts();
    return regions_;
}

// Turns the differences between the last paint and this one into regions. It needs was_ filled for
// each entry of next, and marks the old places that are still in use.
void Painter::FindChanges(const std::vector<Shown>& next) {
    std::vector<bool> kept(shown_.size(), false);
    // An item drawn before one that it used to follow has changed places in the order.
    std::size_t latest = 0;
    bool any = false;
    for (std::size_t i = 0; i < next.size(); ++i) {
        const Shown& now = next[i];
        const std::size_t at = was_[i];
        if (at == kNowhere) {
            // A new item has no earlier picture to erase, so its present bounds are enough.
            AddRegion(now.bounds);
            continue;
        }
        kept[at] = true;
        // Latest is the furthest old place met so far. If A, B, C becomes C, A, B, then C sets it
        // to 2, and A and B at 0 and 1 count as moved, so their overlaps with C are redrawn.
        const bool reordered = any && at < latest;
        if (!reordered) latest = at;
        any = true;
        if (reordered || shown_[at].signature != now.signature) {
            // The old bounds uncover what the item leaves behind and the new ones show it where it
            // is now.
            AddRegion(shown_[at].bounds);
            AddRegion(now.bounds);
        }
    }
    // Items that are gone leave a hole, which what lies beneath must fill.
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (!kept[i]) AddRegion(shown_[i].bounds);
}

void Painter::AddRegion(SDL_Rect region) {
    // In renderer units: the target's pixels when it is drawn unscaled.
    const ui::Vec2 logical = ui::LogicalResolution();
    const SDL_Rect target{0, 0, static_cast<int>(logical.x), static_cast<int>(logical.y)};
    // Parts off the screen are cut away, and an item wholly outside asks for no painting.
    if (Empty(region) || !SDL_IntersectRect(&region, &target, &region)) return;
    for (std::size_t i = 0; i < regions_.size();) {
        if (SDL_HasIntersection(&regions_[i], &region)) {
            SDL_UnionRect(&regions_[i], &region, &region);
            regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown rectangle may now touch one already passed, so the search starts again.
            // With x 0-10, y 0-10 and x 0-30, y 20-30 stored, adding x 20-30, y 5-25 joins the
            // second, and the union then reaches the first. Each join removes an entry, so the
            // loop ends.
            i = 0;
        } else {
            ++i;
        }
    }
    regions_.push_back(region);
}

// The screen area an item may touch, used both to find changed regions and to skip items outside
// one. Too small a result would leave stale pixels; a larger one only costs drawing.
SDL_Rect Painter::BoundsOf(const ui::DrawItem& item) {
    SDL_Rect bounds{};
    if (item.kind == ui::DrawItem::Kind::Text) {
        bool first = true;
        // Text is measured from its run textures, not item.rect, because lines may reach past the
        // rectangle. The textures made here are reused by DrawText.
        ForEachRun(item, [&](const TextTexture&, const SDL_FRect& dst, ui::Color) {
            const SDL_Rect run = Covering(dst);
            if (first)
                bounds = run;
            else
                SDL_UnionRect(&bounds, &run, &bounds);
            first = false;
        });
        // With no run to draw there is nothing to cover, and growing an empty rectangle would
        // invent an area.
        if (first) return {};
    } else if (item.angle != 0) {
        // A turned picture stays inside the circle round its rectangle.
        const ui::Rect& r = item.rect;
        // Half the diagonal: a picture of 30 by 40 gives 25, so a box of 50 by 50 holds it at any
        // angle.
        const float radius = std::hypot(r.width, r.height) / 2;
        bounds = Covering(ToScreen({r.x + r.width / 2 - radius, r.y + r.height / 2 - radius,
                                    2 * radius, 2 * radius}));
    } else {
        bounds = Covering(ToScreen(item.rect));
    }
    bounds = Grown(bounds, kEdgePixels);
    if (item.clipped) {
        const SDL_Rect clip = Covering(ToScreen(item.clip));
        // Cut after growing, since nothing is drawn outside the clip, the added edge included.
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return {};
    }
    return bounds;
}

void Painter::DrawItems(const SDL_Rect* region) {
    // The renderer's clip does not reach FillRect's direct writes to the surface, so the region is
    // also kept in members for it.
    regional_ = region != nullptr;
    if (region) region_ = *region;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ui::DrawItem& item = items_[i];
        // items_ and shown_ run side by side, so the index finds the bounds of this same item.
        if (region && !SDL_HasIntersection(&shown_[i].bounds, region)) continue;
        if (item.clipped) {
            SDL_Rect pixels = Covering(ToScreen(item.clip));
            if (Empty(pixels)) continue;
            // Setting a clip replaces the one before, so the item's clip is first cut to the
            // region; alone it would let drawing spill outside the cleared area.
            if (region && !SDL_IntersectRect(&pixels, region, &pixels)) continue;
            SDL_RenderSetClipRect(renderer_, &pixels);
        } else {
            // With a null region this switches clipping off, which also removes the clip left by
            // the item before.
            SDL_RenderSetClipRect(renderer_, region);
        }
        DrawOne(item);
    }
    regional_ = false;
}

void Painter::DrawOne(const ui::DrawItem& item) {
    // The kind decides which class the drawing method casts item.graphic to, so the two must
    // agree.
    switch (item.kind) {
        case ui::DrawItem::Kind::Image:
            DrawImage(item);
            break;
        case ui::DrawItem::Kind::Sprite:
            DrawSprite(item);
            break;
        case ui::DrawItem::Kind::Text:
            DrawText(item);
            break;
    }
}

// The caches do not keep sprites alive: once the last owner lets go, the textures are destroyed
// here, at the end of the same or the next paint.
void Painter::ForgetGoneSprites() {
    for (auto* cache : {&textures_, &greyTextures_}) {
        std::erase_if(*cache, [](auto& entry) {
            if (!entry.second.sprite.expired()) return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
    std::erase_if(fitted_, [this](auto& entry) {
        // Scaled copies must pass both tests: their sprite is alive and they were used within the
        // last 60 paints.
        if (!entry.second.sprite.expired() && frame_ - entry.second.lastFrame <= kFittedKeepFrames)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    // Forgetting failures of gone sprites keeps the set from growing.
    std::erase_if(failed_, [](const auto& entry) { return entry.second.expired(); });
}

// Finds or makes a sprite's texture, with separate caches for colour and grey. Null means that the
// caller draws a plain rectangle. The pointer leads into the cache, so it is for use within the
// current paint.
const Painter::SpriteTexture* Painter::TextureOf(const ui::SpritePtr& sprite, bool grey) {
    // A failed picture is not tried again while its sprite lives, which spares a load and a log
    // line every paint. The colour and grey forms share this mark.
    if (!sprite || failed_.contains(sprite->id())) return nullptr;
    auto& cache = grey ? greyTextures_ : textures_;
    if (auto it = cache.find(sprite->id()); it != cache.end()) return &it->second;
    SpriteTexture entry;
    entry.sprite = sprite;
    if (SDL_Surface* surface = LoadSurface(*sprite)) {
        if (grey) Desaturate(surface);
        // Checked on the converted pixels, whose alpha is in the top byte as Opaque expects.
        entry.opaque = Opaque(surface);
        entry.width = surface->w;
        entry.height = surface->h;
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        // The texture has its own copy of the pixels by now.
        SDL_FreeSurface(surface);
    }
    if (!entry.texture) {
        failed_.emplace(sprite->id(), sprite);
        Log::Warning("cannot load the picture '" + sprite->name() +
                     "'; it is drawn as a plain rectangle: " + SDL_GetError());
        return nullptr;
    }
    return &cache.emplace(sprite->id(), entry).first->second;
}

void Painter::DrawImage(const ui::DrawItem& item) {
    const auto& image = static_cast<const ui::Image&>(*item.graphic);
    const bool grey = image.material == ui::Material::Greyscale;
    const SpriteTexture* picture = TextureOf(image.sprite, grey);
    SDL_Texture* texture = picture ? picture->texture : nullptr;
    const int tw = picture ? picture->width : 0;
    const int th = picture ? picture->height : 0;
    // A grey picture already has its pixels desaturated and keeps its tint; a plain rectangle has
    // only its colour to turn grey.
    const ui::Color color = grey && !texture ? Grey(item.color) : item.color;

    ui::Rect rect = item.rect;
    if (texture && image.preserveAspect && tw > 0 && th > 0) {
        // The smaller ratio makes the picture fit both ways. A 200 by 100 picture in a 100 by 100
        // rectangle gets scale 0.5, becomes 100 by 50 and sits 25 units from the top and bottom.
        const float scale =
            std::min(rect.width / static_cast<float>(tw), rect.height / static_cast<float>(th));
        const float w = static_cast<float>(tw) * scale;
        const float h = static_cast<float>(th) * scale;
        rect = {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    }
    // The shown part of the texture as fractions, with y from the top of the picture.
    const ui::Rect clip = image.clipRect;
    // The clip counts y from the bottom: its lowest quarter, y 0 and height 0.25, becomes a start
    // of 0.75 from the top.
    SDL_FRect uv{clip.x, 1 - clip.y - clip.height, clip.width, clip.height};

    if (image.type == ui::Image::Type::Filled) {
        const float amount = ui::Clamp01(image.fillAmount);
        // Nothing is filled. Returning here also keeps the sweep that DrawRadial divides by from
        // being zero.
        if (amount <= 0) return;
        if (image.fillMethod == ui::Image::FillMethod::Radial360) {
            // A copy carries the rectangle after the aspect fit, since DrawRadial reads it from
            // the item.
            ui::DrawItem shaped = item;
            shaped.rect = rect;
            DrawRadial(shaped, texture, uv, color);
            return;
        }
        if (image.fillMethod == ui::Image::FillMethod::Horizontal) {
            // Rectangle and texture are cut by the same share, so the picture is uncovered, not
            // squeezed. From the right with 0.25, x 100 and width 200 become x 250 and width 50,
            // showing the picture's last quarter.
            if (image.fillOrigin == 1) {
                rect.x += rect.width * (1 - amount);
                uv.x += uv.w * (1 - amount);
            }
            rect.width *= amount;
            uv.w *= amount;
        } else {
            // Filling from the top lifts the rectangle and keeps the texture's start, which is
            // already the top. Filling from the bottom keeps the rectangle's y and moves the
            // texture's start down instead.
            if (image.fillOrigin == 1) {
                rect.y += rect.height * (1 - amount);
            } else {
                uv.y += uv.h * (1 - amount);
            }
            rect.height *= amount;
            uv.h *= amount;
        }
    }
    if (!texture) {
        FillRect(item, rect, color);
        return;
    }
    const SDL_FRect dst = ToScreen(rect);
    // Fractions become whole texture pixels. The minimum of 1 keeps a very thin slice from having
    // an empty source.
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                       static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
    CopyPicture(image.sprite, grey, *picture, src, dst, 0, color, item.angle);
}

void Painter::FillRect(const ui::DrawItem& item, const ui::Rect& rect, ui::Color color) {
    const Uint8 alpha = Byte(color.a);
    if (alpha == 0) return;
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), alpha);
    SDL_Surface* surface = target_ ? target_() : nullptr;
    // The direct way is for translucent fills on surfaces of 4 bytes a pixel with colour masks.
    // BlendRect keeps the top byte as it is, so a format with its alpha in the lowest byte goes
    // through the renderer.
    const bool direct = alpha < 255 && surface && surface->format->BytesPerPixel == 4 &&
                        surface->format->Rmask != 0 && surface->format->Amask != 0x000000ffu;
    if (!direct) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_FRect dst = ToScreen(rect);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    // Logical units to the surface's pixels, as the renderer scales them (letterboxed).
    const ui::Vec2 logical = ui::LogicalResolution();
    // The smaller scale fits the whole screen and the offsets centre it. A logical 1000 by 500 on
    // a surface of 1000 by 800 gets scale 1 and a bar of 150 rows above and below.
    const float scale = std::min(static_cast<float>(surface->w) / logical.x,
                                 static_cast<float>(surface->h) / logical.y);
    const float offsetX = (static_cast<float>(surface->w) - logical.x * scale) / 2;
    const float offsetY = (static_cast<float>(surface->h) - logical.y * scale) / 2;
    auto toPixels = [&](const ui::Rect& r) {
        const SDL_FRect f = ToScreen(r);
        // Both edges are rounded and the size is their difference, so rectangles that share an
        // edge neither overlap nor leave a gap.
        const int x0 = static_cast<int>(std::lround(f.x * scale + offsetX));
        const int y0 = static_cast<int>(std::lround(f.y * scale + offsetY));
        const int x1 = static_cast<int>(std::lround((f.x + f.w) * scale + offsetX));
        const int y1 = static_cast<int>(std::lround((f.y + f.h) * scale + offsetY));
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };
    SDL_Rect area = toPixels(rect);
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    // BlendRect does no bounds checking of its own, so the area has to lie inside the surface.
    if (!SDL_IntersectRect(&area, &bounds, &area)) return;
    if (item.clipped) {
        const SDL_Rect clip = toPixels(item.clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return;
    }
    // region_ is in logical units, which match pixels here because regions are used only when the
    // target is unscaled.
    if (regional_ && !SDL_IntersectRect(&area, &region_, &area)) return;
    // The renderer may still hold queued drawing of earlier items. It has to reach the surface
    // first, or it would land on top of this blend.
    SDL_RenderFlush(renderer_);
    BlendRect(surface, area, color);
}

// Draws a pie-shaped part of the rectangle as triangles round its centre. The outline needs a
// point at each corner the sweep passes, because a straight line between two sides would cut the
// corner off.
void Painter::DrawRadial(const ui::DrawItem& item, SDL_Texture* texture, const SDL_FRect& uv,
                         ui::Color color) {
    const auto& image = static_cast<const ui::Image&>(*item.graphic);
    const ui::Rect& rect = item.rect;
    const float hw = rect.width / 2;
    const float hh = rect.height / 2;
    const float cx = rect.x + hw;
    const float cy = rect.y + hh;
    constexpr double kPi = std::numbers::pi;
    const double start = (image.fillOrigin % 4) * kPi / 2 - kPi / 2;  // bottom, right, top, left
    // Angles grow anticlockwise with y up, so a clockwise fill has a negative sweep.
    const double sweep = 2 * kPi * ui::Clamp01(image.fillAmount) * (image.fillClockwise ? -1 : 1);

    // The sector's outline: its start, every corner inside it, its end.
    std::vector<double> angles{start};
    const double corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                               std::atan2(-hh, hw)};
    std::vector<double> inside;
    for (double corner : corners) {
        // atan2 gives one angle a corner, while the sweep may lie a turn away from it, so
        // neighbouring turns are tried as well.
        for (int turn = -2; turn <= 2; ++turn) {
            const double a = corner + turn * 2 * kPi;
            // The share of the sweep at which the corner comes, valid for both directions. From
            // the top, clockwise by a quarter, a square has start 90 and sweep -90 degrees; the
            // corner at 45 comes at 0.5 and gives two triangles.
            const double along = (a - start) / sweep;
            if (along > 0 && along < 1) inside.push_back(a);
        }
    }
    std::sort(inside.begin(), inside.end(),
              [&](double a, double b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(start + sweep);

    const SDL_Color vertexColor{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    auto vertex = [&](float x, float y) {
        // Texture coordinates follow the position in the full rectangle, so a part of the fill
        // shows the matching part of the picture. An empty side gives 0 instead of a division by
        // zero.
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
        // The colour comes with the vertices, so a tint left on the shared texture by another item
        // is cleared. Passing false for opaque keeps blending on, as SetAlpha does not see the
        // vertices' alpha.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SetAlpha(texture, false, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void Painter::DrawSprite(const ui::DrawItem& item) {
    const auto& sprite = static_cast<const ui::SpriteRenderer&>(*item.graphic);
    const bool grey = sprite.material == ui::Material::Greyscale;
    const SpriteTexture* picture = TextureOf(sprite.sprite, grey);
    SDL_Texture* texture = picture ? picture->texture : nullptr;
    const ui::Color color = grey && !texture ? Grey(item.color) : item.color;
    if (!texture) {
        FillRect(item, item.rect, color);
        return;
    }
    // The SDL flip values are bits, so both flips can be asked for together.
    const int flip =
        (sprite.flipX ? SDL_FLIP_HORIZONTAL : 0) | (sprite.flipY ? SDL_FLIP_VERTICAL : 0);
    CopyPicture(sprite.sprite, grey, *picture, SDL_Rect{0, 0, picture->width, picture->height},
                ToScreen(item.rect), flip, color, item.angle);
}

// Draws part of a picture tinted, flipped and turned. Where the scaling can be done once and kept,
// it draws a copy of the exact size from Fitted, so later paints copy pixels one to one.
void Painter::CopyPicture(const ui::SpritePtr& sprite, bool grey, const SpriteTexture& picture,
                          const SDL_Rect& part, const SDL_FRect& dst, int flip, ui::Color color,
                          float angle) {
    // The renderer draws a copy at the whole pixels below its rectangle's corner and sizes.
    const int width = static_cast<int>(dst.w);
    const int height = static_cast<int>(dst.h);
    SDL_Texture* texture = picture.texture;
    SDL_FRect at = dst;
    const SDL_Rect* from = &part;
    // A 64 by 64 part drawn at 48.6 by 48.6 uses a copy of 48 by 48. Turned pictures, scaled
    // targets and sizes below one pixel go straight to the renderer.
    if (unscaled_ && angle == 0 && width > 0 && height > 0 &&
        (width != part.w || height != part.h || flip != 0)) {
        if (SDL_Texture* fitted = Fitted(sprite, grey, picture, part, width, height, flip)) {
            texture = fitted;
            at = {static_cast<float>(static_cast<int>(dst.x)),
                  static_cast<float>(static_cast<int>(dst.y)), static_cast<float>(width),
                  static_cast<float>(height)};
            // The copy already holds just the wanted part, flipped, so neither may be applied a
            // second time.
            from = nullptr;
            flip = 0;
        }
    }
    // Set before each draw because items with different tints share the texture.
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SetAlpha(texture, picture.opaque, Byte(color.a));
    if (flip == 0 && angle == 0)
        SDL_RenderCopyF(renderer_, texture, from, &at);
    else  // the renderer turns clockwise
        SDL_RenderCopyExF(renderer_, texture, from, &at, -static_cast<double>(angle), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

SDL_Texture* Painter::Fitted(const ui::SpritePtr& sprite, bool grey, const SpriteTexture& picture,
                             const SDL_Rect& part, int width, int height, int flip) {
    // The key names all that shapes the copy; tint and alpha are left out because they are applied
    // when it is drawn, so a fading picture keeps its copy.
    const FittedKey key{sprite->id(), grey, part.x, part.y, part.w, part.h, width, height, flip};
    if (auto it = fitted_.find(key); it != fitted_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    SDL_Texture* fitted =
        SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    // Null is no failure for the caller, which then draws from the original at the wanted size.
    if (!fitted) return nullptr;
    // Drawn into the texture as it is: no tint, no blending (the renderer keeps its own clip,
    // viewport and scale for the target it goes back to).
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, width, height};
    const bool drawn = SDL_SetRenderTarget(renderer_, fitted) == 0 &&
                       SDL_RenderCopyEx(renderer_, picture.texture, &part, &whole, 0, nullptr,
                                        static_cast<SDL_RendererFlip>(flip)) == 0;
    // Done even when the copy failed; otherwise the rest of the paint would go into the texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!drawn) {
        SDL_DestroyTexture(fitted);
        return nullptr;
    }
    fitted_.emplace(key, FittedTexture{sprite, fitted, frame_});
    return fitted;
}

const Painter::TextTexture* Painter::RunTexture(const std::string& text, int size, bool bold,
                                                ui::Color color) {
    const SDL_Color rgb{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    // Alpha is not in the key, so a text that fades reuses its texture. The colour is packed into
    // one number: 255, 128, 0 becomes 0xff8000.
    TextKey key{text, size, bold,
                static_cast<Uint32>(rgb.r) << 16 | static_cast<Uint32>(rgb.g) << 8 | rgb.b};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    // The library resizes one shared font on request, so the text is rendered before another size
    // is asked for.
    TTF_Font* font = FontLibrary::Instance().Font(size, bold);
    if (!font) return nullptr;
    // Drawn in its colour: copying an untinted texture is much faster than tinting it.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), rgb);
    if (!surface) return nullptr;
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastFrame = frame_;
    SDL_FreeSurface(surface);
    // Failures are not remembered here, so the run is tried again the next time it is needed.
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), entry).first->second;
}

// Calls fn for each drawable run with its texture, place and colour. BoundsOf and DrawText both go
// through it, so the area marked as changed matches what is drawn.
template <class Fn>
void Painter::ForEachRun(const ui::DrawItem& item, Fn fn) {
    const auto& label = static_cast<const ui::Text&>(*item.graphic);
    const ui::TextLayout& layout = label.Layout();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const ui::Vec2 corner = ui::LinePosition(layout, label.alignment, item.rect, i);
        float x = corner.x;
        // The corner is the line's top left with y up, so it is flipped without taking off a
        // height as ToScreen does.
        const float top = logicalHeight_ - corner.y;
        for (const auto& run : layout.lines[i].runs) {
            if (run.text.empty()) continue;
            // A run's own colour still fades with the whole label: alpha 0.5 in a label at 0.5
            // gives 0.25.
            const ui::Color c =
                run.color ? run.color->WithAlpha(run.color->a * item.color.a) : item.color;
            const TextTexture* texture = RunTexture(run.text, layout.fontSize, label.bold, c);
            if (!texture) continue;
            const SDL_FRect dst{x, top, static_cast<float>(texture->width),
                                static_cast<float>(texture->height)};
            fn(*texture, dst, c);
            // The next run starts where this texture ends. An empty run, or one without a texture,
            // takes no room.
            x += static_cast<float>(texture->width);
        }
    }
}

void Painter::DrawText(const ui::DrawItem& item) {
    ForEachRun(item, [&](const TextTexture& texture, const SDL_FRect& dst, ui::Color c) {
        // The colour is already in the texture, so only the alpha is left to set.
        SDL_SetTextureAlphaMod(texture.texture, Byte(c.a));
        SDL_RenderCopyF(renderer_, texture.texture, nullptr, &dst);
    });
}

void Painter::ForgetOldTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            // erase returns the entry after the removed one, which keeps the walk valid.
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
