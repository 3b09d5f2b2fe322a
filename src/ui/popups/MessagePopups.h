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
