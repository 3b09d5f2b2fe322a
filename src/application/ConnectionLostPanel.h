#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

// The connection popups' body (ConnectionError, Disconnect): the text of what happened, and
// while the connection recovery runs its progress and RETRY in place of OK, so that the popup
// stays up until the player is back. Without a recovery it is the plain popup with OK.
class ConnectionLostPanel : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> message;  // layout-set
    engine::Ref<engine::ui::Text> status;   // layout-set
    engine::Ref<engine::GameObject> retry;  // layout-set
    engine::Ref<engine::GameObject> close;  // layout-set

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void RetryClick();

  protected:
    void Start() override;
    void Update() override;

  private:
    void Show();
};
