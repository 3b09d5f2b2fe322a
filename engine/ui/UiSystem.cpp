/*
 * Turns each frame's input into calls on widgets, from a hook in the World's input stage. RunInput
 * sends touches through RouteTouch to Down, Move or Up, which share one FingerState per finger:
 * Down picks the press and drag handlers from a ray, and the later steps work from those stored
 * choices. Rays read the draw list backwards, and NearestHandler climbs from the object hit to a
 * component that can take the event. The wheel and typing come after the touches.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {

thread_local UiSystem* currentUi = nullptr;

// The nearest enabled component of kind H at or above the object.
template <class H>
Component* NearestHandler(GameObject* object) {
    // Handlers are found by cross-casting from Component, and the Component itself is returned so
    // that callers can keep it in a Ref and compare it. A disabled handler is passed over and the
    // climb goes on to the parents.
    for (GameObject* o = object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->IsActiveAndEnabled() || o->IsDestroyPending()) continue;
            if (dynamic_cast<H*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

PointerEvent MakeEvent(const Touch& touch, Vec2 pressPosition, Vec2 delta) {
    return PointerEvent{touch.fingerId, touch.position, pressPosition, delta};
}

}  // namespace

UiSystem::UiSystem(World& world) : previous_(currentUi), world_(world) {
    currentUi = this;
    inputHook_ = world_.AddFrameHook(FrameStage::Input, [this] { RunInput(); });
}

UiSystem::~UiSystem() {
    world_.RemoveFrameHook(inputHook_);
    // A newer UiSystem may have taken over; then it stays current.
    if (currentUi == this) currentUi = previous_;
}

UiSystem* UiSystem::Current() {
    return currentUi;
}

std::vector<RaycastHit> UiSystem::RaycastAll(Vec2 point) const {
    std::vector<DrawItem> items;
    BuildDrawList(world_, items, true);
    std::vector<RaycastHit> hits;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!it->rect.Contains(point) || (it->clipped && !it->clip.Contains(point))) continue;
        hits.push_back(RaycastHit{&it->graphic->gameObject(), const_cast<Graphic*>(it->graphic)});
    }
    return hits;
}

RaycastHit UiSystem::Raycast(Vec2 point) const {
    auto hits = RaycastAll(point);
    return hits.empty() ? RaycastHit{} : hits.front();
}

InputField* UiSystem::FocusedField() const {
    return dynamic_cast<InputField*>(focused_.Get());
}

void UiSystem::Focus(InputField* field) {
    InputField* old = FocusedField();
    if (old == field) return;
    // Set before the callbacks, so a nested Focus call for the same field returns early.
    focused_ = field;
    if (old) old->DeactivateInputField();
    if (field) field->ActivateInputField();
}

void UiSystem::RunInput() {
    if (pump_) pump_(input_);
    input_.BeginFrame();
    RunLayoutGroups(world_);
    for (const Touch& touch : input_.Touches()) RouteTouch(touch);
    if (!(input_.ScrollDelta() == Vec2{})) {
        if (auto* target = NearestHandler<ScrollHandler>(Raycast(input_.PointerPosition()).object))
            dynamic_cast<ScrollHandler*>(target)->OnScroll(input_.ScrollDelta());
    }
    // Looked up after the touches, so a focus change made by a tap in this frame already applies.
    if (InputField* field = FocusedField(); field && field->IsActiveAndEnabled())
        field->ProcessTyping();
    if (input_.Active()) world_.RequestAnimationFrame();
}

void UiSystem::RouteTouch(const Touch& touch) {
    FingerState& state = fingers_[touch.fingerId];
    switch (touch.phase) {
        case TouchPhase::Began:
            Down(touch, state);
            break;
        case TouchPhase::Moved:
            Move(touch, state);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Up(touch, state);
            fingers_.erase(touch.fingerId);
            break;
    }
}

void UiSystem::Down(const Touch& touch, FingerState& state) {
    state = FingerState{};
    state.pressPosition = touch.position;
    state.lastPosition = touch.position;
    GameObject* hit = Raycast(touch.position).object;
    Component* handler = NearestHandler<PointerHandler>(hit);
    // Focus is dropped before OnPointerDown, so a field that takes focus in that call keeps it. A
    // press on the focused field leaves the focus alone.
    if (FocusedField() && handler != FocusedField()) Focus(nullptr);
    if (handler && dynamic_cast<PointerHandler*>(handler)->IsInteractable()) {
        state.press = handler;
        dynamic_cast<PointerHandler*>(handler)->OnPointerDown(MakeEvent(touch, touch.position, {}));
    }
    // Searched separately from the press, so the two can differ, as with a button inside a
    // draggable list.
    Component* drag = NearestHandler<DragHandler>(hit);
    if (drag && dynamic_cast<DragHandler*>(drag)->IsInteractable()) state.dragCandidate = drag;
}

void UiSystem::Move(const Touch& touch, FingerState& state) {
    if (touch.position == state.lastPosition) return;
    const Vec2 delta = touch.position - state.lastPosition;
    state.lastPosition = touch.position;
    if (!state.dragging) {
        if (!state.dragCandidate) return;
        // Measured from the press, not from the last move, and compared squared: with the
        // threshold at 10, an offset of (6, 8) gives 100 and starts the drag.
        if ((touch.position - state.pressPosition).SqrMagnitude() < dragThreshold * dragThreshold)
            return;
        state.dragging = true;
        state.drag = state.dragCandidate;
        if (state.press && state.press != state.drag) {
            // A drag that another widget takes cancels this press: no click follows.
            dynamic_cast<PointerHandler*>(state.press.Get())
                ->OnPointerUp(MakeEvent(touch, state.pressPosition, delta));
            state.press.Reset();
        }
        auto* drag = dynamic_cast<DragHandler*>(state.drag.Get());
        // The first OnDrag carries the whole distance since the press, so the threshold swallows
        // no movement: after steps of (6, 0) and (0, 8) it gets (6, 8).
        drag->OnBeginDrag(MakeEvent(touch, state.pressPosition, {}));
        if (state.drag)
            drag->OnDrag(
                MakeEvent(touch, state.pressPosition, touch.position - state.pressPosition));
        return;
    }
    if (auto* drag = dynamic_cast<DragHandler*>(state.drag.Get()))
        drag->OnDrag(MakeEvent(touch, state.pressPosition, delta));
}

void UiSystem::Up(const Touch& touch, FingerState& state) {
    const PointerEvent event =
        MakeEvent(touch, state.pressPosition, touch.position - state.lastPosition);
    if (state.dragging) {
        if (auto* drag = dynamic_cast<DragHandler*>(state.drag.Get())) drag->OnEndDrag(event);
    }
    Component* pressed = state.press.Get();
    if (!pressed) return;
    dynamic_cast<PointerHandler*>(pressed)->OnPointerUp(event);
    if (!state.press) return;
    // Handlers are compared, not objects, so a release over another child of the same button still
    // clicks.
    Component* under = NearestHandler<PointerHandler>(Raycast(touch.position).object);
    if (under == pressed) dynamic_cast<PointerHandler*>(pressed)->OnPointerClick(event);
}

}  // namespace engine::ui
