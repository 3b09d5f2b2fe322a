/*
 * Collects masked debug lines in one shared list and shows them as a column of labels. ShowMessage
 * appends without needing a console object; each frame Update ages the head line and Draw then
 * matches the labels to the list. While showMessages is off the labels are hidden and lines stop
 * ageing, but new ones still collect up to the limit.
 */
#include "ui/widgets/CustomConsole.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

ConsoleLines& ConsoleLines::Shared() {
    static ConsoleLines lines;
    return lines;
}

void ConsoleLines::Append(std::string line) {
    // Masked whole before the cut, so that no secret shows in part; the cut falls between two
    // UTF-8 characters.
    std::string masked = engine::Log::Mask(line);
    if (masked.size() > kLongestConsoleLine) {
        // If a three-byte character fills bytes 499 to 501, byte 500 is a continuation byte, so
        // the cut steps back to 499 and the character goes whole.
        std::size_t cut = kLongestConsoleLine;
        while (cut > 0 && (static_cast<unsigned char>(masked[cut]) & 0xC0) == 0x80) --cut;
        masked.resize(cut);
    }
    lines_.push_back(std::move(masked));
    if (lines_.size() > kMostConsoleLines) lines_.erase(lines_.begin());
}

void ConsoleLines::Step(float dt, float duration) {
    if (lines_.empty()) return;
    // The timer counts shares of the duration: 0.02 s of 5 s adds 0.004. A duration of zero or
    // less adds over 1 for a positive dt, so one line goes at each step.
    timer_ += duration > 0 ? dt / duration : 1.0f + dt;
    if (timer_ <= 1) return;
    lines_.erase(lines_.begin());
    // Ageing starts anew for the next head, so lines leave one at a time: three lines at 5 s each
    // take about 15 s.
    timer_ = 0;
}

void ConsoleLines::Clear() {
    lines_.clear();
    timer_ = 0;
}

void CustomConsole::ShowMessage(const std::string& message) {
    if (kDebugBuild) ConsoleLines::Shared().Append(message);
}

void CustomConsole::Awake() {
    // A new console starts with a new list: lines appended before are dropped.
    ConsoleLines::Shared().Clear();
}

void CustomConsole::Update() {
    if (!kDebugBuild) return;
    if (showMessages)
        ConsoleLines::Shared().Step(static_cast<float>(world().clock().DeltaTime()), _duration);
    Draw();
}

void CustomConsole::Draw() {
    const std::vector<std::string>& lines =
        showMessages ? ConsoleLines::Shared().Lines() : std::vector<std::string>{};
    // Labels are only added, never removed; spare ones are hidden below and used again when the
    // list grows.
    while (labels_.size() < lines.size()) {
        engine::GameObject& line = world().CreateObject("ConsoleLine", &gameObject());
        auto& rect = line.AddComponent<engine::ui::RectTransform>();
        const engine::ui::Rect area = LineRect(labels_.size());
        // Placed from the top-left corner of the console's rectangle.
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        rect.anchoredPosition = {area.x, -area.y};
        rect.sizeDelta = {area.width, area.height};
        auto& text = line.AddComponent<engine::ui::Text>();
        // The labels must not take touches meant for what lies under them.
        text.raycastTarget = false;
        labels_.emplace_back(&text);
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        engine::ui::Text* label = labels_[i].Get();
        if (!label) continue;
        const bool shown = i < lines.size();
        if (label->gameObject().activeSelf() != shown) label->gameObject().SetActive(shown);
        if (!shown) continue;
        label->color = _messageColor;
        label->fontSize = _fontSize;
        if (label->text != lines[i]) label->SetText(lines[i]);
    }
}
