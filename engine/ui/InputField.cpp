/*
 * Changes an entry's text and focus and raises the matching events. The setters and typing all go
 * through Set, which applies the limit, stores the text and refreshes the label and placeholder
 * through ShowText. Focus is held in focused_ and mirrored in the current UiSystem, and both focus
 * methods return early when there is nothing to change, so a repeated call raises no second event.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// Keeps printable text only: typed text never carries line breaks or other control characters.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
    return out;
}

}  // namespace

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void InputField::Set(std::string value, bool notify) {
    // The limit counts code points, not bytes, and a negative limit also means no limit.
    if (characterLimit > 0 && CountCodePoints(value) > static_cast<std::size_t>(characterLimit))
        value = std::string(FirstCodePoints(value, static_cast<std::size_t>(characterLimit)));
    const bool changed = value != text_;
    text_ = std::move(value);
    ShowText();
    if (changed && notify) onValueChanged.Raise(text_);
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) {
        label->showEndOnOneLine = !multiLine;
        if (password) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "é",
            // stored as C3 A9, gives one star.
            const auto characters = std::count_if(text_.begin(), text_.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            });
            label->text = std::string(static_cast<std::size_t>(characters), '*');
        } else {
            label->text = label->richText ? EscapeRichText(text_) : text_;
        }
    }
    if (placeholder) placeholder->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before Focus runs, so a call back into this method would return at the guard above.
    focused_ = true;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->FocusedField() != this) ui->Focus(this);
    onBeginEdit.Raise();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->FocusedField() == this) ui->Focus(nullptr);
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::ProcessTyping() {
    const Input* input = Input::Current();
    if (!focused_ || !input) return;
    std::string value = text_;
    // Backspace acts before this frame's typed text is added: "xy" with Backspace and a typed "a"
    // becomes "xa".
    if (input->GetKeyDown(Key::Backspace) && !value.empty())
        value.erase(PreviousCodePoint(value, value.size()));
    value += Printable(input->TypedText());
    Set(std::move(value), true);
    if (input->GetKeyDown(Key::Return)) {
        onSubmit.Raise(text_);
        DeactivateInputField();
    } else if (input->GetKeyDown(Key::Escape)) {
        DeactivateInputField();
    }
}

void InputField::OnEnable() {
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field that had focus still raises onEndEdit when it is disabled.
    DeactivateInputField();
}

}  // namespace engine::ui
