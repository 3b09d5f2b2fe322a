// The dealer chat with a full log (500 entries) scrolled by a step every frame, drawn into the
// offscreen surface at 1280x720: the frame's update (rows placed for the view) and the drawing.
// For comparison, the same log as one label, the way a single text element would show it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiComponents.h"
#include "ui/table/DealerChat.h"

namespace {

// Times a scrolling chat log of DealerChat::maxLines entries two ways: as messages the chat panel
// receives over the event bus, and as one rich-text label stretched over the same scroll content.
// Both benchmarks build the panel through BuildChat, fill it and draw once before timing starts.
// Each timed pass then moves the scroll position, runs one world frame and draws. Keep the text,
// step and frame time equal in both, or their times stop being comparable.
std::string Line(int i) {
    return "Player" + std::to_string(i % 9) + " raises to " + std::to_string(100 + i * 25) +
           " after a long think at the table";
}

// Returns null when the layout cannot be loaded or instantiated, so callers check before use. The
// chat lives in the world passed in and must not be used after it.
DealerChat* BuildChat(engine::World& world) {
    engine::Log::SetConsoleEnabled(false);
    RegisterUiComponents();
    auto& library = engine::ui::LayoutLibrary::Instance();
    library.SetRoot(std::filesystem::path(POKER_SOURCE_DIR) / "assets" / "layouts");
    Provider::SetWiring({});
    // The provider has to exist before messages are sent, because the first benchmark takes its
    // event bus from Provider::Instance().
    world.CreateObject("Provider").AddComponent<Provider>();
    auto document = library.Load("CasinoTandrel/Layouts/Parts/DillerChat");
    engine::GameObject* root = document ? engine::ui::Instantiate(world, document) : nullptr;
    if (!root) return nullptr;
    world.RunFrames(1);
    auto* chat = root->GetComponent<DealerChat>();
    chat->SetActive(true);
    return chat;
}

void BM_DealerChatOf500LinesScrolling(benchmark::State& state) {
    engine::World world;
    DealerChat* chat = BuildChat(world);
    engine::render::OffscreenTarget target(world, 1280, 720);
    // The target is built before this check, so one error covers both a missing panel and a
    // missing surface.
    if (!chat || !target.ok()) {
        state.SkipWithError("no chat panel or no drawing surface");
        return;
    }
    EventManager& bus = *Provider::Instance()->EventManager();
    for (int i = 0; i < static_cast<int>(DealerChat::maxLines); ++i)
        bus.SendChatMsg(ChatData("Player" + std::to_string(i % 9), Line(i), TextColor::empty));
    // Handles the queued-up work of the fill outside the timed loop, so the first measured frame
    // is an ordinary scroll step.
    world.RunFrames(1);
    target.Draw();
    float position = 0;
    for (auto _ : state) {
        position += 0.0137f;  // a few lines a frame, through the whole log and back
        // The 73rd step would reach about 1.0001, so it jumps to 0 instead and the cycle repeats
        // every 73 frames.
        if (position > 1) position = 0;
        chat->scroll->SetVerticalNormalizedPosition(position);
        world.RunFrame(1.0 / 60);
        target.Draw();
    }
}
BENCHMARK(BM_DealerChatOf500LinesScrolling)->Unit(benchmark::kMillisecond);

void BM_OneLabelOf500LinesScrolling(benchmark::State& state) {
    engine::World world;
    DealerChat* chat = BuildChat(world);
    engine::render::OffscreenTarget target(world, 1280, 720);
    if (!chat || !target.ok()) {
        state.SkipWithError("no chat panel or no drawing surface");
        return;
    }
    engine::GameObject& content = chat->scroll->content->gameObject();
    auto& rect = *content.GetComponent<engine::ui::RectTransform>();
    engine::GameObject& labelObject = world.CreateObject("Log", &content);
    auto& labelRect = labelObject.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the label follow the content's size,
    // so setting the content's height below also sizes the label.
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    labelRect.sizeDelta = {0, 0};
    auto& label = labelObject.AddComponent<engine::ui::Text>();
    label.fontSize = chat->text->fontSize;
    label.verticalOverflow = true;
    std::string log;
    for (int i = 0; i < static_cast<int>(DealerChat::maxLines); ++i)
        log.append("<color=white>Player")
            .append(std::to_string(i % 9))
            .append("</color> ")
            .append(Line(i))
            .append("\n");
    label.text = log;
    // Must come after the text and font size are set, since the height is the laid-out line count
    // times the line height. Wrapped lines count too, so it can exceed 500 lines' worth.
    rect.sizeDelta.y = label.Layout().lineHeight * static_cast<float>(label.Layout().lines.size());
    target.Draw();
    float position = 0;
    for (auto _ : state) {
        position += 0.0137f;
        if (position > 1) position = 0;
        chat->scroll->SetVerticalNormalizedPosition(position);
        world.RunFrame(1.0 / 60);
        target.Draw();
    }
}
BENCHMARK(BM_OneLabelOf500LinesScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
