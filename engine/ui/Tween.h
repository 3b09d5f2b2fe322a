#pragma once

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

enum class Ease { Linear, OutQuad, InOutQuad };

// Moves an object's pivot to a point of the logical screen over a time of game time (it stands
// still while the time scale is 0), then calls back once, after the object has arrived. A new move
// of the same object replaces the running one (whose callback is then never called); a destroyed
// or deactivated object ends its move without the callback. The object needs a RectTransform.
class Tween : public Component {
  public:
    static Tween* MoveTo(GameObject& object, Vec2 target, double seconds,
                         std::function<void()> onComplete = {}, Ease ease = Ease::OutQuad);
    // The same in the parent's space (the pivot relative to the parent's pivot).
    static Tween* MoveLocalTo(GameObject& object, Vec2 target, double seconds,
                              std::function<void()> onComplete = {}, Ease ease = Ease::OutQuad);
    // Ends the object's move where it is, without the callback.
    static void Stop(GameObject& object);

    bool IsRunning() const { return running_; }

  protected:
    void Update() override;
    void OnDisable() override { running_ = false; }

  private:
    void Begin(Vec2 target, bool local, double seconds, std::function<void()> onComplete,
               Ease ease);
    Vec2 Current() const;
    void Place(Vec2 point);

    Vec2 from_;
    Vec2 to_;
    bool local_ = false;
    double duration_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool running_ = false;
    std::function<void()> onComplete_;
};

float ApplyEase(Ease ease, float t);

}  // namespace engine::ui
