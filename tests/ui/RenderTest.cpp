/*
 * Builds small scenes in the fixture's world, draws them into an offscreen target and compares
 * pixels, texture counts or log lines with values worked out by hand. The usual path is to place
 * boxes and images, create a target for the world, call Draw and then read with PixelAt, which
 * takes logical coordinates whatever the surface size. Tests that change the scene call Draw again
 * before they read it. The picture limit tests need no scene and hand encoded bytes straight to
 * DecodePicture. Picture files live in a folder that is made and removed around each RenderTest
 * case.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Draw.h"
#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::render::OffscreenTarget;
using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Rect;
using engine::ui::Vec2;

namespace {

// Alpha is not compared. The default tolerance of 0.02 is about 5 steps of 255, which absorbs
// rounding in an 8-bit channel; checks of blended or weighted colours pass a wider one.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class RenderTest : public uitest::UiFixture {
  protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests in one process reuse the same path in turn, so TearDown has to empty it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("h6a-render-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // With a parent, the rectangle is relative to that parent. The component stays with its
    // object, and the returned reference lets a test go on to set a sprite, material or fill.
    Image& Filled(const std::string& name, Rect rect, Color color, GameObject* parent = nullptr) {
        auto& image = Box(name, rect, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }

    // The large bold type gives strokes wide enough for many pixels to reach the full text colour,
    // which the pixel counts rely on.
    engine::ui::Text& Label(Rect rect, const std::string& text, Color color) {
        auto& label = Box("label", rect).AddComponent<engine::ui::Text>();
        label.text = text;
        label.color = color;
        label.fontSize = 60;
        label.bold = true;
        label.alignment = engine::ui::TextAnchor::MiddleCenter;
        return label;
    }

    // How many pixels of the last drawing inside a logical rectangle are near a colour.
    static int Count(const OffscreenTarget& target, Rect rect, Color color) {
        int count = 0;
        // Samples at the middle of each logical unit, so a 500 by 120 rectangle gives 60,000
        // samples. The tolerance of 0.1 takes in nearly full colours but leaves out the
        // half-blended pixels at the edges of letters.
        for (float y = rect.y; y < rect.y + rect.height; y += 1)
            for (float x = rect.x; x < rect.x + rect.width; x += 1)
                if (Near(target.PixelAt({x + 0.5f, y + 0.5f}), color, 0.1f)) ++count;
        return count;
    }

    // A 4×4 picture file of one colour.
    std::filesystem::path WritePicture(const std::string& name, SDL_Color color) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        // SDL_FillRect takes a pixel value already packed for the surface's format, so the colour
        // goes through SDL_MapRGBA first.
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        const auto file = folder / name;
        // A failed save is recorded but does not stop the helper, so the surface is still freed
        // and the path returned.
        EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
        SDL_FreeSurface(surface);
        return file;
    }
};

// A grey picture of the given size, encoded in memory as a PNG or a JPEG.
std::vector<std::uint8_t> EncodedPicture(int width, int height, bool jpeg) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 128, 128, 128, 255));
    // SDL_RWFromMem writes into this fixed block and cannot grow it, so the encoded picture must
    // fit in 1 MiB. A line of 4097 pixels is about 16 KB even before compression.
    std::vector<std::uint8_t> buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after the stream tells SDL_image to leave it open, because its position is still
    // needed to learn how much was written.
    const int saved = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
    EXPECT_EQ(saved, 0) << IMG_GetError();
    // The write position is the encoded length. It has to be read before the stream is closed, and
    // the cut drops the unused zero bytes that would otherwise follow the picture.
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return buffer;
}

const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGreen{0, 1, 0, 1};

TEST_F(RenderTest, DrawsBoxesAndTextsOffscreenAndSavesThePicture) {
    Filled("background", {0, 0, 1280, 720}, kBlue);
    Filled("box", {100, 100, 200, 100}, kRed);
    const Rect plainText{400, 300, 500, 120};
    Label(plainText, "HELLO", kWhite);
    const Rect richText{400, 100, 500, 120};
    Label(richText, "<color=#00FF00>GREEN</color>", kWhite);
    // The group covers the whole surface at half alpha, and its child is placed by the same
    // numbers as a top-level box would be. Red at 0.5 over blue gives (0.5, 0, 0.5).
    GameObject& faded = Box("faded", {0, 0, 1280, 720});
    faded.AddComponent<engine::ui::CanvasGroup>().alpha = 0.5f;
    Filled("half", {1000, 500, 100, 100}, kRed, &faded);

    OffscreenTarget target(world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    const auto png = folder / "frame.png";
    ASSERT_TRUE(target.SavePng(png));
    EXPECT_GT(std::filesystem::file_size(png), 100u);

    EXPECT_TRUE(Near(target.PixelAt({200, 150}), kRed));
    EXPECT_TRUE(Near(target.PixelAt({50, 50}), kBlue));
    EXPECT_TRUE(Near(target.PixelAt({1050, 550}), Color{0.5f, 0, 0.5f, 1}, 0.03f))
        << "half red over blue";
    // The thresholds ask for 300 of 60,000 samples, so they show that glyphs were drawn without
    // depending on the exact shapes of a font.
    EXPECT_GT(Count(target, plainText, kWhite), 300) << "the label is drawn";
    EXPECT_GT(Count(target, richText, kGreen), 300) << "the colour tag is drawn in its colour";
    EXPECT_EQ(Count(target, richText, kWhite), 0)
        << "no part of the tagged word in the label's colour";
    EXPECT_EQ(Count(target, {400, 300, 500, 10}, kWhite), 0) << "centred: nothing at the top edge";
}

TEST_F(RenderTest, PicturesAreTintedGreyedAndFallBackToAPlainRectangle) {
    auto& sprites = engine::ui::SpriteRegistry::Instance();
    sprites.Register("test/red", WritePicture("red.png", {255, 0, 0, 255}));
    // This path is registered but no file is written there, so loading it has to fail at drawing
    // time.
    sprites.Register("test/missing", folder / "missing.png");
    Filled("picture", {0, 0, 100, 100}, kWhite).SetSprite("test/red");
    Image& grey = Filled("grey", {100, 0, 100, 100}, kWhite);
    grey.SetSprite("test/red");
    grey.material = engine::ui::Material::Greyscale;
    Filled("fallback", {200, 0, 100, 100}, Color{1, 1, 0, 1}).SetSprite("test/missing");

    // The capture starts before the first drawing, since that is when the missing picture is found
    // out.
    testsupport::LogCapture log;
    OffscreenTarget target(world);
    target.Draw();
    // The second drawing meets the same missing picture again; the single log line expected below
    // shows that the failure is remembered and not reported per frame.
    target.Draw();
    const std::vector<std::string> logged = log.lines();

    EXPECT_TRUE(Near(target.PixelAt({50, 50}), kRed));
    // The red weight of the usual luma formula: pure red becomes 0.299 × 1 in all three channels.
    const float y = 0.299f;
    EXPECT_TRUE(Near(target.PixelAt({150, 50}), Color{y, y, y, 1}, 0.03f));
    EXPECT_TRUE(Near(target.PixelAt({250, 50}), Color{1, 1, 0, 1}))
        << "plain rectangle in the image's colour";
    ASSERT_EQ(logged.size(), 1u) << "the failed picture is reported once";
    EXPECT_NE(logged[0].find("test/missing"), std::string::npos);
    // The registry is shared through Instance(), and its entries point into a folder that TearDown
    // deletes, so they must not stay for later tests.
    sprites.Clear();
}

// Every reconnection downloads the seats' photos again, each into a new sprite that replaces the
// last; a seat that goes takes its photo with it.
TEST_F(RenderTest, TheTexturesOfSpritesThatAreGoneAreLetGo) {
    auto photo = [] {
        auto pixels = std::make_shared<engine::ui::Pixels>();
        pixels->width = pixels->height = 2;
        // 2 × 2 pixels of 4 bytes make 16 bytes; the buffer has to match the width and height set
        // above.
        pixels->rgba.assign(16, 200);
        return engine::ui::Sprite::FromPixels("photo", pixels);
    };
    Image& seat = Filled("seat", {0, 0, 100, 100}, kWhite);
    Image& greySeat = Filled("grey seat", {100, 0, 100, 100}, kWhite);
    greySeat.material = engine::ui::Material::Greyscale;
    OffscreenTarget target(world);
    ASSERT_TRUE(target.ok());
    for (int reconnect = 0; reconnect < 100; ++reconnect) {
        // Each call makes a new sprite, and setting it releases the image's hold on the last one.
        // No other owner is kept here, so the old sprite is gone by the next Draw.
        seat.SetSprite(photo());
        greySeat.SetSprite(photo());
        target.Draw();
        // Two seats show two sprites. If textures outlived their sprites, the count would climb by
        // two a round, to 200 after 100 rounds.
        ASSERT_EQ(target.SpriteTextureCount(), 2u) << "after reconnection " << reconnect;
    }
    // The greySeat reference belongs to the destroyed object and must not be used from here on.
    // The texture count is read after another Draw, as in the loop.
    world.DestroyImmediate(greySeat.gameObject());
    target.Draw();
    EXPECT_EQ(target.SpriteTextureCount(), 1u);
    seat.SetSprite(engine::ui::SpritePtr{});
    target.Draw();
    EXPECT_EQ(target.SpriteTextureCount(), 0u);
}

TEST_F(RenderTest, FillsShowTheirPartOnly) {
    Image& bar = Filled("bar", {0, 0, 200, 100}, kRed);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    // A quarter of 200 is 50, so the bar shows from x = 0 to 50: the point at 25 is red and the
    // one at 75 stays black.
    bar.fillAmount = 0.25f;
    Image& clock = Filled("clock", {300, 0, 200, 200}, kRed);
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    clock.fillOrigin = 2;  // from the top, clockwise: the right half at 0.5
    // The clock spans x = 300 to 500 with its middle at 400, so 450 lies in the filled right half
    // and 350 in the empty left half.
    clock.fillAmount = 0.5f;

    OffscreenTarget target(world);
    target.Draw();
    EXPECT_TRUE(Near(target.PixelAt({25, 50}), kRed));
    EXPECT_TRUE(Near(target.PixelAt({75, 50}), Color{0, 0, 0, 1}));
    EXPECT_TRUE(Near(target.PixelAt({450, 100}), kRed));
    EXPECT_TRUE(Near(target.PixelAt({350, 100}), Color{0, 0, 0, 1}));
}

TEST_F(RenderTest, TranslucentBoxesBlendInsideMasksAndScaleWithTheSurface) {
    Filled("background", {0, 0, 1280, 720}, kBlue);
    GameObject& viewport = Box("viewport", {100, 100, 200, 200});
    viewport.AddComponent<engine::ui::RectMask>();
    // Placed relative to the viewport, this box covers 0 to 200 on both axes, while the mask keeps
    // 100 to 300. What remains is 100 to 200: the point (150, 150) is mixed, and (50, 150) lies in
    // the box but outside the mask.
    Filled("masked", {-100, -100, 300, 300}, Color{1, 0, 0, 0.5f}, &viewport);
    // Runs from x = 1200 to 1400 and y = 650 to 850, past the 1280 by 720 surface. The part still
    // on the surface must be blended as usual.
    Filled("off the edge", {1200, 650, 200, 200}, Color{1, 0, 0, 0.5f});
    const Color mixed{0.5f, 0, 0.5f, 1};

    // The second surface is half the size in each direction, yet the same logical points are read
    // and must give the same colours.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
        OffscreenTarget target(world, w, h);
        target.Draw();
        EXPECT_TRUE(Near(target.PixelAt({150, 150}), mixed, 0.03f)) << w;
        EXPECT_TRUE(Near(target.PixelAt({50, 150}), kBlue)) << "cut off by the mask, " << w;
        EXPECT_TRUE(Near(target.PixelAt({1270, 710}), mixed, 0.03f)) << w;
        EXPECT_TRUE(Near(target.PixelAt({1190, 710}), kBlue)) << w;
    }
}

TEST_F(RenderTest, DecodesDownloadedPictures) {
    const auto file = WritePicture("photo.png", {10, 200, 30, 255});
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration. The stream is opened as binary so that no byte is translated.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto pixels = engine::render::DecodePicture(bytes);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 4);
    // Byte 1 is the green of the first pixel. PNG is lossless, so 200 comes back exactly.
    EXPECT_EQ(pixels->rgba[1], 200);
    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(engine::render::DecodePicture(junk));
    EXPECT_FALSE(engine::render::DecodePicture({}));

    Filled("photo", {0, 0, 50, 50}, kWhite)
        .SetSprite(engine::ui::Sprite::FromPixels("photo", pixels));
    OffscreenTarget target(world);
    target.Draw();
    EXPECT_TRUE(Near(target.PixelAt({25, 25}), Color{10 / 255.0f, 200 / 255.0f, 30 / 255.0f, 1}));
}

TEST(PictureLimitTest, PicturesUpToTheSideLimitDecodeAndLargerOnesAreRefusedFromTheirHeader) {
    using engine::render::kMaxPictureSide;
    struct Case {
        int width;
        int height;
    };
    // The limit itself is allowed and one pixel more is refused, on either side. Keeping the other
    // side at 1 makes the pictures small to encode even at full length.
    const Case cases[] = {{kMaxPictureSide, 1},
                          {1, kMaxPictureSide},
                          {kMaxPictureSide + 1, 1},
                          {1, kMaxPictureSide + 1}};
    for (bool jpeg : {false, true})
        for (const auto& c : cases) {
            const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
            SCOPED_TRACE(std::string(jpeg ? "JPEG " : "PNG ") + size);
            // A new capture for each case, so a message from an earlier size cannot satisfy the
            // check.
            testsupport::LogCapture log;
            auto pixels = engine::render::DecodePicture(EncodedPicture(c.width, c.height, jpeg));
            if (c.width <= kMaxPictureSide && c.height <= kMaxPictureSide) {
                ASSERT_TRUE(pixels);
                EXPECT_EQ(pixels->width, c.width);
                EXPECT_EQ(pixels->height, c.height);
            } else {
                EXPECT_FALSE(pixels);
                // The message spells the limit out as 4096x4096, so this text has to change
                // together with kMaxPictureSide.
                EXPECT_TRUE(log.Contains("a picture of " + size +
                                         " is outside the limit of 4096x4096; not decoded"))
                    << log.All();
            }
        }
}

// Only the header is read: these bytes carry no pixel data that could be decoded.
TEST(PictureLimitTest, AHugeDeclaredSizeOrABrokenHeaderIsRefusedWithoutDecoding) {
    std::vector<std::uint8_t> huge{0x89, 'P', 'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,
                                   0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x3E, 0x80,
                                   0,    0,   0x3E, 0x80, 8,    2,    0,    0,    0};
    testsupport::LogCapture log;
    EXPECT_FALSE(engine::render::DecodePicture(huge));
    // The declared size appears in the message, which shows that it was read from the header
    // before the refusal.
    EXPECT_TRUE(log.Contains("a picture of 16000x16000 is outside the limit")) << log.All();

    const auto jpeg = EncodedPicture(8, 8, true);
    // Each prefix is a view into the encoded picture, which must outlive the loop. The cuts end so
    // early that no complete picture is left.
    for (std::size_t cut : {3, 4, 6, 20}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(engine::render::DecodePicture(std::span(jpeg).first(cut)));
    }
    const std::vector<std::uint8_t> noFrame{0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
    EXPECT_FALSE(engine::render::DecodePicture(noFrame));
    const std::vector<std::uint8_t> zeroHeight{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 8};
    EXPECT_FALSE(engine::render::DecodePicture(zeroHeight));
}

}  // namespace

namespace {

// A bar picture turned a quarter about its centre stands upright, and a turn alone redraws the
// place it moves to (the region round the turned picture), also when the turn is a parent's.
TEST_F(RenderTest, ATurnedPictureIsDrawnTurnedAboutItsCentreAndItsTurnRedrawsWhereItGoes) {
    auto white = std::make_shared<engine::ui::Pixels>();
    white->width = white->height = 4;
    // 4 × 4 pixels of 4 bytes each, all opaque white.
    white->rgba.assign(64, 255);
    Image& background = Filled("background", {0, 0, 1280, 720}, Color{0, 0, 0, 1});
    background.gameObject().AddComponent<engine::ui::Canvas>();
    GameObject& holder = Box("holder", {540, 300, 200, 120}, &background.gameObject());
    // In world coordinates the holder spans 540 to 740 by 300 to 420, and the bar lies across it
    // at y = 350 to 370. Both have their centre at (640, 360), so turning either one leaves the
    // centre in place.
    Image& bar = Filled("bar", {0, 50, 200, 20}, kWhite, &holder);  // across the holder's middle
    bar.SetSprite(engine::ui::Sprite::FromPixels("white", white));
    OffscreenTarget target(world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    const Vec2 centre{640, 360}, above{640, 440}, right{730, 360};
    EXPECT_TRUE(Near(target.PixelAt(right), kWhite));
    EXPECT_TRUE(Near(target.PixelAt(above), Color{0, 0, 0, 1}));

    // A quarter turn makes the bar cover x = 630 to 650 and y = 260 to 460. The point at y = 440
    // is then white although it lies outside both the flat bar and the unturned holder. The same
    // target is drawn again, so the old place at x = 730 has to be painted over.
    engine::ui::RectOf(bar.gameObject())->localRotation = 90;
    target.Draw();
    EXPECT_TRUE(Near(target.PixelAt(centre), kWhite));
    EXPECT_TRUE(Near(target.PixelAt(above), kWhite)) << "the turned bar stands upright";
    EXPECT_TRUE(Near(target.PixelAt(right), Color{0, 0, 0, 1})) << "where it was is cleared";

    // A parent's turn adds to the bar's own: half a turn more lays it flat again.
    engine::ui::RectOf(holder)->localRotation = 90;
    target.Draw();
    // 90 from the holder and 90 from the bar add up to 180. The bar is symmetrical, so it covers
    // the same pixels as when it was not turned.
    EXPECT_FLOAT_EQ(engine::ui::RectOf(bar.gameObject())->WorldRotation(), 180);
    EXPECT_TRUE(Near(target.PixelAt(right), kWhite));
    EXPECT_TRUE(Near(target.PixelAt(above), Color{0, 0, 0, 1}));
}

}  // namespace
