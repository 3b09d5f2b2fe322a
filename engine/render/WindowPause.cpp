/*
 * Folds the window's changes into two separate flags, minimised and hidden, and answers only when
 * their combination flips.
 */
#include "engine/render/WindowPause.h"

namespace engine::render {

std::optional<bool> WindowPause::Apply(WindowChange change) {
    switch (change) {
        case WindowChange::Minimised:
            minimised_ = true;
            break;
        case WindowChange::Restored:
            minimised_ = false;
            break;
        case WindowChange::Hidden:
            hidden_ = true;
            break;
        case WindowChange::Shown:
            // A window shown again is in view, whatever came before.
            minimised_ = false;
            hidden_ = false;
            break;
        case WindowChange::FocusLost:
        case WindowChange::FocusGained:
            return std::nullopt;
    }
    const bool now = minimised_ || hidden_;
    // Minimised gives true; Hidden after it gives nothing, as the pause already holds; Shown then
    // clears both flags and gives false.
    if (now == paused_) return std::nullopt;
    paused_ = now;
    return now;
}

}  // namespace engine::render
