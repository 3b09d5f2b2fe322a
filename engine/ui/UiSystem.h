#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {

class InputField;

// One hit of a tap ray: the object whose graphic lies under the point.
struct RaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
};

// The UI of one World: its input and the routing of taps, drags, the wheel and typing to widgets.
// Its input stage first calls the input pump (the window's event poll, when there is a window),
// then moves the queued input into the frame, places the children of layout groups, then routes
// the input. Create it after its World and destroy it before.
// Taps go to the topmost tap target under the finger (graphics with raycastTarget, inside every
// RectMask above them, under canvas groups that block taps; later in the drawing order is higher).
// The nearest pointer handler at or above that object takes the press; when it is not
// interactable the tap is lost (it does not fall through to what lies below).
// The newest UiSystem is the current one.
class UiSystem {
  public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    World& world() { return world_; }
    Input& input() { return input_; }
    void SetInputPump(std::function<void(Input&)> pump) { pump_ = std::move(pump); }

    // Every tap target under the point, topmost first.
    std::vector<RaycastHit> RaycastAll(Vec2 point) const;
    // The topmost, or an empty hit.
    RaycastHit Raycast(Vec2 point) const;

    // Distance a finger must move before a drag starts, in logical units.
    float dragThreshold = 10;

    InputField* FocusedField() const;
    void Focus(InputField* field);

  private:
    struct FingerState {
        Ref<Component> press;  // the pointer handler that took the press
        Ref<Component> drag;   // the drag handler, once a drag started
        Ref<Component> dragCandidate;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };
    void RunInput();
    void RouteTouch(const Touch& touch);
    void Down(const Touch& touch, FingerState& state);
    void Move(const Touch& touch, FingerState& state);
    void Up(const Touch& touch, FingerState& state);

    UiSystem* previous_;
    World& world_;
    Input input_;
    std::function<void(Input&)> pump_;
    std::map<int, FingerState> fingers_;
    Ref<Component> focused_;
    int inputHook_ = 0;
};

}  // namespace engine::ui
