#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string_view>

#include "ClientScenes.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"

namespace {

constexpr const char* kUsage =
    "usage: poker-client [options]\n"
    "  --frames N    run N frames, then exit\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested = true; }

struct Options {
    std::optional<long> frames;
};

// Returns the exit code when the program should stop at once.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("poker-client %s\n", POKER_VERSION);
            return 0;
        }
        if (arg == "--frames" && i + 1 < argc) {
            std::string_view value = argv[++i];
            long frames = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (error != std::errc() || end != value.data() + value.size() || frames < 0) {
                std::fprintf(stderr, "poker-client: --frames needs a whole number, got '%s'\n", argv[i]);
                return 2;
            }
            options.frames = frames;
            continue;
        }
        std::fprintf(stderr, "poker-client: unknown option '%s'\n%s", argv[i], kUsage);
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exit = Parse(argc, argv, options)) return *exit;

    engine::Log::Info("[main] poker-client " POKER_VERSION " starting");
    engine::World world;
    InstallProviderWiring();
    RegisterClientScenes(world);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    world.AddFrameHook(engine::FrameStage::Input, [&world] {
        if (stopRequested) world.RequestQuit();
    });
    world.LoadSceneNow(0);
    world.Run(options.frames);
    engine::Log::Info("[main] stopped after " + std::to_string(world.clock().FrameCount()) + " frames");
    return 0;
}
