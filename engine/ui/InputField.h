#pragma once

#include <string>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A text entry, of one line unless multiLine is set. A tap focuses it (onBeginEdit); typing changes
// the text (onValueChanged on each change); Return submits (onSubmit, then onEndEdit) and ends
// editing; a tap elsewhere or Escape ends editing (onEndEdit). textComponent shows the text
// (without markup), placeholder is shown while the text is empty. characterLimit 0 means no limit
// (counted in characters). A password field shows one "*" for each character instead of the text. A
// one-line field whose text is wider than its label shows the end of the text, where the player
// types; a multi-line field wraps it.
class InputField : public Selectable {
  public:
    Event<> onBeginEdit;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;
    bool password = false;
    bool multiLine = false;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEvent&) override;
    // Called by the UI system each frame while focused.
    void ProcessTyping();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(std::string value, bool notify);
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
