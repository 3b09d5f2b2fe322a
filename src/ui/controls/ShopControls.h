#pragma once

#include "engine/object/Component.h"

// Controls of popup buttons that open the shop; the layout binds their Click to a button.

// Opens the chips page when the store is ready; otherwise the page opens once it is
// (OpenBuyChipsPage).
class OpenBuyChips : public engine::Component {
  public:
    void Click();
};

// The button of a VIP message: opens the shop on its chips page without waiting for the store,
// then removes the message (the popup this control belongs to, found by its kind's name) from the
// held popups.
class CloseBuyVipMessage : public engine::Component {
  public:
    void Click();
};
