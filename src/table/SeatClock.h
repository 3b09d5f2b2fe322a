#pragma once

#include <string>

#include "engine/loop/Task.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "table/ClockAnimation.h"

class UserViewController;

// A seat's turn clock with its animation and particle, the action caption that fades out, the
// winner effect and the hand's result at the seat. A part of the seat view, which owns it.
class SeatClock {
  public:
    // The clip of the clock's animation that the clock poses at its fill.
    static constexpr const char* kTimerClip = "Timer";

    explicit SeatClock(UserViewController& seat) : seat_(seat) {}
    SeatClock(const SeatClock&) = delete;
    SeatClock& operator=(const SeatClock&) = delete;

    // Set in the layout --------------------------------------------------------------------
    engine::Ref<engine::ui::Text> movingText;        // the action caption
    engine::Ref<engine::ui::Image> timer;            // the radial turn clock
    engine::Ref<engine::GameObject> timerParticle;   // effect on the clock
    engine::Ref<engine::GameObject> winnerAnimator;  // the winner effect
    engine::Ref<engine::GameObject> startStep;       // effect shown when the clock goes on or off
    engine::Ref<ClockAnimation> timerAnimation;      // the clock's "Timer" animation
    engine::Ref<engine::GameObject> result;          // the hand's result at the seat
    engine::Ref<engine::ui::Text> resultText;        // its payout lines

    bool moveTimer = false;  // the clock loop runs
    float tempTime = 0;      // game time at which the clock reference was last set
    float startTime = 0;     // seconds of the turn already gone at tempTime
    float alpha = 0;         // the caption's opacity

    // The clock fills up round its centre (a layout names the picture, not how it is cut).
    void Prepare();
    // Puts the clock's particle on the rim of a photo of that size.
    void PlaceParticle(engine::GameObject& photo);
    void SetStaticWheel(bool enable);
    // Starts the clock with `time` seconds of the room's turn left.
    void SetRadialTimer(int time);
    // Shows the caption in the stack's place; it fades out, and the stack comes back.
    void ViewProgress(const std::string& text);
    void HideCaption();
    // The seat's payout lines of a hand's result ("wins 1,500 with ..."), one for each pot it is
    // paid from, shown until the table is cleared for the next hand.
    void ShowResult(const std::string& line);
    void HideResult();
    // The winner effect, shown a moment after the result for a moment.
    void ShowWinner();
    // The room's turn time in seconds (0 when no room is known).
    int TurnSeconds() const;

  private:
    engine::Task RadialMove(float time);
    engine::Task TimerCount();
    engine::Task SetProgress(float delta);
    engine::Task EnableWinnerAnimation();
    engine::Task DisableWinnerAnimation();

    UserViewController& seat_;
};
