#pragma once

#include "table/TableButton.h"

// The chat lock: each tap turns the suppression of the table's chat bubbles on or off.
class ChatLockButton : public TableButton {
  public:
    void Click() override;
};
