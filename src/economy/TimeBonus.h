#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

class ConnectionManager;

// The time bonus's count-down: four digit texts (the minutes' and the seconds' tens and units)
// that count down to the due moment the last bonus reply set (PlayerHolder.timeBonusDate), then
// the one collection 2 s after it. The timer owns the one count-down: each new due moment
// (ConnectionManager::TimeBonusDateChanged) replaces the running one, so a second bonus reply
// never adds a second collection, and the count-down ends with the timer's object (leaving its
// screen sends no collect). When it is made it asks for the bonuses, which starts the first.
//
// The count-down reads the engine's real-time clock: the due moment is turned into a time of
// that clock when it changes, and the task sleeps until the shown second changes.
class TimeBonusTimer : public engine::Component {
  public:
    static constexpr const char* kTaskName = "TimerUpdater";
    // Seconds between the due moment and the collect.
    static constexpr double kCollectDelay = 2.0;

    engine::Ref<engine::ui::Text> lMin;  // layout-set
    engine::Ref<engine::ui::Text> rMin;  // layout-set
    engine::Ref<engine::ui::Text> lSec;  // layout-set
    engine::Ref<engine::ui::Text> rSec;  // layout-set

    // The minutes (0 to 59) and seconds (0 to 59) shown for a time left, hours dropped, each 0
    // when the time has passed: 125.4 s gives {2, 5}, 3903 s {5, 3}.
    static std::pair<int, int> MinutesAndSeconds(double secondsLeft);
    // Writes the two digits of each number.
    void ShowTimeData(int sec, int min);
    // Starts the count-down again from PlayerHolder.timeBonusDate, ending the one that ran.
    void RestartCountDown();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Task TimerUpdater();

    engine::Ref<ConnectionManager> connection_;
    // The due moment on the engine's real-time clock.
    double dueAt_ = 0;
};

// The collect button of the time bonus: collects by hand when the server reports it ready.
class TimeBonusButton : public engine::Component {
  public:
    void Click();
};

// The time bonus popup: "<amount> FREE CHIPS". Texts: [the amount's decimal text].
class GetTimeBonusPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> chips;  // layout-set

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

void RegisterTimeBonusComponents();
