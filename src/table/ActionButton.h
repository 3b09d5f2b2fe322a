#pragma once

#include "table/TableButton.h"

// A button of the own action row (and the all-in buttons of the amount panels): its tap sends
// its action to the game server in the same frame, one request per tap.
class ActionButton : public TableButton {
  public:
    enum class Kind : int { Check, Fold, AllIn, Call };
    Kind kind = Kind::Check;

    void Click() override;
};
