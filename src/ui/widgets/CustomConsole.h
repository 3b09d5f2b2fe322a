#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Text.h"

// The most lines the debug console keeps, and the longest line in bytes; older lines and the
// rest of a longer line are dropped.
inline constexpr std::size_t kMostConsoleLines = 200;
inline constexpr std::size_t kLongestConsoleLine = 500;

// The debug console's lines, shared by the whole program, oldest first. Every line passes
// through the log's masking, so a token, password or signature never shows.
class ConsoleLines {
  public:
    static ConsoleLines& Shared();

    void Append(std::string line);
    // Advances the oldest line's expiry by `dt` of `duration` seconds; past it, the line goes.
    void Step(float dt, float duration);
    void Clear();
    const std::vector<std::string>& Lines() const { return lines_; }
    float Timer() const { return timer_; }

  private:
    std::vector<std::string> lines_;
    float timer_ = 0;
};

// The on-screen debug console of the debug builds: any code appends a line, and while a console
// object is present and switched on, the lines are drawn over the screen in the top-left corner,
// the oldest going after `_duration` seconds at the head of the list. A release build draws
// nothing and keeps nothing.
class CustomConsole : public engine::Component {
  public:
    bool showMessages = false;  // scene data
    float _duration = 5;        // seconds a head line stays
    engine::ui::Color _messageColor = engine::ui::Color::White();
    int _fontSize = 20;

    static void ShowMessage(const std::string& message);
    // The text of a value that may be missing; "null" for none.
    static void ShowMessage(const std::string* message) {
        ShowMessage(message ? *message : std::string("null"));
    }

    // The label rectangle of line i in screen pixels from the top-left corner.
    static engine::ui::Rect LineRect(std::size_t i) {
        return {5, 5 + 30 * static_cast<float>(i), 500, 30};
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Draw();
    std::vector<engine::Ref<engine::ui::Text>> labels_;
};
