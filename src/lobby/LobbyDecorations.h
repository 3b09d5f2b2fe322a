#pragma once

#include <functional>
#include <vector>

#include "core/Singleton.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

// The lobby's and club screens' moving decorations: cog wheels that turn while a roller or a
// block slides into place, a roller that drops in, a sliding block, a club paper that unrolls and
// a turning item. They take no input and send nothing.
namespace lobby {

enum class MoveDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// One wheel: turns clockwise at `_speedRotate` degrees a second while `_rotate` is set, or every
// frame from the end of each frame on when `isNewStream` is set.
class ItemRotate : public engine::Component {
  public:
    float _speedRotate = 10;
    bool _rotate = false;
    bool isNewStream = false;
    bool resetInActive = false;  // shown again: the turn on the screen goes back to none

    void SendRotate(bool rotate) { _rotate = rotate; }
    // One step of turning for the frame's time.
    void Rotate();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    engine::Task RotateInStream();
};

using Wheels = std::vector<engine::Ref<ItemRotate>>;
// Starts or stops every wheel of the list that is there.
void SendRotate(const Wheels& wheels, bool rotate);

// The lobby's wheels, turning from the start.
class LobbyWheelController : public Singleton<LobbyWheelController> {
  public:
    Wheels wheels;
    void SendRotate(bool rotate) { lobby::SendRotate(wheels, rotate); }

  protected:
    void Start() override { SendRotate(true); }
};

// A block that slides down to `downPosition` or up to `upPosition` while its wheels turn.
class MovedWheelBlocksController : public Singleton<MovedWheelBlocksController> {
  public:
    MoveDirection move = MoveDirection::None;
    engine::Ref<engine::GameObject> leftBlock;
    Wheels wheels;
    float downPosition = 0;
    float upPosition = 170;
    float speedMove = 10;

    void SendRotate(bool rotate) { lobby::SendRotate(wheels, rotate); }
    // Starts the block towards that side and its wheels.
    void Move(MoveDirection direction);

  protected:
    void Start() override { move = MoveDirection::None; }
    void Update() override;

  private:
    void Arrive(float y);
};

// Stops the wheels of both controllers that are there.
void StopAllWheels();

// A roller that drops in when the screen opens and stops every wheel when it lands at y −45.
class RollerMove : public engine::Component {
  public:
    static constexpr float kLandedY = -45;
    MoveDirection move = MoveDirection::None;
    float speedMove = 10;

  protected:
    void Start() override { move = MoveDirection::Down; }
    void Update() override;
};

// A club paper that unrolls: its picture's clip rectangle falls to y 0 while the block's wheels
// turn.
class OpenClubPaper : public engine::Component {
  public:
    MoveDirection move = MoveDirection::None;
    float speedMove = 10;
    engine::Ref<engine::ui::Image> component;

  protected:
    void Start() override;
    void Update() override;
};

// An item turning about the vertical axis at 100 degrees a second. The screen is flat: the turn
// shows as the item's width, which narrows to an edge and widens again (mirrored) each half turn.
class Rotate : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 100;
    struct Angles {
        float x = 0, y = 0, z = 0;
    };
    Angles angle;

  protected:
    void Start() override;
    void Update() override;

  private:
    float width_ = 1;  // the scale the item had before it turned
};

// A callback runner that nothing calls; its frame step does nothing.
class RotateController : public Singleton<RotateController> {
  public:
    using Func = std::function<void()>;
    void Rotate(const Func& func) {
        if (func) func();
    }
};

}  // namespace lobby
