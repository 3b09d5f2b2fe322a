// Opening the profile window of the shipped layout over another player's profile: the window
// built, handed its state, its page filled and the first frame drawn at 1280×720 in software,
// while its photo has not come (no picture arrives during the frame). Goal: under 8 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "application/ApplicationComponents.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "social/ProfileController.h"
#include "ui/WindowState.h"

namespace {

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
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path assets = POKER_ASSETS_DIR;
    engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
    engine::ui::LayoutLibrary::Instance().SetRoot(assets / "layouts");
    RegisterApplicationComponents();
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
        engine::GameObject* root = engine::ui::Instantiate(world, layout);
        auto* window = root ? root->GetComponent<ProfileController>() : nullptr;
        if (!window) {
            state.SkipWithError("the layout has no profile window");
            return;
        }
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

}  // namespace
