/*
 * Gathers a chat line from typing and preset phrases and hands it to the server connection. The
 * phrase buttons reach the panel through one static event, so neither side holds a reference to
 * the other. OnEnable and OnDisable add and remove both handlers together, guarded by listening_.
 */
#include "table/PlayerChat.h"

#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "net/ConnectionManager.h"
#include "ui/table/ChatLimits.h"

void PlayerChatButton::Start() {
    // Read once: a label changed later does not change the phrase, and without a label msg keeps
    // its value.
    if (const auto* label = gameObject().GetComponentInChildren<engine::ui::Text>(true))
        msg = label->text;
}

void PlayerChatButton::Click() {
    OnClick.Raise(msg);
}

bool PlayerChat::isActive() const {
    const engine::ui::CanvasGroup* view = m_view.Get();
    // The exact comparison works because SetActive writes exactly 1 or 0; a panel set to an
    // opacity in between counts as hidden.
    return view && view->alpha == 1;
}

void PlayerChat::SetActive(bool enable) {
    if (engine::ui::CanvasGroup* view = m_view.Get()) {
        view->alpha = enable ? 1.0f : 0.0f;
        // Opacity alone would leave an invisible panel that still catches taps.
        view->interactable = enable;
        view->blocksRaycasts = enable;
    }
    if (EventManager* bus = context().Bus()) bus->ShowPlayerChat(enable);
}

void PlayerChat::Start() {
    if (engine::ui::InputField* input = inputText.Get())
        input->characterLimit = static_cast<int>(kMaxChatLetters);
    // Tested first, so that a panel already hidden raises no ShowPlayerChat event at the start.
    if (isActive()) SetActive(false);
}

void PlayerChat::OnEnable() {
    if (listening_) return;
    listening_ = true;
    PlayerChatButton::OnClick.Add(this, &PlayerChat::PlayerChatButton_OnClick);
    // Added and removed with the phrases: a panel enabled twice still sends once a tap.
    if (engine::ui::Button* send = button.Get()) send->onClick.Add(this, &PlayerChat::ButtonClick);
}

void PlayerChat::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    PlayerChatButton::OnClick.Remove(this, &PlayerChat::PlayerChatButton_OnClick);
    if (engine::ui::Button* send = button.Get())
        send->onClick.Remove(this, &PlayerChat::ButtonClick);
}

void PlayerChat::PlayerChatButton_OnClick(const std::string& phrase) {
    engine::ui::InputField* input = inputText.Get();
    if (!input) return;
    std::string text = input->text();
    // The blank is added to an empty field too: tapping "gg" there gives " gg".
    text.append(" ").append(phrase);
    input->SetText(std::move(text));
}

void PlayerChat::ButtonClick() {
    engine::ui::InputField* input = inputText.Get();
    if (!input || input->text().empty()) return;
    // Sent before the field is emptied, since the text is taken from the field.
    SendChatMsg(input->text());
    input->SetText({});
    SetActive(false);
}

void PlayerChat::SendChatMsg(const std::string& text) {
    ConnectionManager* connection = context().Requests();
    if (!connection) {
        engine::Log::Error("no connection manager: the line is not sent");
        return;
    }
    connection->SendChatMsg(text);
}
