#pragma once

#include <optional>

namespace engine::render {

// What the window system reports about the window, as far as the pause is concerned.
enum class WindowChange { Minimised, Restored, Hidden, Shown, FocusLost, FocusGained };

// Whether the application counts as paused, as a phone app in the background is. A desktop
// window that can be seen is in the foreground, whichever window has the focus, so that two
// windows side by side never pause each other: only a minimised or hidden window pauses.
class WindowPause {
  public:
    // The new state when this change moves it, nothing when it stays as it was.
    std::optional<bool> Apply(WindowChange change);
    bool paused() const { return paused_; }

  private:
    bool minimised_ = false;
    bool hidden_ = false;
    bool paused_ = false;
};

}  // namespace engine::render
