#include "table/SeatClock.h"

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

void SeatClock::Prepare() {
    if (timer) timer->type = engine::ui::Image::Type::Filled;
}

void SeatClock::PlaceParticle(engine::GameObject& photo) {
    if (!timerParticle) return;
    auto* particle = engine::ui::RectOf(*timerParticle);
    auto* photoRect = engine::ui::RectOf(photo);
    if (!particle || !photoRect) return;
    const engine::ui::Vec2 size = photoRect->Size();
    engine::ui::Vec2 position = particle->LocalPosition();
    position.y = (size.y + size.x) * 0.5f * 0.00725f;
    particle->SetLocalPosition(position);
}

int SeatClock::TurnSeconds() const {
    const RoomInfo* room = seat_.context().Room();
    return room ? room->autoFold : 0;
}

void SeatClock::SetStaticWheel(bool enable) {
    SetShown(timer, enable);
    SetShown(timerAnimation, enable);
    if (!enable) {
        moveTimer = false;
        seat_.StopCoroutine("RadialMove");
        if (seat_.IsOwnSeat()) seat_.StopCoroutine("TimerCount");
    }
    SetShown(startStep, enable);
}

void SeatClock::SetRadialTimer(int time) {
    if (!timer) return;
    const int autoFold = TurnSeconds();
    if (autoFold <= 0) {
        engine::Log::Error("the room's turn time is " + std::to_string(autoFold) + " s: no clock");
        return;
    }
    // The seconds left come from the server: a turn has no more than its whole time and no less
    // than nothing left.
    const int left = std::clamp(time, 0, autoFold);
    startTime = left == autoFold ? 0.0f : static_cast<float>(autoFold - left);
    tempTime = static_cast<float>(seat_.world().clock().Time());
    // The clock's steps wait between its redraws: a running clock is started again at once from
    // the new time, and its warnings keep to their turn.
    const bool running = moveTimer;
    moveTimer = true;
    seat_.StopCoroutine("RadialMove");
    seat_.StartCoroutine(RadialMove(static_cast<float>(autoFold)), "RadialMove");
    if (!running && seat_.IsOwnSeat()) seat_.StartCoroutine(TimerCount(), "TimerCount");
}

engine::Task SeatClock::RadialMove(float time) {
    const double step = timer ? RimStepSeconds(*timer, time) : kFrameSeconds;
    for (;;) {
        // The reference is kept in single precision: a few ulps before "now" still count as now.
        const double elapsed = std::max(0.0, seat_.world().clock().Time() - tempTime);
        const double r = std::fmod(elapsed, static_cast<double>(time));
        const float fill = static_cast<float>((startTime + r) / time);
        if (timer) timer->fillAmount = std::clamp(fill, 0.0f, 1.0f);
        if (timerAnimation) timerAnimation->Play(kTimerClip, fill);
        co_await engine::WaitSeconds(step);
        if (!(fill < 0.99f && moveTimer)) co_return;
    }
}

engine::Task SeatClock::TimerCount() {
    co_await engine::NextFrame();
    const auto fill = [this] { return timer ? timer->fillAmount : 0.0f; };
    // Each wait lasts until the clock should reach the mark; the clock's own steps may make it a
    // little later, then a frame's time more.
    while (fill() < 0.5f) {
        if (!timer) co_return;
        const double turn = TurnSeconds();
        co_await engine::WaitSeconds(std::max(kFrameSeconds, (0.5 - fill()) * turn));
    }
    seat_.context().Play(AudioClipName::Qz_poker_SecondsHalf);
    while ((1.0f - fill()) * static_cast<float>(TurnSeconds()) > 5.0f) {
        if (!timer) co_return;
        const double left = (1.0 - fill()) * TurnSeconds();
        co_await engine::WaitSeconds(std::max(kFrameSeconds, left - 5.0));
    }
    if (AudioManager* audio = seat_.context().Audio())
        audio->PlaySFX_WithStop(AudioClipName::Qz_poker_SecondsLeft);
}

void SeatClock::ViewProgress(const std::string& text) {
    seat_.stack.ShowStack(false);
    if (movingText) {
        movingText->SetText(text);
        SetShown(movingText, true);
    }
    alpha = 1;
    seat_.StopCoroutine("SetProgress");
    seat_.StartCoroutine(SetProgress(text == "Winner" ? 0.2f : 0.6f), "SetProgress");
}

void SeatClock::HideCaption() {
    SetShown(movingText, false);
}

engine::Task SeatClock::SetProgress(float delta) {
    if (movingText) SetAlpha(*movingText, alpha);
    for (;;) {
        co_await engine::NextFrame();
        alpha -= static_cast<float>(seat_.world().clock().DeltaTime()) * delta;
        if (alpha <= 0) break;
        if (movingText) SetAlpha(*movingText, alpha);
    }
    alpha = 0;
    SetShown(movingText, false);
    // The stack comes back in the caption's place, unless the seat is free or sitting out.
    if (seat_.userId != 0 && !table_seat::Shown(seat_.afkState)) seat_.stack.ShowStack(true);
}

void SeatClock::ShowResult(const std::string& line) {
    if (!result || !resultText) return;
    // A player paid from several pots reads a line for each.
    if (result->activeSelf() && !resultText->text.empty()) {
        resultText->text += '\n';
        resultText->text += line;
    } else {
        resultText->SetText(line);
    }
    result->SetActive(true);
}

void SeatClock::HideResult() {
    SetShown(result, false);
    if (resultText) resultText->SetText("");
}

void SeatClock::ShowWinner() {
    seat_.StartCoroutine(EnableWinnerAnimation(), "EnableWinnerAnimation");
}

engine::Task SeatClock::EnableWinnerAnimation() {
    co_await engine::WaitSeconds(1.5);
    if (!winnerAnimator) co_return;
    SetShown(winnerAnimator, true);
    seat_.StartCoroutine(DisableWinnerAnimation(), "DisableWinnerAnimation");
}

engine::Task SeatClock::DisableWinnerAnimation() {
    co_await engine::WaitSeconds(2);
    SetShown(winnerAnimator, false);
}
