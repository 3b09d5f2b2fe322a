#pragma once

#include <memory>
#include <string>

#include "data/Decimal.h"
#include "engine/loop/Task.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class TableContext;
class TableState;
class UserViewController;
struct SeatState;

// A seat's stack and bet: the stack's text drawn from the table's state, the bet's text and spot,
// the bet's chip pile and the chips' flight to it. A part of the seat view, which owns it and
// whose player it draws.
//
// The stack is the table's state's (its seat of the seat's player): the part keeps no count of
// its own. While the seat is shown, the part follows the state at the seat's place and redraws
// the stack's text from each change of its player's seat (not a result's, which its payout's
// landing draws). The bet's timed steps remember the player they were started for and do nothing
// once the seat has changed hands.
class SeatChips {
  public:
    // The bet pile rebuild and the bet growth both run this long after a bet.
    static constexpr float kBetLandingSeconds = 0.5f;

    explicit SeatChips(UserViewController& seat) : seat_(seat) {}
    SeatChips(const SeatChips&) = delete;
    SeatChips& operator=(const SeatChips&) = delete;

    // Set in the layout --------------------------------------------------------------------
    engine::Ref<engine::ui::Text> money;          // the stack
    engine::Ref<engine::GameObject> chips;        // where a bet's flying chips start
    engine::Ref<engine::GameObject> shape;        // the bet spot
    engine::Ref<engine::ui::Text> shapeData;      // the bet text
    engine::Ref<engine::GameObject> targetChips;  // parent of the bet pile

    Decimal shapeMoney;  // the bet of the current betting round, as the bet spot shows it

    // The stack in the table's state; 0 without a table manager or a seat of the player there.
    Decimal GetUserStack() const;
    // Writes the stack in the table's state (the text stays as it is until it is drawn).
    void SetUserStack(const Decimal& stack);
    // Draws the stack's text from the table's state (and shows it in the caption's place).
    void UpdateViewUserChips();
    // Shows or hides the stack's text.
    void ShowStack(bool shown);
    // A free seat's stack: a blank text, hidden.
    void ClearStack();
    void SetShapeData(const Decimal& data);
    void DisableUserShape();
    // The bet grows by `data` after kBetLandingSeconds.
    engine::Task UpdateShape(Decimal data);
    void SetUserChips(const Decimal& moneyAmount, float delay);
    void SetUserChips(const Decimal& moneyAmount);
    void DisableUserChips();
    void SetChips(bool enable);
    engine::Task UpdateUserChipsWithDelay(Decimal moneyAmount, float delay);
    // The bet's chips fly from the seat to its bet spot (the table manager's flight).
    void FlyToBet(const Decimal& amount);
    // The bet of the seat's player in the table's state: the whole bet, landed or flying.
    Decimal BetInModel() const;

    // Follows the table's state at the seat's place while the seat is shown (again, when the
    // place or the context has changed), or stops following it.
    void FollowPlace();
    void StopFollowingPlace();

  private:
    // The text of a stack or bet: "0" for zero, else the amount in the table's money format.
    std::string AmountText(const Decimal& amount) const;
    // The state of the hand at the seat's table; null without a table manager.
    TableState* Model() const;
    void RebuildPile(const Decimal& amount);
    void OnSeatChanged(const SeatState& seat);

    UserViewController& seat_;
    // The context whose table's state the part follows, at which place, under which id.
    std::shared_ptr<const TableContext> followedWith_;
    int followedPlace_ = -1;
    int followId_ = 0;
};
