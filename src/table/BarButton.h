#pragma once

#include "table/TableButton.h"

// A button of the table's bars: a request (leave the room, stop playing, join or leave the
// waiting list), a window (the buy-in window, the hand rankings, the chips shop), the take-a-seat
// check, or the screenshot post.
class BarButton : public TableButton {
  public:
    enum class Kind : int {
        Rebuy,
        Hands,
        ToLobby,
        PlayNow,
        Stop,
        ToWaitList,
        LeaveWaitList,
        BuyChips,
        ScreenShot,
    };
    Kind kind = Kind::Rebuy;

    void Click() override;

  private:
    void BuyChips();
    void ScreenShot();
};
