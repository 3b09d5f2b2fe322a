/*
 * Polls the recovery every frame instead of waiting for events: whether one is running decides
 * which button is active and whether the status line is filled, and a click on retry goes back to
 * that same recovery.
 */
#include "application/ConnectionLostPanel.h"

#include "application/ConnectionRecovery.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

void ConnectionLostPanel::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (!msg.empty() && message) message->SetText(msg[0]);
}

void ConnectionLostPanel::RetryClick() {
    if (ConnectionRecovery* recovery = ConnectionRecovery::Find(world())) recovery->RetryNow();
}

void ConnectionLostPanel::Start() {
    Show();
}

void ConnectionLostPanel::Update() {
    Show();
}

void ConnectionLostPanel::Show() {
    const ConnectionRecovery* recovery = ConnectionRecovery::Find(world());
    const bool recovering = recovery && recovery->Running();
    if (engine::GameObject* button = retry.Get()) button->SetActive(recovering);
    if (engine::GameObject* button = close.Get()) button->SetActive(!recovering);
    if (engine::ui::Text* line = status.Get()) {
        const std::string text = recovering ? recovery->Status() : std::string();
        // Show runs every frame, so the text is set only when it has changed.
        if (line->text != text) line->SetText(text);
    }
}
