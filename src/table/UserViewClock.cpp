// The seat's turn clock, its action caption and its effects.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/AudioManager.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "table/SeatObjects.h"
#include "table/UserViewController.h"

using table_seat::SetShown;

namespace {

// The shortest wait of the clock's tasks: a frame's time.
constexpr double kFrameSeconds = 1.0 / 60.0;

// How long the clock's rim takes to move by one unit of the logical screen (a pixel at the
// layout's size) over a turn of `turnSeconds`: the clock's picture changes no sooner, so it is
// redrawn no more often.
double RimStepSeconds(const engine::ui::Image& timer, double turnSeconds) {
    const auto* rect = timer.gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return kFrameSeconds;
    const engine::ui::Rect area = rect->WorldRect();
    const double rim = std::numbers::pi * std::max(area.width, area.height);
    return std::max(kFrameSeconds, rim >= 1 ? turnSeconds / rim : kFrameSeconds);
}

void SetAlpha(engine::ui::Text& source, float alpha) {
    source.color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

int UserViewController::TurnSeconds() const {
    const RoomInfo* room = context().Room();
    return room ? room->autoFold : 0;
}

void UserViewController::SetStaticWheel(bool enable) {
    SetShown(timer, enable);
    SetShown(timerAnimation, enable);
    if (!enable) {
        moveTimer = false;
        StopCoroutine("RadialMove");
        if (IsOwnSeat()) StopCoroutine("TimerCount");
    }
    SetShown(startStep, enable);
}

void UserViewController::SetRadialTimer(int time) {
    if (!timer) return;
    const int autoFold = TurnSeconds();
    if (autoFold <= 0) {
        engine::Log::Error("the room's turn time is " +
                           std::to_string(autoFold) + " s: no clock");
        return;
    }
    // The seconds left come from the server: a turn has no more than its whole time and no less
    // than nothing left.
    const int left = std::clamp(time, 0, autoFold);
    startTime = left == autoFold ? 0.0f : static_cast<float>(autoFold - left);
    tempTime = static_cast<float>(world().clock().Time());
    // The clock's steps wait between its redraws: a running clock is started again at once from
    // the new time, and its warnings keep to their turn.
    const bool running = moveTimer;
    moveTimer = true;
    StopCoroutine("RadialMove");
    StartCoroutine(RadialMove(static_cast<float>(autoFold)), "RadialMove");
    if (!running && IsOwnSeat()) StartCoroutine(TimerCount(), "TimerCount");
}

engine::Task UserViewController::RadialMove(float time) {
    const double step = timer ? RimStepSeconds(*timer, time) : kFrameSeconds;
    for (;;) {
        // The reference is kept in single precision: a few ulps before "now" still count as now.
        const double elapsed = std::max(0.0, world().clock().Time() - tempTime);
        const double r = std::fmod(elapsed, static_cast<double>(time));
        const float fill = static_cast<float>((startTime + r) / time);
        if (timer) timer->fillAmount = std::clamp(fill, 0.0f, 1.0f);
        if (timerAnimation) timerAnimation->Play(kTimerClip, fill);
        co_await engine::WaitSeconds(step);
        if (!(fill < 0.99f && moveTimer)) co_return;
    }
}

engine::Task UserViewController::TimerCount() {
    co_await engine::NextFrame();
    const auto fill = [this] { return timer ? timer->fillAmount : 0.0f; };
    // Each wait lasts until the clock should reach the mark; the clock's own steps may make it a
    // little later, then a frame's time more.
    while (fill() < 0.5f) {
        if (!timer) co_return;
        const double turn = TurnSeconds();
        co_await engine::WaitSeconds(std::max(kFrameSeconds, (0.5 - fill()) * turn));
    }
    context().Play(AudioClipName::Qz_poker_SecondsHalf);
    while ((1.0f - fill()) * static_cast<float>(TurnSeconds()) > 5.0f) {
        if (!timer) co_return;
        const double left = (1.0 - fill()) * TurnSeconds();
        co_await engine::WaitSeconds(std::max(kFrameSeconds, left - 5.0));
    }
    if (AudioManager* audio = context().Audio())
        audio->PlaySFX_WithStop(AudioClipName::Qz_poker_SecondsLeft);
}

void UserViewController::ViewProgress(const std::string& text) {
    SetShown(money, false);
    if (movingText) {
        movingText->SetText(text);
        SetShown(movingText, true);
    }
    alpha = 1;
    StopCoroutine("SetProgress");
    StartCoroutine(SetProgress(text == "Winner" ? 0.2f : 0.6f), "SetProgress");
}

engine::Task UserViewController::SetProgress(float delta) {
    if (movingText) SetAlpha(*movingText, alpha);
    for (;;) {
        co_await engine::NextFrame();
        alpha -= static_cast<float>(world().clock().DeltaTime()) * delta;
        if (alpha <= 0) break;
        if (movingText) SetAlpha(*movingText, alpha);
    }
    alpha = 0;
    SetShown(movingText, false);
    // The stack comes back in the caption's place, unless the seat is free or sitting out.
    if (userId != 0 && !table_seat::Shown(afkState)) SetShown(money, true);
}

engine::Task UserViewController::EnableWinnerAnimation() {
    co_await engine::WaitSeconds(1.5);
    if (!winnerAnimator) co_return;
    SetShown(winnerAnimator, true);
    StartCoroutine(DisableWinnerAnimation(), "DisableWinnerAnimation");
}

engine::Task UserViewController::DisableWinnerAnimation() {
    co_await engine::WaitSeconds(2);
    SetShown(winnerAnimator, false);
}

engine::Task UserViewController::DisableAfkText() {
    co_await engine::WaitSeconds(2);
    SetShown(afkState, false);
    SetShown(movingText, false);
    SetShown(money, true);
}
