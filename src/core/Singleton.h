#pragma once

#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"
#include "engine/object/World.h"

// Base of the managers and holders: the instance is the object of type T found in the loaded
// scenes or, when there is none, a new object named after the type that carries a T. `Base` is a
// component class that T extends (by default none: the plain component).
template <class T, class Base = engine::Component>
class Singleton : public Base {
  public:
    static T* Instance() {
        if (T* current = instance_.Get()) return current;
        engine::World* world = engine::World::TryCurrent();
        if (world) {
            if (T* found = world->FindObjectOfType<T>()) {
                instance_ = found;
            } else {
                instance_ = &world->CreateObject(engine::TypeName<T>()).template AddComponent<T>();
            }
        }
        if (!instance_)
            engine::Log::Error("An instance of " + engine::TypeName<T>() + " is not found !!!");
        return instance_.Get();
    }

  protected:
    Singleton() = default;

  private:
    static inline engine::Ref<T> instance_;
};

// Base of screen objects that register themselves as the instance when they awake. A derived
// class that overrides Awake calls SingletonCustom<T>::Awake() first.
template <class T>
class SingletonCustom : public engine::Component {
  public:
    static T* Instance() { return instance_.Get(); }

  protected:
    SingletonCustom() = default;
    void Awake() override { instance_ = static_cast<T*>(this); }

  private:
    static inline engine::Ref<T> instance_;
};
