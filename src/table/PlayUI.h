#pragma once

#include "engine/object/Component.h"
#include "table/TableContext.h"

// One table button's click: by its ident it sends the matching request to the game server in
// the same frame (one request per click), opens the matching popup or panel, or toggles a table
// option. The bet and raise buttons of the amount panels send the amount model's amount; Pot and
// Half pot send the table's pot (or its exact half), or go all in when the own stack is no more
// than that.
class PlayUI : public engine::Component, public TableContextUser {
  public:
    enum class Ident : int {
        Check = 0,
        Bet = 1,
        Fold = 2,
        AllIn = 3,
        Call = 4,
        Raise = 5,
        Pot = 6,
        HalfPot = 7,
        Controller = 8,
        Back = 9,
        Rebuy = 10,
        Hands = 11,
        ToLobby = 12,
        PlayNow = 13,
        Stop = 14,
        ToWaitList = 15,
        LeaveWaitList = 16,
        BuyCips = 17,
        ScreenShot = 18,
        Sound = 19,
        LockChat = 20,
    };
    Ident ident = Ident::Check;  // set in the layout

    void Click();

  private:
    void Pot(bool half);
    void BuyChips();
    void ScreenShot();
    void ToggleChatLock();
};
