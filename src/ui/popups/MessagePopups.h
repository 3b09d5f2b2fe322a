#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

// The message popup: one text.
class ViewMessagePopup : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> message;  // layout-set

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// A login error popup with one text (LoginError or FbLoginError).
class LoginErrPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> message;  // layout-set

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// The jackpot window: the jackpot as the start screen shows it, the last entry of the jackpot
// list that the game server sent; the layout's text stays while there is none.
class JackpotPopup : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> amount;  // layout-set

  protected:
    void OnEnable() override;
};
