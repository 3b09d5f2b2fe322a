#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "data/Decimal.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"
#include "table/TableFollowing.h"
#include "table/TableState.h"

// Which amount panel the amount serves.
enum class SliderState : int { Bet = 0, Raise = 1 };

// The amount of the own bet or raise. It follows the table's state: on the own turn, when the
// action panel opens (Init), it takes the turn's panel (bet or raise, from the actions the server
// allows), its least amount, and the most the own stack allows; the slider and the step buttons
// then move the amount between minAmount and maxAmount on steps of half the table's small bet,
// and the bet and raise buttons send `amount`. OnMaxAmount tells the panel after every change
// whether the amount is the maximum (the panel then offers All in).
//
// The amount never goes below minAmount, also when the minimum is off the step grid (an all-in
// of an odd amount), and a table without a small bet (step 0) has no grid at all.
class SliderDataController : public Singleton<SliderDataController>, public TableContextUser {
  public:
    // Set in the layout; each is optional.
    engine::Ref<engine::ui::Text> meshRaise;        // the amount on the raise panel
    engine::Ref<engine::ui::Text> meshBet;         // the amount on the bet panel
    engine::Ref<engine::ui::Text> viewerMeshRaise;  // shown instead of meshRaise ("All In")
    engine::Ref<engine::ui::Text> viewerMeshBet;   // shown instead of meshBet
    engine::Ref<engine::ui::Slider> betSlider;
    engine::Ref<engine::ui::Slider> raiseSlider;

    Decimal amount;
    Decimal maxAmount;
    Decimal minAmount;
    Decimal changeValueStep;
    SliderState sliderState = SliderState::Bet;
    // Set while the controller moves a slider itself, so that the move is not read back.
    bool blockSliderUpdateData = false;
    // After each change of `amount`: true when it equals maxAmount.
    engine::Event<bool> OnMaxAmount;

    void SetSliderState(SliderState state) { sliderState = state; }
    void SetMinAmount(const Decimal& value) { minAmount = value; }
    // The given maximum plus the own bet already on the table.
    void SetMaxAmount(const Decimal& value);

    // Resets the amount for a new turn: the bounds of the panel, the amount at the minimum.
    void Init();
    // The slider moved to `percent` (0 to 1) of the range.
    void SetData(float percent);
    // The amount for a slider value: at least the minimum, the exact maximum at the top, else
    // whole steps (truncated toward zero).
    Decimal Clamp(const Decimal& value) const;
    // A step button: adds a signed step, unless that leaves the bounds.
    void SetValue(const Decimal& value);

    void DisableViewerText();
    void SetViewerText(const std::string& text);

  protected:
    // Follows the table's state from its awake step, when it holds the table's context.
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnTable(const TableState& table);
    // The own turn's panel and bounds; the maximum only with an own seat to take it from.
    void TakeTurn(const TurnState& turn);
    void RefreshBounds();
    void ShowAmount();
    void MoveSlider();

    // The own turn as the state last told it; none while it is another's or no one's.
    std::optional<TurnState> ownTurn_;
    TableFollowing following_;  // of the table whose state it follows
};

// A step button of the amount panel. The names are inverted, as the panel's art has them: `Up`
// lowers the amount by a step, `Down` raises it.
class ChangeBetRaise : public engine::Component, public TableContextUser {
  public:
    enum class UpDown : int { Up = 0, Down = 1 };
    UpDown upDown = UpDown::Up;

    void Click();
};

// Swaps the amount panel's bet-or-raise button for its all-in button while the amount is the
// maximum, and back below it; it follows the amount only while it is shown.
class ChangeButton : public engine::Component, public TableContextUser {
  public:
    static constexpr const char* kAllInText = "All In";

    // Set in the layout.
    engine::Ref<engine::GameObject> raiseBetButton;
    engine::Ref<engine::GameObject> allinButton;

    void EnableEndButton(bool max);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The amount model it follows while shown.
    engine::Ref<SliderDataController> slider_;
};

// On an amount slider of the panels: the slider, and whether this component is enabled; it
// does nothing else.
class AmountSlider : public engine::Component {
  public:
    engine::Ref<engine::ui::Slider> component;  // layout
    bool check = false;                         // true while enabled, false while disabled

  protected:
    void OnEnable() override { check = true; }
    void OnDisable() override { check = false; }
};

// On a slider's object: puts the slider back to its start each time the object is shown.
class SliderToDefault : public engine::Component {
  protected:
    void OnEnable() override;
};
