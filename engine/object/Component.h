#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/event/Tracked.h"
#include "engine/loop/Task.h"

namespace engine {

class GameObject;
class World;

// A piece of behaviour on a scene object. The engine calls its steps:
//   Awake    once, when it is added to an active object (or at the object's first activation)
//   OnEnable each time it becomes enabled on an active object
//   Start    once, just before its first Update
//   Update   once per frame while enabled on an active object
//   OnDisable when it stops being enabled or its object becomes inactive
//   OnDestroy when it is destroyed (after OnDisable)
// and, on enabled components of active objects in creation order, the application's own
// notifications: OnApplicationPause (true when the app goes to the background, false when it
// returns), OnApplicationFocus and OnApplicationQuit (once, before the world goes away).
class Component : public Tracked {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a frame task owned by this component; it runs at once up to its first wait and ends
    // when the object is destroyed or deactivated. Refused (logged) on an inactive object.
    TaskHandle StartCoroutine(Task task, std::string name = {});
    void StopCoroutine(std::string_view name);
    void StopCoroutine(const TaskHandle& task);
    void StopAllCoroutines();

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyPending_ = false;
    std::size_t registryIndex_ = 0;  // place in the world's creation-order list

    void Expire() { EndLife(); }
};

}  // namespace engine
