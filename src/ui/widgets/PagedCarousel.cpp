/*
 * Moves a ring of panels one step at a time, so that a few panels serve a long list of pages. Go
 * picks the panel that will come into view, changes the page number and takes the lock isMoving_;
 * Request asks `load` for the page and StartSlide moves the panels, in the order
 * settings.slideBeforeContent chooses. The lock is freed once both the content and the end of the
 * slide are in. A page that does not come undoes the move, and tickets tell an outdated reply from
 * the current one.
 */
#include "ui/widgets/PagedCarousel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Ref;
using engine::ui::RectTransform;

namespace {

// Critically damped smoothing of one coordinate towards its target; velocity is carried from
// step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the target from either side; it then stops there instead of
    // swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

// ---- panel ------------------------------------------------------------------------------------

const std::vector<Ref<GameObject>>& CarouselPanel::Slots() {
    // The children are gathered once, in their order; a child added later does not become a slot.
    if (!slotsGathered_) {
        slotsGathered_ = true;
        for (GameObject* child : gameObject().children()) slots_.emplace_back(child);
    }
    return slots_;
}

void CarouselPanel::Fill(std::size_t count,
                         const std::function<void(GameObject&, std::size_t)>& fillSlot) {
    const auto& slots = Slots();
    if (count > slots.size())
        engine::Log::Warning("a page of " + std::to_string(count) + " entries for " +
                             std::to_string(slots.size()) + " slots: the rest is not shown");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i].Get();
        if (!slot) continue;
        // With 6 slots and a count of 4, slots 0 to 3 are shown and filled, and 4 and 5 are
        // hidden.
        slot->SetActive(i < count);
        if (i < count && fillSlot) fillSlot(*slot, i);
    }
}

float CarouselPanel::RestingX(FramePosition position, float step) {
    switch (position) {
        case FramePosition::Left: return -step;
        case FramePosition::Right: return step;
        case FramePosition::Center: break;
    }
    return 0;
}

void CarouselPanel::PlaceAt(float x) {
    auto* transform = GetComponent<RectTransform>();
    if (!transform) return;
    engine::ui::Vec2 position = transform->LocalPosition();
    position.x = x;
    transform->SetLocalPosition(position);
}

void CarouselPanel::Slide(bool moveLeft, const CarouselSettings& settings,
                          std::function<void()> ended) {
    auto* transform = GetComponent<RectTransform>();
    const float x = transform ? transform->LocalPosition().x : RestingX(curPosition, settings.step);
    sliding_ = true;
    // Moving left through the pages shifts the panels to the right, so x grows by one step.
    pendingEndX_ = x + (moveLeft ? settings.step : -settings.step);
    pendingMoveLeft_ = moveLeft;
    pendingStep_ = settings.step;
    pendingEnd_ = std::move(ended);
    // A hidden panel has no frames to slide in: it takes its end place at once.
    if (!IsActiveAndEnabled()) {
        Finish();
        return;
    }
    StartCoroutine(MoveNow(pendingEndX_, moveLeft, settings), "MoveNow");
}

// The settings come by value because the task outlives the call that started it, and a reference
// could dangle after the first wait.
engine::Task CarouselPanel::MoveNow(float endX, bool moveLeft, CarouselSettings settings) {
    float velocity = 0;
    for (;;) {
        auto* transform = GetComponent<RectTransform>();
        if (!transform) break;
        const float x = transform->LocalPosition().x;
        // Runs until x is within delta of the end: for endX 1000 and delta 1, until x reaches 999.
        // Finish then sets the exact place.
        const bool far = moveLeft ? x + settings.delta < endX : x - settings.delta > endX;
        if (!far) break;
        const auto dt = static_cast<float>(world().clock().DeltaTime());
        PlaceAt(SmoothDamp(x, endX, velocity, settings.smoothTime, dt));
        world().RequestAnimationFrame();
        co_await engine::EndOfFrame();
    }
    Finish();
}

void CarouselPanel::Finish() {
    // A slide can be ended by its task or by OnDisable; the flag lets only the first one report.
    if (!sliding_) return;
    PlaceAt(pendingEndX_);
    ClarifyPosition(pendingMoveLeft_, pendingStep_);
    sliding_ = false;
    // Taken out before the call, since the callback may start the return slide on this same panel
    // and store a new pendingEnd_, which clearing afterwards would lose.
    auto ended = std::move(pendingEnd_);
    pendingEnd_ = nullptr;
    if (ended) ended();
}

// A panel hidden in the middle of a slide loses its frame task: it takes its end place and
// reports the end, so the list never stays locked.
void CarouselPanel::OnDisable() { Finish(); }

// Turns the ring by one place. With a step of 1000 and moveLeft, the left panel arrives at 0 as
// the centre, the centre one at 1000 as the right, and the right one, which ran out to 2000, jumps
// to -1000 as the new left.
void CarouselPanel::ClarifyPosition(bool moveLeft, float step) {
    if (moveLeft) {
        curPosition = curPosition == FramePosition::Right   ? FramePosition::Left
                      : curPosition == FramePosition::Left ? FramePosition::Center
                                                            : FramePosition::Right;
    } else {
        curPosition = curPosition == FramePosition::Left    ? FramePosition::Right
                      : curPosition == FramePosition::Right ? FramePosition::Center
                                                             : FramePosition::Left;
    }
    PlaceAt(RestingX(curPosition, step));
}

// ---- controller -------------------------------------------------------------------------------

CarouselPanel* PagedCarousel::PanelAt(FramePosition position) const {
    for (const auto& panel : panels)
        if (panel && panel->curPosition == position) return panel.Get();
    return nullptr;
}

void PagedCarousel::ShowFirst(int pageCount) {
    page_ = settings.firstPage;
    pageCount_ = pageCount;
    // A move under way loses its page: its reply fills nothing and no longer holds the lock.
    currentTicket_ = 0;
    contentIn_ = true;
    failed_ = false;
    // Panels in motion keep the lock; SlideEnded frees it when they stop.
    if (!sliding_) isMoving_ = false;
    // While the panels slide, the centre to be is the panel coming into view.
    CarouselPanel* target =
        PanelAt(!sliding_ ? FramePosition::Center
                          : (slideMoveLeft_ ? FramePosition::Left : FramePosition::Right));
    if (!target) {
        engine::Log::Warning("the carousel has no centre panel");
        return;
    }
    Request(page_, *target, false, {});
}

void PagedCarousel::LeftClick() { Go(true); }
void PagedCarousel::RightClick() { Go(false); }

void PagedCarousel::Go(bool moveLeft) {
    if (isMoving_) return;
    // pageCount_ serves as the last page's number: with firstPage 1 and a count of 3, a right
    // click works on pages 1 and 2 and does nothing on 3.
    if (moveLeft ? page_ <= settings.firstPage : page_ >= pageCount_) return;
    CarouselPanel* target = PanelAt(moveLeft ? FramePosition::Left : FramePosition::Right);
    if (!target || !PanelAt(FramePosition::Center)) {
        engine::Log::Warning("the carousel lacks a panel: it does not move");
        return;
    }
    // Changed before the page is in; PageFailed takes it back using moveLeft_.
    page_ += moveLeft ? -1 : 1;
    isMoving_ = true;
    moveLeft_ = moveLeft;
    contentIn_ = false;
    failed_ = false;
    if (settings.slideBeforeContent) {
        // The slide starts first, so that a reply arriving inside Request finds sliding_ already
        // set. The target was picked above because a slide of hidden panels ends at once and
        // changes the positions.
        StartSlide(moveLeft);
        Request(page_, *target, true, {});
    } else {
        Ref<PagedCarousel> self(this);
        Request(page_, *target, true, [self, moveLeft] {
            if (self) self->StartSlide(moveLeft);
        });
    }
}

void PagedCarousel::Request(int page, CarouselPanel& target, bool forMove,
                            std::function<void()> afterFill) {
    // One ticket has two uses: the panel's copy says which page it waits for, and currentTicket_
    // says which reply may end or fail the move. A first-page request leaves currentTicket_ alone,
    // so its reply only fills.
    const std::uint64_t ticket = ++tickets_;
    target.ticket_ = ticket;
    if (forMove) currentTicket_ = ticket;
    if (!load) {
        engine::Log::Warning("the carousel has no page source");
        if (forMove) PageFailed();
        return;
    }
    Ref<PagedCarousel> self(this);
    Ref<CarouselPanel> panel(&target);
    // Copies of the callback share this flag, so a second reply does nothing.
    auto called = std::make_shared<bool>(false);
    load(page, [self, panel, ticket, called, afterFill](std::optional<PageFill> fill) {
        if (*called) return;
        *called = true;
        PagedCarousel* carousel = self.Get();
        if (!carousel) return;
        const bool current = ticket == carousel->currentTicket_;
        if (!fill) {
            if (current) carousel->PageFailed();
            return;
        }
        // The page goes to the panel it was asked for, wherever that panel stands now, unless a
        // later page has been addressed to it since.
        if (CarouselPanel* target = panel.Get(); target && target->ticket_ == ticket && *fill)
            (*fill)(*target);
        if (!current) return;
        // Set before afterFill: if that slide ends at once, SlideEnded must already see the
        // content as in. If the slide is still running, FinishIfSettled leaves the lock to it.
        carousel->contentIn_ = true;
        if (afterFill) afterFill();
        carousel->FinishIfSettled();
    });
}

void PagedCarousel::PageFailed() {
    currentTicket_ = 0;
    contentIn_ = true;
    // Undoes the step made in Go: a right move from 2 to 3 goes back to 2.
    page_ += moveLeft_ ? 1 : -1;
    if (!settings.slideBeforeContent) {
        // Nothing has moved: the list stays on its page and takes clicks again.
        isMoving_ = false;
        return;
    }
    // The panels went (or are going) to a page that did not come: they come back to the page
    // the centre panel still holds.
    failed_ = true;
    // While the first slide still runs, failed_ makes SlideEnded start the return.
    if (!sliding_) StartReturn();
}

void PagedCarousel::StartReturn() {
    failed_ = false;
    returning_ = true;
    StartSlide(!moveLeft_);
}

void PagedCarousel::StartSlide(bool moveLeft) {
    sliding_ = true;
    slideMoveLeft_ = moveLeft;
    moveEndCounter_ = 0;
    expectedEnds_ = 0;
    std::vector<CarouselPanel*> moving;
    for (const auto& panel : panels)
        if (panel) moving.push_back(panel.Get());
    // Counted before the first Slide call, because a hidden panel reports its end inside that
    // call; a smaller count would end the move while others have yet to start.
    expectedEnds_ = static_cast<int>(moving.size());
    Ref<PagedCarousel> self(this);
    for (CarouselPanel* panel : moving)
        panel->Slide(moveLeft, settings, [self] {
            if (self) self->SlideEnded();
        });
}

void PagedCarousel::SlideEnded() {
    if (++moveEndCounter_ < expectedEnds_) return;
    moveEndCounter_ = 0;
    sliding_ = false;
    // The return needs no content, as the centre panel kept its page, so its end alone frees the
    // lock.
    if (returning_) {
        returning_ = false;
        isMoving_ = false;
        return;
    }
    if (failed_) {
        StartReturn();
        return;
    }
    FinishIfSettled();
}

// Called by both the reply and SlideEnded; whichever comes second finds all conditions met and
// lets clicks in again.
void PagedCarousel::FinishIfSettled() {
    if (!sliding_ && !returning_ && contentIn_) isMoving_ = false;
}

