// The live leaderboard's row of a 100-entry board sliding one entry at a time, and the older
// screen's board of 100 entries sliding one page at a time, drawn into the offscreen surface at
// 1280×720 in software: the time of each frame (its step and its drawing) and the worst frame of
// the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardComponents.h"
#include "social/LeaderboardList.h"
#include "social/OlderLeaderboard.h"
#include "ui/UiComponents.h"

namespace {

std::string Board(const std::string& key, int n) {
    std::string list;
    for (int i = 0; i < n; ++i) {
        if (!list.empty()) list += ",";
        list += R"({"id":)" + std::to_string(2000 + i) + R"(,"facebook":"1","name":"Player )" +
                std::to_string(i) + R"(","photo":"","balance":)" + std::to_string(90000000 / (i + 1)) +
                R"(,"rank":")" + std::to_string(i + 1) + R"("})";
    }
    return R"({"success":true,")" + key + R"(":[)" + list + "]}";
}

// The layout at that path built into the world, its components and pictures registered.
engine::GameObject* Build(engine::World& world, const char* layout) {
    RegisterUiComponents();
    RegisterLeaderboardComponents();
    const char* source = std::getenv("POKER_SOURCE_DIR");
    const std::filesystem::path assets = std::filesystem::path(source ? source : ".") / "assets";
    engine::ui::LayoutLibrary::Instance().SetRoot(assets / "layouts");
    engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
    world.CreateObject("PlayerHolder").AddComponent<PlayerHolder>();
    auto doc = engine::ui::LayoutLibrary::Instance().Load(layout);
    return doc ? engine::ui::Instantiate(world, doc) : nullptr;
}

// Runs one frame and draws it; its time goes to `times`.
void TimedFrame(engine::World& world, engine::render::OffscreenTarget& target,
                std::vector<double>& times) {
    const auto start = std::chrono::steady_clock::now();
    world.RunFrame(1.0 / 60.0);
    target.Draw();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count());
}

// The worst frame, and the 99th percentile (what a loaded machine's few stalls leave aside).
void ReportFrames(benchmark::State& state, std::vector<double> times) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["worst_frame_ms"] = times.back();
    state.counters["p99_frame_ms"] = times[(times.size() - 1) * 99 / 100];
}

void BM_LeaderboardSlideFrame(benchmark::State& state) {
    engine::World world;
    engine::GameObject* root = Build(world, "CasinoTandrel/Layouts/PopUp/Leaderboard");
    if (!root) {
        state.SkipWithError("no leaderboard layout (POKER_SOURCE_DIR?)");
        return;
    }
    auto* board = root->GetComponent<LeaderBoardController>();
    LeaderboardServer server;
    server.board = [](PageType, LeaderboardServer::Reply reply) {
        reply(Board("top_chips_friends", 100));
    };
    board->server = server;
    engine::render::OffscreenTarget target(world);
    world.RunFrames(3);
    target.Draw();
    LeaderboardList* list = board->userList.Get();
    bool forward = true;
    std::vector<double> times;
    for (auto _ : state) {
        if (!list->isMoving()) {
            if (forward && board->userIndex + 1 >= board->countInCurrentPage) forward = false;
            if (!forward && board->userIndex < LeaderBoardController::perPage) forward = true;
            forward ? board->RightClick() : board->LeftClick();
        }
        TimedFrame(world, target, times);
    }
    ReportFrames(state, std::move(times));
}
BENCHMARK(BM_LeaderboardSlideFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_OlderLeaderboardSlideFrame(benchmark::State& state) {
    engine::World world;
    engine::GameObject* root = Build(world, "CasinoTandrel/Layouts/Parts/OlderLeaderboard");
    if (!root) {
        state.SkipWithError("no older leaderboard layout (POKER_SOURCE_DIR?)");
        return;
    }
    auto* screen = root->GetComponent<VelmoraPoker::Leaderboard>();
    LeaderboardServer server;
    server.board = [](PageType, LeaderboardServer::Reply reply) {
        reply(Board("top_chips_friends", 100));
    };
    screen->server = server;
    engine::render::OffscreenTarget target(world);
    world.RunFrames(3);
    target.Draw();
    bool forward = true;
    std::vector<double> times;
    for (auto _ : state) {
        if (!screen->isMoving()) {
            if (forward && screen->page() >= screen->pageCount()) forward = false;
            if (!forward && screen->page() == 0) forward = true;
            forward ? screen->RightClick() : screen->LeftClick();
        }
        TimedFrame(world, target, times);
    }
    ReportFrames(state, std::move(times));
}
BENCHMARK(BM_OlderLeaderboardSlideFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
