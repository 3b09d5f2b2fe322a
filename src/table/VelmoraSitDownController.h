#pragma once

#include "core/UserState.h"
#include "data/Decimal.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"

namespace VelmoraPoker {

// The older buy-in window: a scroll bar between the room's minimum and maximum buy-in in steps
// of one hundredth of the range, the buy-in chosen and the balance that would remain. On the
// sit-in click it sends a rebuy (seated) or the sit-down for the seat chosen on the table.
//
// The values are computed when the window starts and change only by scrolling. While enabled
// it follows the sit-in click and the scroll bar.
class SitDownController : public engine::Component, public TableContextUser {
  public:
    // What a scroll position does to the amounts, the rest of the window aside.
    struct Scroll {
        Decimal rate;         // the buy-in chosen
        Decimal curRate;      // the candidate under the scroll bar
        Decimal curBalance;  // the balance left after rate
        float sliderValue = 0;
        int percent = 0;
        bool shown = false;  // the texts take the new values
    };

    Decimal rate;
    Decimal curRate;
    Decimal minRate;
    Decimal maxRate;
    Decimal balance;
    Decimal curBalance;
    engine::Ref<engine::ui::Text> textRate;      // layout
    engine::Ref<engine::ui::Text> textBalance;  // layout
    engine::Ref<engine::ui::Slider> scrollbar;   // layout
    engine::Ref<engine::ui::Text> minRateText;   // layout
    engine::Ref<engine::ui::Text> maxRateText;   // layout
    float sliderValue = 0;
    int percent = 0;
    Decimal delta;    // one hundredth of the range
    int minStep = 0;  // 100 once the window is created

    // The amounts after a scroll to `position` (0 to 1) with `chips` of the own on the table.
    static Scroll ScrollTo(const SitDownController& window, float position, const Decimal& chips);

    void InitBalance(const Decimal& money);
    void RefreshBalance();
    void scrollbar_OnScroll(float position);
    void EventManager_OnSitInClick(UserState state);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(const engine::Ref<engine::ui::Text>& label, const Decimal& amount) const;
};

}  // namespace VelmoraPoker
