/*
 * Shows one chat message at a time in a seat's bubble and hides it by timer. ShowMessage stops the
 * earlier message's tasks, then either shows the text whole and starts Hide, or starts
 * MoveMessage, which starts Hide when its scroll ends. Lengths are counted in code points, so a
 * character of several bytes counts once and is not split.
 */
#include "ui/table/ChatField.h"

#include <vector>

#include "engine/ui/Utf8.h"
#include "ui/table/ChatLimits.h"

namespace {

constexpr float kShortMessageSeconds = 1.5f;
constexpr float kAfterScrollSeconds = 0.5f;

}  // namespace

void ChatField::ShowMessage(const std::string& message) {
    // An earlier message's scroll or hide would otherwise write over or hide this one.
    StopCoroutine("MoveMessage");
    StopCoroutine("Hide");
    if (engine::GameObject* bubble = chatField.Get()) bubble->SetActive(true);
    std::string text = LimitChatMessage(message);
    const auto letters = engine::ui::CountCodePoints(text);
    // A letterCount of 0 or less gives no window to scroll, so the text is shown whole.
    if (letterCount > 0 && letters > static_cast<std::size_t>(letterCount)) {
        StartCoroutine(MoveMessage(std::move(text)), "MoveMessage");
    } else {
        SetText(std::move(text));
        StartCoroutine(Hide(kShortMessageSeconds), "Hide");
    }
}

engine::Task ChatField::Hide(float time) {
    co_await engine::WaitSeconds(time);
    SetText({});
    if (engine::GameObject* bubble = chatField.Get()) bubble->SetActive(false);
}

engine::Task ChatField::MoveMessage(std::string message) {
    // Byte offsets of every character, and the end.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < message.size();
         i += engine::ui::CodePointLength(static_cast<unsigned char>(message[i])))
        starts.push_back(i);
    starts.push_back(message.size());
    const std::size_t length = starts.size() - 1;
    const auto window = static_cast<std::size_t>(letterCount);
    // Needs more characters than the window holds, which ShowMessage ensures. With 18 characters
    // and a window of 16, p runs 0, 1, 2; at 2 the test 18 < 19 ends the scroll, and starts[18]
    // was the end entry.
    for (std::size_t p = 0;; ++p) {
        const std::size_t from = starts[p];
        SetText(message.substr(from, starts[p + window] - from));
        co_await engine::WaitSeconds(speed);
        if (length < p + 1 + window) {
            StartCoroutine(Hide(kAfterScrollSeconds), "Hide");
            co_return;
        }
    }
}

void ChatField::SetText(std::string text) {
    if (engine::ui::Text* label = textField.Get()) {
        label->richText = false;
        label->SetText(std::move(text));
    }
}
