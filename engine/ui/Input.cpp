/*
 * Collects raw events in a queue and turns them into a steady state for one frame at a time.
 * BeginFrame clears what belonged to the last frame, applies queued events in order and then
 * builds the touches from the fingers. Apply can refuse an event that would hide an earlier one of
 * the same frame; that event and all behind it wait for the next BeginFrame.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace engine::ui {
namespace {
// Each thread has a current input of its own.
thread_local Input* currentInput = nullptr;
}

// The former current input is kept for the destructor to put back, which relies on inputs ending
// in the reverse order of their creation.
Input::Input() : previous_(currentInput) {
    currentInput = this;
}

Input::~Input() {
    if (currentInput == this) currentInput = previous_;
}

Input* Input::Current() {
    return currentInput;
}

void Input::QueuePointerDown(Vec2 position, int finger) {
    queue_.push_back({Kind::Down, finger, position, Key::Count, {}});
}
void Input::QueuePointerMove(Vec2 position, int finger) {
    queue_.push_back({Kind::Move, finger, position, Key::Count, {}});
}
void Input::QueuePointerUp(Vec2 position, int finger) {
    queue_.push_back({Kind::Up, finger, position, Key::Count, {}});
}
void Input::QueueKeyDown(Key key) {
    queue_.push_back({Kind::KeyDown, 0, {}, key, {}});
}
void Input::QueueKeyUp(Key key) {
    queue_.push_back({Kind::KeyUp, 0, {}, key, {}});
}
void Input::QueueText(std::string_view utf8) {
    queue_.push_back({Kind::Text, 0, {}, Key::Count, std::string(utf8)});
}
void Input::QueueScroll(Vec2 delta) {
    queue_.push_back({Kind::Scroll, 0, delta, Key::Count, {}});
}

Input::Finger* Input::FindFinger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

// Returns false when the event must stay at the head of the queue. Events that mean nothing, such
// as an Up for an unknown finger, return true so that they are discarded and do not block the
// queue.
bool Input::Apply(const RawEvent& event) {
    const auto key = static_cast<int>(event.key);
    const bool pointer =
        event.kind == Kind::Down || event.kind == Kind::Move || event.kind == Kind::Up;
    // Done before any finger is looked up, so the mouse is followed while no button is pressed.
    if (pointer && event.finger == 0) pointer_ = event.position;
    switch (event.kind) {
        case Kind::Down: {
            Finger* finger = FindFinger(event.finger);
            // The same finger was lifted in this frame; the new press waits until BeginFrame has
            // removed the old entry.
            if (finger && finger->endedThisFrame) return false;
            if (finger) {
                finger->position = event.position;
            } else {
                fingers_.push_back(
                    Finger{event.finger, event.position, event.position, false, true});
            }
            return true;
        }
        case Kind::Move:
            if (Finger* finger = FindFinger(event.finger); finger && !finger->endedThisFrame)
                finger->position = event.position;
            return true;
        case Kind::Up: {
            Finger* finger = FindFinger(event.finger);
            if (!finger || finger->endedThisFrame) return true;
            // With Down and Up queued together, the first frame reports Began and the second
            // Ended.
            if (finger->beganThisFrame) return false;
            finger->position = event.position;
            // The finger stays in the list until the next BeginFrame, so that its end can be
            // reported as a touch.
            finger->endedThisFrame = true;
            return true;
        }
        case Kind::KeyDown:
            if (key < 0 || key >= static_cast<int>(Key::Count)) return true;
            // A press after a release in the same frame waits, so that it counts as a separate
            // press.
            if (up_[key]) return false;
            // Repeated downs of a held key do not count as new presses.
            if (!held_[key]) down_[key] = true;
            held_[key] = true;
            return true;
        case Kind::KeyUp:
            if (key < 0 || key >= static_cast<int>(Key::Count)) return true;
            // Unlike a finger, a key pressed and released within one frame is handled at once:
            // GetKeyDown and GetKeyUp are both true and GetKey is false.
            if (held_[key]) up_[key] = true;
            held_[key] = false;
            return true;
        case Kind::Text:
            typed_ += event.text;
            return true;
        case Kind::Scroll:
            scroll_ = scroll_ + event.position;
            return true;
    }
    return true;
}

void Input::BeginFrame() {
    // Must come before the queue is applied, or a finger pressed again would find its ended entry
    // and wait forever.
    std::erase_if(fingers_, [](const Finger& f) { return f.endedThisFrame; });
    for (auto& f : fingers_) {
        f.lastPosition = f.position;
        f.beganThisFrame = false;
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    typed_.clear();
    // Held keys, the fingers still down and the pointer position are what carries over between
    // frames.
    scroll_ = {};
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();

    touches_.clear();
    for (const auto& f : fingers_) {
        Touch touch{f.id, f.position, f.position - f.lastPosition, TouchPhase::Stationary};
        if (f.beganThisFrame) {
            touch.phase = TouchPhase::Began;
            // A finger may move in the frame it goes down, but its first touch still reports no
            // movement.
            touch.deltaPosition = {};
        } else if (f.endedThisFrame) {
            touch.phase = TouchPhase::Ended;
        } else if (!(f.position == f.lastPosition)) {
            touch.phase = TouchPhase::Moved;
        }
        touches_.push_back(touch);
    }
}

bool Input::Active() const {
    auto any = [](const bool(&keys)[static_cast<int>(Key::Count)]) {
        return std::find(std::begin(keys), std::end(keys), true) != std::end(keys);
    };
    // A resting finger keeps this true, since it still yields a touch; a key that is merely held
    // does not.
    return !queue_.empty() || !touches_.empty() || any(down_) || any(up_) || !typed_.empty() ||
           !(scroll_ == Vec2{});
}

bool Input::GetKey(Key key) const {
    const auto k = static_cast<int>(key);
    // The range check keeps Key::Count, which stands for no key, from reading past the array.
    return k >= 0 && k < static_cast<int>(Key::Count) && held_[k];
}
bool Input::GetKeyDown(Key key) const {
    const auto k = static_cast<int>(key);
    return k >= 0 && k < static_cast<int>(Key::Count) && down_[k];
}
bool Input::GetKeyUp(Key key) const {
    const auto k = static_cast<int>(key);
    return k >= 0 && k < static_cast<int>(Key::Count) && up_[k];
}

}  // namespace engine::ui
