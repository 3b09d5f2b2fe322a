#pragma once

#include "table/TableButton.h"

// A button of the amount panels. Bet and Raise send the amount model's amount; Pot and Half pot
// send the table's pot (or its exact half), or go all in when the own stack is no more than
// that; Back returns from the panel to the action row.
class AmountButton : public TableButton {
  public:
    enum class Kind : int { Bet, Raise, Pot, HalfPot, Back };
    Kind kind = Kind::Bet;

    void Click() override;

  private:
    void SendAmount();
    void Pot(bool half);
};
