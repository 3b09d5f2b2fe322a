// Opening the profile window of the shipped layout over another player's profile: the window
// built, handed its state, its page filled and the first frame drawn at 1280×720 in software,
// while its photo has not come (no picture arrives during the frame). Goal: under 8 ms.
// And the heaviest frame while the pictures decode: the window on its achievements tab, the ten
// icons' downloads answered all in one frame, which decodes them and draws them. Goal: 16 ms.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/ApplicationComponents.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "social/AchievementsPage.h"
#include "social/ProfileController.h"
#include "ui/DataLoadManager.h"
#include "ui/WindowState.h"

namespace {

// The shipped sprites and layouts, with the components they name.
void LoadShippedLayouts() {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path assets = POKER_ASSETS_DIR;
    engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
    engine::ui::LayoutLibrary::Instance().SetRoot(assets / "layouts");
    RegisterApplicationComponents();
}

// A profile window of the layout; none, with the benchmark's error, when it has none.
ProfileController* BuildWindow(engine::World& world,
                               const std::shared_ptr<const engine::ui::LayoutDocument>& layout,
                               benchmark::State& state) {
    engine::GameObject* root = engine::ui::Instantiate(world, layout);
    auto* window = root ? root->GetComponent<ProfileController>() : nullptr;
    if (!window) state.SkipWithError("the layout has no profile window");
    return window;
}

UserProfile AnotherPlayer() {
    UserProfile profile;
    profile.success = true;
    profile.info.emplace();
    profile.info->id = 900001;
    profile.info->name = "Ada";
    profile.info->photo = "http://127.0.0.1:9/avatars/ada.png";
    profile.info->country = "DE|Germany";
    profile.info->balance = Decimal(1250000);
    profile.info->max_amount = Decimal(2400000);
    profile.info->level = 7;
    profile.info->experience = 5200;
    profile.info->vip = 2;
    UserProfile::Common common;
    common.games = Decimal(1380);
    common.wins = Decimal(402);
    common.max_gain = Decimal(340000);
    profile.stats.emplace().common = common;
    return profile;
}

void BM_OpeningTheProfileWindowDrawsItsFirstFrame(benchmark::State& state) {
    LoadShippedLayouts();
    engine::World world;
    engine::ui::UiSystem ui{world};
    world.CreateObject("Player").AddComponent<PlayerHolder>();
    world.RunFrames(1);
    PlayerHolder::Instance()->userProfile = AnotherPlayer();
    const auto layout =
        engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/PopUp/ProfileRoot");
    engine::render::OffscreenTarget target(world, 1280, 720);
    target.Draw();  // the fonts and the pictures of the layout's own are decoded once
    for (auto _ : state) {
        ProfileController* window = BuildWindow(world, layout, state);
        if (!window) return;
        engine::GameObject* root = &window->gameObject();
        window->InitMessage(WindowState::ProFile, {});
        world.RunFrames(1);
        target.Draw();
        state.PauseTiming();
        world.DestroyImmediate(*root);
        state.ResumeTiming();
    }
    state.SetLabel("1280x720, another player's profile page");
}
BENCHMARK(BM_OpeningTheProfileWindowDrawsItsFirstFrame)->Unit(benchmark::kMillisecond);

constexpr const char* kIcons = "https://pics.test/achievements/";
constexpr int kIconSide = 256;

// A PNG icon of kIconSide a side with the detail of a drawing: a gradient under a pattern that
// does not repeat, so that it compresses as such a picture does.
std::string IconPng() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kIconSide, kIconSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    std::uint32_t noise = 12345;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            std::uint8_t* p = pixels + y * surface->pitch + x * 4;
            const auto grain = static_cast<std::uint8_t>((noise >> 24) & 0x1F);
            p[0] = static_cast<std::uint8_t>(x + grain);
            p[1] = static_cast<std::uint8_t>(y + grain);
            p[2] = static_cast<std::uint8_t>(((x ^ y) & 0x40) ? 200 : 60);
            p[3] = 255;
        }
    std::vector<char> buffer(4 * kIconSide * kIconSide * 2);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string png;
    if (out && IMG_SavePNG_RW(surface, out, 0) == 0)
        png.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(out)));
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return png;
}

void BM_AFrameWhileTheAchievementIconsDecode(benchmark::State& state) {
    LoadShippedLayouts();
    const std::string icon = IconPng();
    if (icon.empty()) {
        state.SkipWithError("no icon to download");
        return;
    }
    engine::FakeHttpClient http;
    engine::World world;
    engine::ui::UiSystem ui{world};
    engine::GameObject& managers = world.CreateObject("Managers");
    managers.AddComponent<PlayerHolder>();
    managers.AddComponent<DirectoryHolder>();
    managers.AddComponent<ConfigurationData>();
    managers.AddComponent<DataLoadManager>().httpClient = &http;
    world.AddFrameHook(engine::FrameStage::Input, [&http] { http.Pump(); });
    world.RunFrames(1);
    PlayerHolder::Instance()->userProfile = AnotherPlayer();
    auto urls = std::make_shared<config::Urls>();
    urls->urls.push_back({"achievements", kIcons});
    auto configuration = std::make_shared<config::PokerConfiguration>();
    configuration->urls = urls;
    ConfigurationData::Instance()->pokerConfiguration = configuration;
    Achievements catalogue;
    catalogue.success = true;
    for (int id = 1; id <= AchievementsPage::kPerPage; ++id) {
        Achievements::Achievement entry;
        entry.id = id;
        entry.name = "Achievement " + std::to_string(id);
        entry.pic = "icon-" + std::to_string(id) + ".png";
        entry.game = AchievementsPage::kGame;
        catalogue.achievements.push_back(entry);
    }
    DirectoryHolder::Instance()->achievements = catalogue;

    const auto layout =
        engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/PopUp/ProfileRoot");
    engine::render::OffscreenTarget target(world, 1280, 720);
    target.Draw();
    for (auto _ : state) {
        ProfileController* window = BuildWindow(world, layout, state);
        if (!window) return;
        engine::GameObject* root = &window->gameObject();
        window->InitPage(ProfilePage::Achievement);
        // A tile a frame, each asking for its icon.
        for (int frame = 0; frame <= AchievementsPage::kPerPage + 1; ++frame) world.RunFrames(1);
        const std::vector<engine::HttpRequestId> pending = http.Pending();
        if (pending.size() != static_cast<std::size_t>(AchievementsPage::kPerPage)) {
            state.SkipWithError("the tab did not ask for its ten icons");
            return;
        }
        for (engine::HttpRequestId id : pending) {
            engine::HttpResponse response;
            response.status = 200;
            response.body = icon;
            response.headers = {{"Content-Type", "image/png"}};
            http.Answer(id, std::move(response));
        }
        // The frames until the ten are shown; the heaviest of them counts.
        const auto* tab = root->GetComponentInChildren<AchievementsPage>();
        const auto allShown = [tab] {
            for (const auto& tile : tab->frames)
                if (!tile->photo->sprite || tile->photo->sprite->name().rfind(kIcons, 0) != 0)
                    return false;
            return true;
        };
        double heaviest = 0;
        for (int frame = 0; frame < AchievementsPage::kPerPage && !allShown(); ++frame) {
            const auto start = std::chrono::steady_clock::now();
            world.RunFrames(1);
            target.Draw();
            heaviest = std::max(heaviest, std::chrono::duration<double>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
        }
        state.SetIterationTime(heaviest);
        if (!allShown()) {
            state.SkipWithError("an icon was not decoded");
            return;
        }
        world.DestroyImmediate(*root);
        world.RunFrames(1);
    }
    state.SetLabel("1280x720, the heaviest frame while ten 256x256 PNG icons decode and show");
}
BENCHMARK(BM_AFrameWhileTheAchievementIconsDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
