#pragma once

#include <string>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"
#include "ui/TableInterfaces.h"

// A preset phrase of the player chat: a tap hands its label's text to the open chat panel.
class PlayerChatButton : public engine::Component {
  public:
    // Heard by the enabled player chat panel; carries the phrase.
    static inline engine::Event<const std::string&> OnClick;

    std::string msg;                         // the phrase: its label's text, read when it starts
    engine::Ref<engine::ui::Button> button;  // layout-set

    void Click();

  protected:
    void Start() override;
};

// The player chat: a text field, a send button and the preset phrases. A sent message goes to
// the game server, which hands it back to every seat of the room. The panel lives with the main
// scene: it is handed the main scene's context once the locator is there.
class PlayerChat : public PlayerChatPanel, public TableContextUser {
  public:
    engine::Ref<engine::ui::InputField> inputText;  // layout-set
    engine::Ref<engine::ui::Button> button;         // layout-set: send
    engine::Ref<engine::ui::CanvasGroup> m_view;    // layout-set: the panel's visibility

    bool isActive() const override;
    // Shows or hides the panel (opacity, taps) and raises EventManager.ShowPlayerChat.
    void SetActive(bool enable) override;
    // Sends the field's text, empties the field and hides the panel; an empty field sends nothing.
    void ButtonClick();
    void SendChatMsg(const std::string& text);
    // Appends a blank and the phrase to the field.
    void PlayerChatButton_OnClick(const std::string& phrase);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool listening_ = false;
};
