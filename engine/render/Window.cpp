/*
 * Opens an SDL window with a software renderer and ties it to the world's frame loop. The
 * constructor makes three connections: an input pump that drains SDL events into ui::Input, a
 * Render-stage hook that paints what changed, and a sleeper that waits on the SDL event queue
 * between frames. They work on the Impl, whose painter is also the sign that opening succeeded.
 * The destructor detaches them before it destroys what they use. Rgba and SavePng draw pending
 * changes first, then read the pixels back from the renderer.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/Sleeper.h"
#include "engine/render/Draw.h"
#include "engine/render/Painter.h"
#include "engine/render/WindowPause.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of the range, so
// ui::Key must list them in SDL's order without gaps: SDLK_c is 2 past SDLK_a and gives Key::A +
// 2. A key with no counterpart gives nothing, and the pump drops it.
std::optional<ui::Key> KeyOf(SDL_Keycode code) {
    using ui::Key;
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return std::nullopt;
    }
}

// The frame loop sleeps in the window's event wait, so that input ends the sleep; a wake from
// another thread is an event of its own, which the pump passes over.
class EventWait final : public Sleeper {
  public:
    EventWait() : wakeType_(SDL_RegisterEvents(1)) {}

    void Sleep(double seconds) override {
        // Infinity cannot be converted to a count of milliseconds, so it gets the wait without a
        // limit. The null event pointer leaves the event that ended the wait in the queue, where
        // Pump finds it.
        if (std::isinf(seconds)) {
            SDL_WaitEvent(nullptr);
        } else {
            // Rounded up so that a short sleep does not become a zero timeout and spin the loop:
            // 0.0004 s is 0.4 ms and waits 1 ms. The cap at INT_MAX keeps the conversion to int
            // defined.
            const double ms = std::ceil(seconds * 1000.0);
            SDL_WaitEventTimeout(nullptr, ms < INT_MAX ? static_cast<int>(ms) : INT_MAX);
        }
    }
    void Wake() override {
        // SDL_RegisterEvents gives this value when it has no event type left, so there is nothing
        // valid to push.
        if (wakeType_ == static_cast<Uint32>(-1)) return;
        SDL_Event event{};
        event.type = wakeType_;
        // SDL allows pushing from any thread and copies the event, so a local one is enough.
        SDL_PushEvent(&event);
    }

  private:
    const Uint32 wakeType_;
};

}  // namespace

// The callbacks given to the ui and the world hold this object's raw address, so they must be
// removed before it goes.
struct Window::Impl {
    World& world;
    ui::UiSystem& ui;
    // The window and renderer are owned here as plain handles and released by ~Window, the
    // renderer first.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    std::unique_ptr<EventWait> eventWait;
    // Zero stands for no hook added; the destructor tests it.
    int hook = 0;
    // Set only after the video subsystem started, so that the destructor balances that start with
    // exactly one quit.
    bool videoStarted = false;

    Impl(World& w, ui::UiSystem& u) : world(w), ui(u) {}

    // SDL counts y down from the top edge, the ui up from the bottom: with a logical height of
    // 600, y = 150 becomes 450. x is passed on unscaled.
    ui::Vec2 ToLogical(int x, int y) const {
        return {static_cast<float>(x), ui::LogicalResolution().y - static_cast<float>(y)};
    }

    WindowPause pause;

    // Cases that have no bearing on the pause return early; the others set a change and go on to
    // pause.Apply at the end.
    void OnWindowEvent(Uint8 what) {
        WindowChange change{};
        switch (what) {
            case SDL_WINDOWEVENT_CLOSE:
                world.RequestQuit();
                return;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                painter->Invalidate();
                return;
            case SDL_WINDOWEVENT_MINIMIZED:
                change = WindowChange::Minimised;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                change = WindowChange::Hidden;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            // A maximised window is no longer minimised, so this ends a pause just as a restore
            // does.
            case SDL_WINDOWEVENT_MAXIMIZED:
                change = WindowChange::Restored;
                painter->Invalidate();
                break;
            case SDL_WINDOWEVENT_SHOWN:
                change = WindowChange::Shown;
                painter->Invalidate();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                change = WindowChange::FocusLost;
                // Focus reaches the world by this call alone: Apply answers nothing for both focus
                // changes, so they lead to no pause notice.
                world.NotifyFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                change = WindowChange::FocusGained;
                world.NotifyFocus(true);
                break;
            default:
                return;
        }
        // Only a real change of state is passed on: minimising and then hiding the window notifies
        // the world once, not twice.
        if (const auto paused = pause.Apply(change)) world.NotifyPause(*paused);
    }

    // A still screen is not drawn again: a frame paints only the regions whose content changed
    // and presents only those; the whole window when it asks for its contents (shown, exposed,
    // resized).
    bool drew = false;

    void DrawIfChanged() {
        const std::vector<SDL_Rect>& regions = painter->Paint(world);
        drew = !regions.empty();
        // With no region painted, the picture already on the screen stays and nothing is
        // presented.
        if (!drew) return;
        if (painter->PaintedWhole()) {
            SDL_RenderPresent(renderer);
            return;
        }
        // SDL batches its drawing commands. They must have run on the window's surface before its
        // rectangles are copied to the screen, or the copy could show the old pixels.
        SDL_RenderFlush(renderer);
        SDL_UpdateWindowSurfaceRects(window, regions.data(), static_cast<int>(regions.size()));
    }

    // Empties the queue on each call and hands the input on in the order it arrived. The wake
    // events of EventWait end in the default case.
    void Pump(ui::Input& input) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    world.RequestQuit();
                    break;
                case SDL_WINDOWEVENT:
                    OnWindowEvent(event.window.event);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT)
                        input.QueuePointerDown(ToLogical(event.button.x, event.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT)
                        input.QueuePointerUp(ToLogical(event.button.x, event.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    input.QueuePointerMove(ToLogical(event.motion.x, event.motion.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    // A system with reversed scrolling reports the opposite sign; this turns it
                    // back, so a flipped y of 2 is queued as -2.
                    const float sign =
                        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    input.QueueScroll(ui::Vec2{static_cast<float>(event.wheel.x),
                                               static_cast<float>(event.wheel.y)} *
                                      sign);
                    break;
                }
                case SDL_KEYDOWN:
                    // The repeats of a held key are dropped, so one press queues one key down.
                    // Repeated characters still arrive as SDL_TEXTINPUT.
                    if (event.key.repeat == 0)
                        if (auto key = KeyOf(event.key.keysym.sym)) input.QueueKeyDown(*key);
                    break;
                case SDL_KEYUP:
                    if (auto key = KeyOf(event.key.keysym.sym)) input.QueueKeyUp(*key);
                    break;
                case SDL_TEXTINPUT:
                    input.QueueText(event.text.text);
                    break;
                default:
                    break;
            }
        }
    }
};

// A step that fails logs and returns, leaving the earlier handles to the destructor and the
// painter null, which ok() reports. The hints come first because SDL reads them when it creates
// the window and renderer.
Window::Window(World& world, ui::UiSystem& ui, const std::string& title, int width, int height)
    : impl_(std::make_unique<Impl>(world, ui)) {
    // A software renderer on a plain window surface: no GL stack, a small resident size.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The click that brings the window to the front is a click in it too, as in the desktop's
    // other programs: a player going from one window to another clicks once.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start the video system: ") +
                   SDL_GetError());
        return;
    }
    impl_->videoStarted = true;
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, SDL_WINDOW_RESIZABLE);
    if (impl_->window)
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    // Covers both failures, since without a window no renderer is tried.
    if (!impl_->renderer) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_Window* window = impl_->window;
    // The surface is asked for at each use instead of being kept, because SDL invalidates it when
    // the window is resized.
    impl_->painter = std::make_unique<Painter>(impl_->renderer,
                                               [window] { return SDL_GetWindowSurface(window); });
    SDL_StartTextInput();
    Impl* self = impl_.get();
    ui.SetInputPump([self](ui::Input& input) { self->Pump(input); });
    impl_->hook = world.AddFrameHook(FrameStage::Render, [self] { self->DrawIfChanged(); });
    impl_->eventWait = std::make_unique<EventWait>();
    // The world gets a plain pointer to an object owned here, so the destructor must take it back.
    world.sleep().SetSleeper(impl_->eventWait.get());
    // The window shows what the world holds as soon as it is mapped, before the first frame
    // builds the first scene and does its work.
    impl_->DrawIfChanged();
}

// Undoes the constructor: first the connections, so that no callback reaches a dying Impl, then
// the painter, the renderer it draws with, the window and the video system. Each step tests how
// far the constructor got, so a half-opened window is taken down too.
Window::~Window() {
    if (impl_->eventWait) impl_->world.sleep().SetSleeper(nullptr);
    if (impl_->hook) impl_->world.RemoveFrameHook(impl_->hook);
    if (impl_->painter) impl_->ui.SetInputPump(nullptr);
    impl_->painter.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The painter is made only once both window and renderer exist, so it answers for all three.
bool Window::ok() const {
    return impl_->painter != nullptr;
}

void Window::Draw() {
    if (impl_->painter) impl_->DrawIfChanged();
}

// Tells of the latest DrawIfChanged, whether the frame hook, Draw or Rgba ran it.
bool Window::DrewLastFrame() const {
    return impl_->drew;
}

// Four bytes a pixel, rows without padding: a 2 by 3 window gives 24 bytes. Without a renderer, or
// when reading fails, the result is empty and both sizes are 0. Either pointer may be null.
std::vector<std::uint8_t> Window::Rgba(int* width, int* height) const {
    std::vector<std::uint8_t> pixels;
    int w = 0;
    int h = 0;
    if (impl_->renderer) {
        // What the window shows, after what changed since the last frame has been drawn.
        if (impl_->painter) impl_->DrawIfChanged();
        SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which puts alpha at
        // offset 3, where the loop below starts.
        if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                 w * 4) != 0) {
            pixels.clear();
            w = h = 0;
        }
        // The window's surface keeps no alpha of its own.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    if (width) *width = w;
    if (height) *height = h;
    return pixels;
}

bool Window::SavePng(const std::filesystem::path& file) const {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> pixels = Rgba(&w, &h);
    // The surface borrows the vector's memory instead of copying it, so pixels must outlive shot;
    // freeing the surface leaves that memory alone.
    SDL_Surface* shot =
        pixels.empty() ? nullptr
                       : SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
    const bool saved = shot && IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!saved)
        Log::Error("cannot write " + file.string() + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

}  // namespace engine::render
