// Preloaded into a program (LD_PRELOAD), writes "milestone first-window MICROSECONDS" (from the
// Unix epoch) to standard error when the program presents its first frame, then passes every
// call on to SDL.
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>

extern "C" DECLSPEC void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static std::atomic<bool> presented{false};
    if (next) next(renderer);
    if (presented.exchange(true)) return;
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(stderr, "milestone first-window %lld\n", static_cast<long long>(now.count()));
}
