/*
 * Moves the decorations by adding speed times the frame's time to a rotation, position or clip
 * offset, so the pace does not depend on the frame rate. Two singletons hold wheel lists and pass
 * a turn flag to their wheels; the block, the roller and the paper use it to run wheels alongside
 * their own motion. Setting `move` to None ends a slide. Absent rectangles, wheels and controllers
 * are skipped.
 */
#include "lobby/LobbyDecorations.h"

#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"

namespace lobby {
namespace {

float FrameTime(const engine::Component& component) {
    return static_cast<float>(component.world().clock().DeltaTime());
}

engine::ui::RectTransform* RectOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void SetLocalY(engine::ui::RectTransform& rect, float y) {
    rect.SetLocalPosition({rect.LocalPosition().x, y});
}

}  // namespace

void SendRotate(const Wheels& wheels, bool rotate) {
    for (const auto& wheel : wheels)
        if (ItemRotate* item = wheel.Get()) item->SendRotate(rotate);
}

void StopAllWheels() {
    if (auto* blocks = MovedWheelBlocksController::Instance()) blocks->SendRotate(false);
    if (auto* lobbyWheels = LobbyWheelController::Instance()) lobbyWheels->SendRotate(false);
}

void ItemRotate::Rotate() {
    if (auto* rect = RectOf(&gameObject())) rect->localRotation -= _speedRotate * FrameTime(*this);
}

void ItemRotate::OnEnable() {
    if (!resetInActive) return;
    if (auto* rect = RectOf(&gameObject())) rect->SetWorldRotation(0);
}

// `isNewStream` is read once here to start the coroutine, and Update then leaves the turning to
// it, so a wheel is not stepped twice a frame. The coroutine ignores `_rotate`.
void ItemRotate::Start() {
    if (isNewStream) StartCoroutine(RotateInStream(), "RotateInStreem");
}

void ItemRotate::Update() {
    if (_rotate && !isNewStream) Rotate();
}

engine::Task ItemRotate::RotateInStream() {
    // The task ends with the object: a destroyed component's tasks are stopped.
    for (;;) {
        co_await engine::EndOfFrame();
        Rotate();
    }
}

void MovedWheelBlocksController::Move(MoveDirection direction) {
    move = direction;
    SendRotate(true);
}

void MovedWheelBlocksController::Update() {
    engine::ui::RectTransform* block = RectOf(leftBlock.Get());
    if (!block) return;
    const float y = block->LocalPosition().y;
    if (move == MoveDirection::Down) {
        const float next = y - speedMove * FrameTime(*this);
        // Stops exactly on the limit: from y 0.1 at speed 10, a 0.02 s frame gives -0.1, which is
        // below 0, so Arrive places the block at 0.
        if (next < downPosition)
            Arrive(downPosition);
        else
            SetLocalY(*block, next);
    } else if (move == MoveDirection::Up) {
        const float next = y + speedMove * FrameTime(*this);
        if (next > upPosition)
            Arrive(upPosition);
        else
            SetLocalY(*block, next);
    }
}

void MovedWheelBlocksController::Arrive(float y) {
    move = MoveDirection::None;
    SendRotate(false);
    if (auto* block = RectOf(leftBlock.Get())) SetLocalY(*block, y);
}

void RollerMove::Update() {
    if (move != MoveDirection::Down) return;
    auto* rect = RectOf(&gameObject());
    if (!rect) return;
    float y = rect->LocalPosition().y - speedMove * FrameTime(*this);
    // Clearing `move` makes the landing, and the stopping of the wheels, happen once per drop.
    if (y < kLandedY) {
        move = MoveDirection::None;
        StopAllWheels();
        y = kLandedY;
    }
    SetLocalY(*rect, y);
}

void OpenClubPaper::Start() {
    move = MoveDirection::Down;
    component = gameObject().GetComponent<engine::ui::Image>();
    if (auto* blocks = MovedWheelBlocksController::Instance()) blocks->SendRotate(true);
}

void OpenClubPaper::Update() {
    engine::ui::Image* paper = component.Get();
    if (move != MoveDirection::Down || !paper) return;
    if (paper->clipRect.y > 0) {
        paper->clipRect.y -= FrameTime(*this) * speedMove;
    } else {
        paper->clipRect.y = 0;
        move = MoveDirection::None;
    }
}

void Rotate::Start() {
    if (auto* rect = RectOf(&gameObject())) {
        angle.z = rect->WorldRotation();
        width_ = rect->localScale.x;
    }
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * FrameTime(*this);
    auto* rect = RectOf(&gameObject());
    if (!rect) return;
    rect->SetWorldRotation(angle.z);
    // Scales from the width saved in Start, so frames do not compound. After 0.6 s the angle is 60
    // and the width is half; at 90 it is zero, and at 180 it is full but mirrored.
    rect->localScale.x = width_ * std::cos(angle.y * std::numbers::pi_v<float> / 180);
}

}  // namespace lobby
