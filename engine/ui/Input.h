#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine::ui {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame, in logical screen units (origin bottom left, y up).
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The keys that screens test.
// clang-format off
enum class Key {
    Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};
// clang-format on

// The input of the current frame: touches (the mouse is finger 0), keys and typed text.
// A backend (the window) or a test queues raw events; BeginFrame turns the queue into this
// frame's state. A finger that goes down and up within one frame is seen as began in this frame
// and ended in the next, so every press is seen.
// The newest Input is the current one (Input::Current()), like the World.
class Input {
  public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* Current();

    // Queueing raw events ---------------------------------------------------------------------
    void QueuePointerDown(Vec2 position, int finger = 0);
    void QueuePointerMove(Vec2 position, int finger = 0);
    void QueuePointerUp(Vec2 position, int finger = 0);
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    void QueueText(std::string_view utf8);
    // Mouse wheel steps (y > 0: away from the player, towards the top of a list).
    void QueueScroll(Vec2 delta);

    // Moves queued events into this frame's state (the UI system calls it at the input stage).
    void BeginFrame();

    // This frame's state ------------------------------------------------------------------------
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // Text typed this frame (UTF-8).
    const std::string& TypedText() const { return typed_; }
    Vec2 ScrollDelta() const { return scroll_; }
    // Where finger 0 (the mouse) was last seen, pressed or not.
    Vec2 PointerPosition() const { return pointer_; }
    // True while events wait for a later frame or this frame holds a finger, a key pressed or
    // released, typed text or a scroll: the frames go on until the input has settled.
    bool Active() const;

  private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, Scroll };
    struct RawEvent {
        Kind kind;
        int finger = 0;
        Vec2 position;
        Key key = Key::Count;
        std::string text;
    };
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastPosition;
        bool endedThisFrame = false;
        bool beganThisFrame = false;
    };
    Finger* FindFinger(int id);
    bool Apply(const RawEvent& event);

    Input* previous_;
    std::deque<RawEvent> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool held_[static_cast<int>(Key::Count)] = {};
    bool down_[static_cast<int>(Key::Count)] = {};
    bool up_[static_cast<int>(Key::Count)] = {};
    std::string typed_;
    Vec2 scroll_;
    Vec2 pointer_;
};

}  // namespace engine::ui
