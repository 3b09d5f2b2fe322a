#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/TextSizeCorrector.h"

// One part of the daily bonus's breakdown: its amount, its title and the blockers that cover it
// while it is not earned.
class DailyBonusFrame : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> count;                 // layout-set
    engine::Ref<engine::ui::Text> title;                 // layout-set
    std::vector<engine::Ref<engine::GameObject>> blockers;  // layout-set

    // The grey of a part that was not earned.
    static constexpr engine::ui::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

    // An earned part: the short money form of the amount text, the blockers hidden, the title
    // in its own colour. A text that is no amount is logged and leaves the count as it is.
    void SetActive(const std::string& bonus);
    // A part not earned: "0" in grey (opaque unless the colour's alpha is 0), the title grey,
    // the blockers shown.
    void SetInActive(const engine::ui::Color& inActivColor);

  protected:
    void Awake() override;

  private:
    engine::ui::Color _titleColor = engine::ui::Color::White();
};

// The daily bonus window: the breakdown of the bonus the user details brought (the base, buddies,
// days-in-a-row and VIP parts, the total, the XP bonus), the five-day strip's slider animated to
// the day, a level or XP change that came with it, and its sound. When it starts it clears the
// bonus from the user details, so that it is shown once; opened again without a new bonus it
// shows the layout's defaults.
class DailyBonus : public engine::Component {
  public:
    engine::Ref<TextSizeCorrector> textCorrector;  // layout-set, may be absent
    engine::Ref<DailyBonusFrame> baseDailyChips;     // layout-set
    engine::Ref<DailyBonusFrame> friendsDailyBonus;  // layout-set
    engine::Ref<DailyBonusFrame> daysInRowBonus;     // layout-set
    engine::Ref<DailyBonusFrame> vipBonus;           // layout-set
    engine::Ref<engine::ui::Slider> daySlider;       // layout-set: 0 to 1
    engine::Ref<engine::ui::Text> dailyTotal;        // layout-set
    engine::Ref<engine::ui::Text> xpBonus;           // layout-set
    engine::ui::Color bonusActivColor = engine::ui::Color::White();
    engine::ui::Color bonusInactivColor = engine::ui::Color::White();
    bool dailyBonusExist = false;

    static constexpr const char* kSliderTask = "SliderAnimation";
    // The strip's slider moves over this many seconds in this many steps.
    static constexpr float kSliderTime = 2.0f;
    static constexpr float kSliderSmooth = 50.0f;

    // The slider's start and end for a day of the strip (1 to 5); {0, 0} for any other day.
    static std::pair<float, float> SliderRange(int dayIndex);
    void CheckDailyBonus();
    engine::Task SliderAnimation(int dayIndex, float time, float smooth);
    engine::Task PlaySound();

  protected:
    void Start() override;

  private:
    // Fills the window from the bonus and clears it; false when there was none.
    bool ShowBonus();
    static void ShowPart(const engine::Ref<DailyBonusFrame>& frame, const std::string& bonus,
                         const engine::ui::Color& inactive);
};

void RegisterDailyBonusComponents();
