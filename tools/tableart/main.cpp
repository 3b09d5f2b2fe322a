// Draws the table's pictures into a folder (assets/sprites/table): the felt, the seat frame,
// the 52 card faces and the card back, the chips, the dealer and blind marks, the turn clock's
// ring and the table logos. Shapes are filled with 4×4 samples per pixel for smooth edges; the
// ranks, suits and captions are DejaVu Sans glyphs. The pictures are committed; run this only to
// change them:  table-art <output folder> [font folder]

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A picture in memory, straight (not premultiplied) RGBA.
class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints colour where inside(x, y) holds, with the share of 16 samples inside as coverage.
    void Fill(const std::function<bool(float, float)>& inside, Rgba colour) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4))
                            ++hits;
                if (hits) Blend(x, y, colour, static_cast<float>(hits) / 16);
            }
    }

    void Blend(int x, int y, Rgba c, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        Rgba& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
        const float sa = static_cast<float>(c.a) / 255 * coverage;
        const float da = static_cast<float>(d.a) / 255;
        const float oa = sa + da * (1 - sa);
        if (oa <= 0) return;
        auto mix = [&](std::uint8_t s, std::uint8_t t) {
            return static_cast<std::uint8_t>(std::lround(
                (static_cast<float>(s) * sa + static_cast<float>(t) * da * (1 - sa)) / oa));
        };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
             static_cast<std::uint8_t>(std::lround(oa * 255))};
    }

    // Writes a line of text centred on (cx, cy).
    void Text(TTF_Font* font, const std::string& text, Rgba colour, float cx, float cy) {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(
            font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
        if (!rendered) return;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) return;
        const int left = static_cast<int>(std::lround(cx - static_cast<float>(argb->w) / 2));
        const int top = static_cast<int>(std::lround(cy - static_cast<float>(argb->h) / 2));
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const std::uint8_t alpha = static_cast<std::uint8_t>(row[x] >> 24);
                if (alpha)
                    Blend(left + x, top + y, colour,
                          static_cast<float>(alpha) / 255 * static_cast<float>(colour.a) / 255);
            }
        }
        SDL_FreeSurface(argb);
    }

    bool Save(const std::filesystem::path& file) const {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        for (int y = 0; y < height_; ++y) {
            auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < width_; ++x) {
                const Rgba& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
                row[x * 4 + 0] = p.r;
                row[x * 4 + 1] = p.g;
                row[x * 4 + 2] = p.b;
                row[x * 4 + 3] = p.a;
            }
        }
        const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
        SDL_FreeSurface(surface);
        if (!ok) std::fprintf(stderr, "table-art: cannot write %s\n", file.string().c_str());
        return ok;
    }

  private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Shapes as inside tests.
auto Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float dx = (x - cx) / rx;
        const float dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
}

auto Ring(float cx, float cy, float outer, float inner) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    };
}

auto RoundRect(float left, float top, float right, float bottom, float radius) {
    return [=](float x, float y) {
        if (x < left || x > right || y < top || y > bottom) return false;
        const float nx = std::clamp(x, left + radius, right - radius);
        const float ny = std::clamp(y, top + radius, bottom - radius);
        return std::hypot(x - nx, y - ny) <= radius;
    };
}

// The inside of the shape a but not b.
template <class A, class B>
auto Without(A a, B b) {
    return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{20, 20, 24, 255};
constexpr Rgba kRed{200, 24, 32, 255};
constexpr Rgba kGold{222, 178, 74, 255};

struct Fonts {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
};

TTF_Font* Open(const std::filesystem::path& file, int size) {
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
    if (!font) std::fprintf(stderr, "table-art: cannot open %s\n", file.string().c_str());
    return font;
}

// The oval table: a dark wooden rim round green felt, with a thin line inside. The corners take
// the room's backdrop colour, so the picture is opaque and is copied rather than blended. The
// VIP, all-in and tournament rooms have felts of their own, the table tinted and the corners
// still the backdrop's: a tinted copy of the plain felt would show its corners as a rectangle.
Rgba Tinted(Rgba colour, Rgba tint) {
    const auto times = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * b + 127) / 255);
    };
    return Rgba{times(colour.r, tint.r), times(colour.g, tint.g), times(colour.b, tint.b),
                colour.a};
}

bool Felt(const std::filesystem::path& file, Rgba tint) {
    Canvas c(920, 440);
    c.Fill([](float, float) { return true; }, Rgba{16, 22, 31, 255});
    const float cx = 460, cy = 220;
    c.Fill(Ellipse(cx, cy, 458, 218), Tinted(Rgba{70, 40, 22, 255}, tint));
    c.Fill(Ellipse(cx, cy, 440, 200), Tinted(Rgba{24, 104, 58, 255}, tint));
    c.Fill(Ellipse(cx, cy, 300, 130), Tinted(Rgba{30, 118, 66, 255}, tint));
    c.Fill(Without(Ellipse(cx, cy, 400, 168), Ellipse(cx, cy, 397, 165)),
           Tinted(Rgba{150, 200, 150, 90}, tint));
    return c.Save(file);
}

bool Felts(const std::filesystem::path& out) {
    return Felt(out / "felt.png", kWhite) && Felt(out / "felt_vip.png", Rgba{216, 180, 255, 255}) &&
           Felt(out / "felt_allin.png", Rgba{255, 160, 144, 255}) &&
           Felt(out / "felt_sitngo.png", Rgba{168, 200, 255, 255});
}

// A seat's frame: a dark translucent plate with a gold edge.
bool SeatFrame(const std::filesystem::path& out) {
    Canvas c(150, 150);
    c.Fill(RoundRect(1, 1, 149, 149, 18), kGold);
    c.Fill(RoundRect(4, 4, 146, 146, 15), Rgba{16, 20, 28, 215});
    return c.Save(out / "seat_frame.png");
}

// The turn clock: a ring that the seat fills round as the time passes.
bool TurnClock(const std::filesystem::path& out) {
    Canvas c(160, 160);
    c.Fill(Ring(80, 80, 79, 71), Rgba{250, 210, 70, 255});
    return c.Save(out / "turn_clock.png");
}

struct Rank {
    const char* name;
    const char* sign;
};
constexpr Rank kRanks[] = {{"TWO", "2"},  {"THREE", "3"}, {"FOUR", "4"},  {"FIVE", "5"},
                           {"SIX", "6"},  {"SEVEN", "7"}, {"EIGHT", "8"}, {"NINE", "9"},
                           {"TEN", "10"}, {"JACK", "J"},  {"QUEEN", "Q"}, {"KING", "K"},
                           {"ACE", "A"}};
struct Suit {
    const char* name;
    const char* symbol;
    Rgba colour;
};
constexpr Suit kSuits[] = {{"SPADES", "\u2660", kBlack},
                           {"CLUBS", "\u2663", kBlack},
                           {"DIAMONDS", "\u2666", kRed},
                           {"HEARTS", "\u2665", kRed}};

constexpr int kCardWidth = 64;
constexpr int kCardHeight = 90;

// A face: the rank and suit large in the upper left, so they read when cards overlap, and the
// suit large in the middle.
bool Cards(const std::filesystem::path& out, const Fonts& small, const Fonts& large) {
    for (const Suit& suit : kSuits)
        for (const Rank& rank : kRanks) {
            Canvas c(kCardWidth, kCardHeight);
            c.Fill(RoundRect(0.5f, 0.5f, kCardWidth - 0.5f, kCardHeight - 0.5f, 7),
                   Rgba{120, 120, 130, 255});
            c.Fill(RoundRect(1.5f, 1.5f, kCardWidth - 1.5f, kCardHeight - 1.5f, 6), kWhite);
            c.Text(small.bold, rank.sign, suit.colour, 17, 16);
            c.Text(small.regular, suit.symbol, suit.colour, 17, 36);
            c.Text(large.regular, suit.symbol, suit.colour, 40, 62);
            if (!c.Save(out / "cards" / (std::string(rank.name) + "_" + suit.name + ".png")))
                return false;
        }
    Canvas back(kCardWidth, kCardHeight);
    back.Fill(RoundRect(0.5f, 0.5f, kCardWidth - 0.5f, kCardHeight - 0.5f, 7), kWhite);
    back.Fill(RoundRect(4, 4, kCardWidth - 4.0f, kCardHeight - 4.0f, 5), Rgba{30, 60, 150, 255});
    back.Fill(
        [](float x, float y) {
            // Diagonal lattice inside the border.
            const int u = static_cast<int>(std::floor((x + y) / 6));
            const int v = static_cast<int>(std::floor((x - y + 200) / 6));
            return x > 7 && y > 7 && x < kCardWidth - 7 && y < kCardHeight - 7 &&
                   ((u % 2 == 0) != (v % 2 == 0));
        },
        Rgba{60, 100, 200, 255});
    return back.Save(out / "cards" / "back.png");
}

// Six chip colours, cycled over the denominations (10, 20, 50, 100, 200, 500, then again).
bool Chips(const std::filesystem::path& out) {
    const Rgba colours[] = {{235, 235, 235, 255}, {205, 40, 40, 255}, {40, 90, 210, 255},
                            {30, 150, 70, 255},   {40, 40, 44, 255},  {140, 60, 180, 255}};
    int index = 0;
    for (const Rgba& colour : colours) {
        Canvas c(32, 32);
        c.Fill(Ellipse(16, 16, 15.5f, 15.5f), colour);
        // Edge spots, then an inner ring, as a chip's markings.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 3;
            c.Fill(Ellipse(16 + 12.5f * std::cos(a), 16 + 12.5f * std::sin(a), 2.6f, 2.6f), kWhite);
        }
        c.Fill(Ring(16, 16, 9, 7.8f), Rgba{255, 255, 255, 200});
        if (!c.Save(out / ("chip_" + std::to_string(index++) + ".png"))) return false;
    }
    return true;
}

// A round mark with a letter: the dealer button, the small and the big blind.
bool Mark(const std::filesystem::path& file, const char* letters, Rgba disc, Rgba ink,
          TTF_Font* font) {
    Canvas c(30, 30);
    c.Fill(Ellipse(15, 15, 14.5f, 14.5f), Rgba{60, 60, 60, 255});
    c.Fill(Ellipse(15, 15, 13.3f, 13.3f), disc);
    c.Text(font, letters, ink, 15, 15);
    return c.Save(file);
}

bool Logos(const std::filesystem::path& out, TTF_Font* font) {
    struct Logo {
        const char* file;
        const char* text;
    };
    const Logo logos[] = {
        {"logo_texas_holdem", "TEXAS HOLD'EM"},    {"logo_omaha_holdem", "OMAHA"},
        {"logo_texas_sitngo", "TEXAS SIT'N'GO"},   {"logo_omaha_sitngo", "OMAHA SIT'N'GO"},
        {"logo_texas_spinngo", "TEXAS SPIN'N'GO"}, {"logo_omaha_spinngo", "OMAHA SPIN'N'GO"}};
    for (const Logo& logo : logos) {
        Canvas c(320, 40);
        c.Text(font, logo.text, Rgba{255, 255, 255, 70}, 160, 20);
        if (!c.Save(out / (std::string(logo.file) + ".png"))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: table-art <output folder> [font folder]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path fonts = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu";
    std::filesystem::create_directories(out / "cards");
    if (TTF_Init() != 0) return 1;
    Fonts small{Open(fonts / "DejaVuSans.ttf", 17), Open(fonts / "DejaVuSans-Bold.ttf", 20)};
    Fonts large{Open(fonts / "DejaVuSans.ttf", 40), Open(fonts / "DejaVuSans-Bold.ttf", 40)};
    TTF_Font* markFont = Open(fonts / "DejaVuSans-Bold.ttf", 14);
    TTF_Font* logoFont = Open(fonts / "DejaVuSans-Bold.ttf", 26);
    if (!small.regular || !small.bold || !large.regular || !markFont || !logoFont) return 1;

    const bool ok =
        Felts(out) && SeatFrame(out) && TurnClock(out) && Cards(out, small, large) && Chips(out) &&
        Mark(out / "dealer.png", "D", kWhite, kBlack, markFont) &&
        Mark(out / "small_blind.png", "SB", Rgba{80, 160, 230, 255}, kWhite, markFont) &&
        Mark(out / "big_blind.png", "BB", Rgba{230, 150, 40, 255}, kWhite, markFont) &&
        Logos(out, logoFont);
    TTF_Quit();
    return ok ? 0 : 1;
}
