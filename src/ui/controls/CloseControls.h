#pragma once

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The close controls that popup layouts carry on their close buttons. Each closes the popup
// manager's current popup, which brings back the top of the popup stack.

// Closes through its Click handler, which the layout binds to a button.
class ClosePopup : public engine::Component {
  public:
    void Click();
};

// Listens to the clickable item on its object while it is enabled, so a popup that was hidden and
// shown again still closes on a tap.
class CloseOnClick : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnClick();
};

class CloseError : public CloseOnClick {};
class CloseViewMessage : public CloseOnClick {};
class CloseNotPopUp : public CloseOnClick {};

// Shows its pressed look for 0.2 s and then closes; only the first tap counts.
class ClosePopUp_ChangeState : public engine::Component {
  public:
    engine::Ref<engine::GameObject> downState;  // the pressed look (layout-set)
    bool singleClick = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnClick();
    engine::Task PressAndClose();
};
