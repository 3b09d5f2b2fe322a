// Drawing a full-screen popup over a screen root into the offscreen surface at 1280×720, and the
// tap ray through the same scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::GameObject;
using engine::ui::Color;
using engine::ui::Rect;

// Puts both anchors and the pivot at (0, 0), so a rect's x and y are an offset from the parent's
// own corner and its width and height are the whole size. A null parent makes a root, as for the
// two canvases of BuildScene.
GameObject& Box(engine::World& world, const std::string& name, Rect rect, GameObject* parent) {
    GameObject& object = world.CreateObject(name, parent);
    auto& t = object.AddComponent<engine::ui::RectTransform>();
    t.anchorMin = t.anchorMax = t.pivot = {0, 0};
    t.anchoredPosition = {rect.x, rect.y};
    t.sizeDelta = {rect.width, rect.height};
    return object;
}

// Hands back the image rather than its object, so a caller can still set a sprite on it or go
// through gameObject() to hang children under it.
engine::ui::Image& Fill(engine::World& world, const std::string& name, Rect rect, Color color,
                        GameObject* parent) {
    auto& image = Box(world, name, rect, parent).AddComponent<engine::ui::Image>();
    image.color = color;
    return image;
}

// Labels are taken out of the ray's targets, so a tap on a row or a button is meant for the image
// behind the text.
void Label(engine::World& world, const std::string& text, Rect rect, int size, GameObject* parent) {
    auto& label = Box(world, "label", rect, parent).AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = engine::ui::TextAnchor::MiddleLeft;
    label.raycastTarget = false;
}

// A lobby-like screen root (a full-screen picture, a header, a list of twelve rows) and a
// message popup with a dimmed full-screen backdrop above it.
void BuildScene(engine::World& world) {
    auto pixels = std::make_shared<engine::ui::Pixels>();
    pixels->width = 1280;
    pixels->height = 720;
    // Four bytes a pixel: 1280 * 720 * 4 = 3,686,400 bytes.
    pixels->rgba.resize(1280 * 720 * 4);
    // Every fourth byte is alpha and stays 255. The others follow a pattern that wraps at 251 and
    // so fits a byte: i = 0, 1, 2 give 0, 7, 14, i = 4 gives 28 and i = 36 gives 252 % 251 = 1.
    for (std::size_t i = 0; i < pixels->rgba.size(); ++i)
        pixels->rgba[i] =
            i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 7 % 251);  // opaque, like a photo
    auto background = engine::ui::Sprite::FromPixels("background", pixels);

    GameObject& screen = Box(world, "Lobby", {0, 0, 1280, 720}, nullptr);
    screen.AddComponent<engine::ui::Canvas>();
    Fill(world, "background", {0, 0, 1280, 720}, Color::White(), &screen).SetSprite(background);
    GameObject& header =
        Fill(world, "header", {0, 640, 1280, 80}, Color{0.1f, 0.2f, 0.3f, 1}, &screen).gameObject();
    // The tabs start at x = 20, 240, 460 and 680 inside the header, 20 apart; the last one ends at
    // 880.
    for (int i = 0; i < 4; ++i) {
        GameObject& button =
            Fill(world, "tab", {20.0f + i * 220, 10, 200, 60}, Color{0.2f, 0.5f, 0.2f, 1}, &header)
                .gameObject();
        Label(world, "Tab " + std::to_string(i), {10, 0, 180, 60}, 26, &button);
    }
    // Rows step down by 48 and are 44 high, which leaves gaps of 4. Row 0 spans y = 590 to 634,
    // just under the header at 640, and row 11 starts at 590 - 528 = 62.
    for (int row = 0; row < 12; ++row) {
        GameObject& line =
            Fill(world, "row", {40, 590.0f - row * 48, 1200, 44}, Color{0, 0, 0, 0.4f}, &screen)
                .gameObject();
        Label(world, "Table " + std::to_string(row + 1), {10, 0, 400, 44}, 22, &line);
        Label(world, "$ 1,000 / $ 2,000", {420, 0, 400, 44}, 22, &line);
        // Runs from 1 to 9 and then starts again, so rows 9 to 11 show 1, 2 and 3.
        Label(world, std::to_string(row % 9 + 1) + " / 9", {1000, 0, 180, 44}, 22, &line);
    }

    GameObject& popup = Box(world, "ViewMessage", {0, 0, 1280, 720}, nullptr);
    // The popup is a second root with its own canvas, not a child of the lobby; the sorting order
    // is what places it above.
    popup.AddComponent<engine::ui::Canvas>().sortingOrder = 100;
    // The backdrop sits on the popup's root itself and is translucent, so the lobby stays visible
    // through it and still counts in the drawing.
    popup.AddComponent<engine::ui::Image>().color = Color{0, 0, 0, 0.63f};
    // Centred on the screen: 300 + 680 + 300 = 1280 across and 170 + 380 + 170 = 720 up.
    GameObject& panel =
        Fill(world, "Panel", {300, 170, 680, 380}, Color{0.1f, 0.16f, 0.22f, 1}, &popup)
            .gameObject();
    Fill(world, "Header", {0, 320, 680, 60}, Color{0.17f, 0.29f, 0.43f, 1}, &panel);
    Label(world, "MESSAGE", {240, 320, 400, 60}, 30, &panel);
    auto& message =
        Box(world, "Message", {30, 110, 620, 190}, &panel).AddComponent<engine::ui::Text>();
    message.text = "The table is full. Please choose another table or wait for a free seat.";
    // The only text here without a fixed size: it gives a range of 16 to 28 to fit the message
    // into 620 × 190.
    message.bestFit = true;
    message.minSize = 16;
    message.maxSize = 28;
    message.alignment = engine::ui::TextAnchor::MiddleCenter;
    GameObject& close =
        Fill(world, "Close", {230, 28, 220, 64}, Color{0.23f, 0.62f, 0.23f, 1}, &panel)
            .gameObject();
    Label(world, "OK", {90, 0, 100, 64}, 30, &close);
}

// Only the loop over the state is timed, so building the scene and opening the surface stay out of
// the result.
void BM_DrawPopupOverScreenRoot(benchmark::State& state) {
    engine::World world;
    BuildScene(world);
    engine::render::OffscreenTarget target(world, 1280, 720);
    if (!target.ok()) {
        state.SkipWithError("no drawing surface");
        return;
    }
    target.Draw();  // textures and text runs are made once, as in a running client
    for (auto _ : state) target.Draw();
}
BENCHMARK(BM_DrawPopupOverScreenRoot)->Unit(benchmark::kMillisecond);

void BM_TapRayThroughTheScene(benchmark::State& state) {
    engine::World world;
    engine::ui::UiSystem ui(world);
    BuildScene(world);
    // The same point is asked of an unchanged scene each time; DoNotOptimize keeps the compiler
    // from dropping a call whose result nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastAll({640, 60}));
}
BENCHMARK(BM_TapRayThroughTheScene)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A seat's name label (124 × 22, one line at size 16, bold) laid out afresh for a name of one
// word of 1,000 to 100,000 letters, with the fonts of the drawing.
void BM_LayOutALongNameOnASeat(benchmark::State& state) {
    engine::World world;
    GameObject& screen = Box(world, "Room", {0, 0, 1280, 720}, nullptr);
    screen.AddComponent<engine::ui::Canvas>();
    auto& label = Box(world, "Name", {600, 300, 124, 22}, &screen).AddComponent<engine::ui::Text>();
    label.fontSize = 16;
    label.bold = true;
    label.richText = false;
    // Two names of equal length but different letters, built before the timing starts. Taking them
    // in turn changes the text on every pass, so a layout made for the previous text does not fit
    // the next.
    const std::string names[] = {std::string(static_cast<std::size_t>(state.range(0)), 'W'),
                                 std::string(static_cast<std::size_t>(state.range(0)), 'M')};
    engine::render::OffscreenTarget target(world, 1280, 720);  // installs the fonts' metrics
    std::size_t next = 0;
    for (auto _ : state) {
        // The index goes 0, 1, 0, 1. Copying the name into the label is part of the measured time,
        // along with the layout.
        label.text = names[next++ % 2];
        benchmark::DoNotOptimize(label.Layout().lines.size());
    }
}
// Each Arg becomes state.range(0), the letter count; steps of ten show how the cost grows with the
// length.
BENCHMARK(BM_LayOutALongNameOnASeat)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
