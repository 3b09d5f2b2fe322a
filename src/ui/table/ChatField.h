#pragma once

#include <string>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// The chat bubble over a seat. A message of at most letterCount characters is shown whole for
// 1.5 s; a longer one scrolls through a window of letterCount characters, one character every
// `speed` seconds, and the bubble hides 0.5 s after the window reaches the message's end. A new
// message replaces the one shown, with its timing.
class ChatField : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> textField;    // layout-set: the bubble's text
    engine::Ref<engine::GameObject> chatField;  // layout-set: the bubble itself
    int letterCount = 16;                       // layout-set: characters shown at once
    float speed = 0.2f;                         // layout-set: seconds per scroll step

    // The text is plain (never read as markup) and cut to kMaxChatLetters characters.
    void ShowMessage(const std::string& message);

    // Frame tasks.
    engine::Task Hide(float time);
    engine::Task MoveMessage(std::string message);

  private:
    void SetText(std::string text);
};
