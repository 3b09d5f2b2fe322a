/*
 * Turns one-finger touches into presses, clicks and swipes on whatever the ray cast finds.
 * CustomButtonHelper and SwipeController poll the touch in Update: its begin presses a button and
 * remembers it, its end decides on a click or swipe and releases that button. The click target is
 * looked up again at the lift, so it may differ from what was pressed. Clicks go through
 * ICustomButton, so the helpers need not know the component's class.
 */
#include "ui/widgets/CustomButton.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::ui::RaycastHit;
using engine::ui::Selectable;
using engine::ui::TouchPhase;
using engine::ui::UiSystem;
using engine::ui::Vec2;

std::vector<RaycastHit> HitsAt(Vec2 point) {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->RaycastAll(point) : std::vector<RaycastHit>{};
}

// The up-down button of the first hit object that has one, pressed.
Selectable* PressFirstUpDown(Vec2 point) {
    for (const RaycastHit& hit : HitsAt(point)) {
        if (auto* button = hit.object->GetComponent<Selectable>()) {
            button->Press();
            return button;
        }
    }
    return nullptr;
}

// ICustomButton is not an engine component, so the object's components are tried one by one with a
// cast.
ICustomButton* FindCustomButton(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (auto* button = dynamic_cast<ICustomButton*>(c.get())) return button;
    return nullptr;
}

// Clicks the first hit object that carries a custom button.
void ClickFirstCustomButton(Vec2 point) {
    for (const RaycastHit& hit : HitsAt(point)) {
        if (ICustomButton* button = FindCustomButton(*hit.object)) {
            button->Click();
            return;
        }
    }
}

// The one finger on the screen, or null when there is none or more than one.
const engine::ui::Touch* SingleTouch() {
    engine::ui::Input* input = engine::ui::Input::Current();
    // With a second finger down, both Update methods return before they touch their press state.
    if (!input || input->TouchCount() != 1) return nullptr;
    return &input->GetTouch(0);
}

}  // namespace

void CustomButton::Click() {
    if (OnClick) OnClick();
}

void CustomButtonHelper::OnEnable() {
    if (!area) area = GetComponent<engine::ui::ScrollRect>();
    if (area) area->onValueChanged.Add(this, &CustomButtonHelper::OnScroll);
}

void CustomButtonHelper::OnDisable() {
    if (area) area->onValueChanged.Remove(this, &CustomButtonHelper::OnScroll);
}

void CustomButtonHelper::OnScroll(Vec2) {
    scroll = true;
    checkScrollTime = world().clock().Time();
}

void CustomButtonHelper::Update() {
    // Cleared before the touch is read, so a lift in this same frame can click. After a last
    // scroll at 10.0 s, a lift at 10.1 s does not click and one at 10.3 s does.
    if (scroll && world().clock().Time() - checkScrollTime > kScrollSettleSeconds) scroll = false;
    const engine::ui::Touch* touch = SingleTouch();
    if (!touch) return;
    if (touch->phase == TouchPhase::Began) {
        if (!scroll) component = PressFirstUpDown(touch->position);
    } else if (touch->phase == TouchPhase::Ended) {
        if (!scroll) ClickFirstCustomButton(touch->position);
        // Outside the scroll check: a press made before the list began to scroll must still be
        // released.
        if (component) component->Release();
        component = nullptr;
    }
}

void SwipeController::Update() {
    const engine::ui::Touch* touch = SingleTouch();
    if (!touch) return;
    if (touch->phase == TouchPhase::Began) {
        UiSystem* ui = UiSystem::Current();
        if (ui && ui->Raycast(touch->position).object == &gameObject()) {
            startPosition = touch->position;
            startHit = true;
            Down(touch->position);
        }
    } else if (touch->phase == TouchPhase::Ended && startHit) {
        endPosition = touch->position;
        direction = endPosition - startPosition;
        moveLength = direction.x * direction.x + direction.y * direction.y;
        // A stroke of no length keeps its zero direction; dividing by it would give no valid
        // numbers.
        if (moveLength > 0) {
            const float length = std::sqrt(moveLength);
            direction = direction * (1 / length);
        }
        // Both sides are squared lengths: a minFingerMove of 100 means 10 units. A stroke of (30,
        // 10) has direction.x of about 0.95 and counts as a swipe; (30, 20) has about 0.83 and
        // raises nothing, not even a click.
        if (moveLength > minFingerMove) {
            if (direction.x >= kSideward) {
                if (OnSwipeLeft) OnSwipeLeft();
            } else if (direction.x <= -kSideward) {
                if (OnSwipeRight) OnSwipeRight();
            }
        } else {
            Click(touch->position);
        }
        startHit = false;
        Up();
    }
}

void SwipeController::Down(Vec2 point) {
    UpDownComponent = PressFirstUpDown(point);
}

void SwipeController::Click(Vec2 point) {
    ClickFirstCustomButton(point);
}

void SwipeController::Up() {
    if (UpDownComponent) UpDownComponent->Release();
    UpDownComponent = nullptr;
}
