#pragma once

class SitDownController;
namespace VelmoraPoker {
class SitDownController;
}

// Both buy-in windows follow the same sit-in click; a scene may hold more than one of them (the
// current and the older window in one layout, or a window opened twice). One click sends one
// request: the first shown current window answers it, an older window only when no current
// window is shown, and then only the first.
namespace buy_in_windows {

bool Answers(const SitDownController& window);
bool Answers(const VelmoraPoker::SitDownController& window);

}  // namespace buy_in_windows
