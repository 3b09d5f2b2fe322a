#pragma once

#include <string>

#include "core/Singleton.h"
#include "core/UserState.h"
#include "data/Decimal.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "table/BuyInRules.h"
#include "table/TableContext.h"

class UserViewController;

// The buy-in window (the SitIn popup, and the entry-fee form SitInSitnGo): the chips the player
// brings to the table, in whole steps of the table's small bet, between the room's limits and
// his balance. Not seated, the confirm sends the sit-down for the seat chosen on the table;
// seated, it adds chips to his stack up to the room's maximum buy-in with a rebuy.
//
// The amounts are set once when the window is first shown and change only through the slider
// and the step buttons. While enabled it follows the sit-in click of the event bus.
class SitDownController : public Singleton<SitDownController>, public TableContextUser {
  public:
    Decimal rate;      // the amount chosen, sent as the buy-in
    Decimal minRate;   // its lower bound
    Decimal maxRate;   // its upper bound
    Decimal balance;  // the balance when the window opened
    Decimal bigBlind;  // the step: the table's small bet
    // Set in the layout (each may be absent).
    engine::Ref<engine::ui::Text> textRate;
    engine::Ref<engine::ui::Text> textBalance;
    engine::Ref<engine::ui::Text> minRateText;
    engine::Ref<engine::ui::Text> maxRateText;
    engine::Ref<engine::ui::Slider> scrollBar;  // absent in the entry-fee window

    // The balance as "$ " and its whole chips grouped by commas ("$ 1,230"; "$ " for none).
    static std::string BalanceText(const Decimal& money);

    void InitBalance(const Decimal& money);
    void InitMinMaxRateView();
    // The slider moved: the amount at that position, in whole steps.
    void UpdateRate(float percent);
    // A step button: -1 (or 0) one step down, +1 one step up; the slider follows.
    void InitRate(int money);
    // The sit-in click: the rebuy when seated, else the sit-down; the argument is not read.
    void EventManager_OnSitInClick(UserState state);

    buy_in::Bounds Bounds() const { return {minRate, maxRate}; }

  protected:
    // The window takes the context of the table it opens over.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowRate();
    void MoveSlider();
};

// The buy-in window's confirm and cancel buttons.
class SitInButton : public engine::Component, public TableContextUser {
  public:
    enum class State : int { SitIn = 0, Cancel = 1 };
    State state = State::SitIn;  // set in the layout

    // Confirm: the sit-in click with the player's state; cancel: the buy-in is given up (a
    // seated player without the chips to play stands up). Either closes the window.
    void Click();

  protected:
    void Awake() override;
};

// The take-this-seat control of a free seat: checks the player's level and chips, opens the
// buy-in window (or says why not) and keeps the seat chosen for the sit-down.
class SitDown : public engine::Component, public TableContextUser {
  public:
    engine::Ref<UserViewController> controller;  // set in the layout: the seat

    static constexpr const char* kNoExperience =
        "You don't have enough experience to play this game";
    static constexpr const char* kBalanceTooLow = "Your chips balance is too low! Need ";

    void Click();
};
