#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/http/CurlLibrary.h"
#include "engine/object/World.h"
#include "engine/platform/LibraryPreload.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Draw.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/SecretServiceStore.h"
#include "engine/ui/UiSystem.h"
#include "core/config/ServerAddresses.h"
#include "net/SignInSettings.h"

namespace {

constexpr const char* kUsage =
    "usage: poker-client [options]\n"
    "  --frames N         run N frames, then exit\n"
    "  --headless         draw nothing (the default when there is no display)\n"
    "  --window WxH       the window's size (default 1280x720)\n"
    "  --screenshot FILE  save what the client shows as PNG when it exits\n"
    "  --assets DIR       the folder of layouts, sprites and sounds\n"
    "  --config-url URL   the configuration file's address (http:// or https://)\n"
    "  --console          show the debug console over the screens (debug builds)\n"
    "  --help             show this help\n"
    "  --version          show the version\n";

std::atomic<bool> stopRequested{false};
// The loop's sleep, which a stop signal ends.
std::atomic<const engine::LoopSleep*> sleepToEnd{nullptr};

void OnStopSignal(int) {
    stopRequested = true;
    if (const engine::LoopSleep* sleep = sleepToEnd.load()) sleep->WakeFromSignal();
}

struct Options {
    std::optional<long> frames;
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::optional<std::filesystem::path> screenshot;
    std::filesystem::path assets = DefaultAssetsFolder();
    std::optional<std::string> configUrl;
    bool console = false;
};

bool ParseWhole(std::string_view text, long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), w) ||
        !ParseWhole(text.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Returns the exit code when the program should stop at once.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    auto fail = [](const char* message, const char* value) {
        std::fprintf(stderr, "poker-client: %s '%s'\n%s", message, value, kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("poker-client %s\n", POKER_VERSION);
            return 0;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--console") {
            options.console = true;
        } else if (arg == "--frames" && hasValue) {
            long frames = 0;
            if (!ParseWhole(argv[++i], frames))
                return fail("--frames needs a whole number, got", argv[i]);
            options.frames = frames;
        } else if (arg == "--window" && hasValue) {
            if (!ParseSize(argv[++i], options.width, options.height))
                return fail("--window needs a size like 1280x720, got", argv[i]);
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            options.assets = argv[++i];
        } else if (arg == "--config-url" && hasValue) {
            std::string_view url = argv[++i];
            if (!url.starts_with("http://") && !url.starts_with("https://"))
                return fail("--config-url needs an http:// or https:// address, got", argv[i]);
            options.configUrl = std::string(url);
        } else {
            return fail("unknown option or missing value:", argv[i]);
        }
    }
    return std::nullopt;
}

// A configuration file from a development server on this machine: that server is also the
// account and game server, over plain HTTP, which never leaves the loopback. Any other address
// keeps HTTPS.
void UseLoopbackServers(std::string_view configUrl, ServerAddresses& addresses) {
    for (std::string_view loopback : {"http://127.0.0.1:", "http://localhost:"}) {
        if (!configUrl.starts_with(loopback)) continue;
        const std::size_t path = configUrl.find('/', loopback.size());
        addresses.account = std::string(configUrl.substr(0, path));
        addresses.gameScheme = "http://";
        addresses.developmentServer = addresses.account;
        engine::Log::Info("development servers at " + *addresses.account);
        return;
    }
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exit = Parse(argc, argv, options)) return *exit;

    engine::Log::Info("poker-client " POKER_VERSION " starting");
    // Where the requests go: one value for the whole run, made before the world that uses it.
    ServerAddresses addresses;
    engine::World world;
    engine::ui::UiSystem ui(world);
    SetUpClientAssets(options.assets);
    if (options.configUrl) {
        addresses.config = *options.configUrl;
        UseLoopbackServers(*options.configUrl, addresses);
    }
    SignInSettings::appId = POKER_SOCIAL_APP_ID;
    SignInSettings::buildVersion = POKER_VERSION;
    SignInSettings::versionResource = options.assets / "texts" / "Version.txt";
    InstallProviderWiring(addresses);
#ifdef NDEBUG
    if (options.console) engine::Log::Warning("a release build has no debug console");
#endif
    RegisterClientScenes(world, options.assets, options.console);

    std::unique_ptr<engine::render::Window> window;
    if (!options.headless && HasDisplay()) {
        window = std::make_unique<engine::render::Window>(world, ui, "Poker", options.width,
                                                          options.height);
        if (!window->ok()) {
            engine::Log::Warning("no window could be opened; running without one");
            window.reset();
        }
    } else if (!options.headless) {
        engine::Log::Info("no display; running without a window");
    }
    std::unique_ptr<engine::render::OffscreenTarget> offscreen;
    if (!window && options.screenshot) {
        offscreen =
            std::make_unique<engine::render::OffscreenTarget>(world, options.width, options.height);
        offscreen->AttachToFrames();
    }

    // The libraries that the login road opens after the first window, loaded on a thread of
    // their own while the first frame is drawn, in the order the road needs them: the main thread
    // finds them mapped. Started once the window is up, it does not hold up the window's own.
    engine::platform::LibraryPreload preload({engine::SecretServiceStore::kLibrary,
                                              engine::audio::MixerAudioBackend::kLibrary,
                                              engine::CurlLibrary::kName});
    sleepToEnd = &world.sleep();
    // What the first window does not show is opened once it is drawn, before the main scene is
    // built: the sound device (its libraries loaded only then) and the credential store (the
    // keyring on the session bus). The splash scene of the first frame needs neither.
    int lateOpen = 0;
    lateOpen = world.AddFrameHook(engine::FrameStage::Render, [&world, &lateOpen] {
        world.RemoveFrameHook(lateOpen);
        engine::audio::SetBackend(engine::audio::MixerAudioBackend::Open());
        engine::Secrets::Set(engine::Secrets::OpenDefault());
    });
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    world.AddFrameHook(engine::FrameStage::Input, [&world] {
        if (stopRequested) world.RequestQuit();
    });
    // A change of the settings does not wait for the disk: its sync can take tens of
    // milliseconds on a busy machine, at each start and on the login road.
    engine::Prefs::Get().WriteBehind(true);
    world.LoadSceneNow(0);
    world.Run(options.frames);
    sleepToEnd = nullptr;
    world.NotifyQuit();
    // The last changes (the quit's own among them) are on the disk before the program ends.
    engine::Prefs::Get().WriteBehind(false);

    int status = 0;
    if (options.screenshot) {
        const bool saved =
            window ? window->SavePng(*options.screenshot) : offscreen->SavePng(*options.screenshot);
        if (saved) {
            engine::Log::Info("screenshot saved to " + options.screenshot->string());
        } else {
            status = 1;
        }
    }
    engine::Log::Info("stopped after " + std::to_string(world.clock().FrameCount()) +
                      " frames");
    return status;
}
