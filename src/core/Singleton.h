#pragma once

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"
#include "engine/object/World.h"

// Base of the managers, holders and screen objects that are reached by type. The instance is the
// one that awoke last while it lives or, failing that, the first active object of type T among
// the loaded ones. When there is none, Instance() gives null and says so in the log with the
// caller's place, once until there is one again. Nothing is ever created here: the scene that
// needs a T adds it. `Base` is a component class that T extends (by default none: the plain
// component); a derived class that overrides Awake calls Singleton<T, Base>::Awake() first.
template <class T, class Base = engine::Component>
class Singleton : public Base {
  public:
    static T* Instance(engine::SourcePlace where = engine::SourcePlace::current()) {
        if (T* current = instance_.Get()) return current;
        if (engine::World* world = engine::World::TryCurrent())
            if (T* found = world->FindObjectOfType<T>()) instance_ = found;
        if (instance_) {
            absenceTold_ = false;
        } else if (!absenceTold_) {
            // Once until a T is there again: callers that look every frame stay quiet.
            absenceTold_ = true;
            engine::Log::Warning(
                "There is no " + engine::TypeName<T>() + " among the loaded objects", where);
        }
        return instance_.Get();
    }

  protected:
    Singleton() = default;
    void Awake() override {
        Base::Awake();
        instance_ = static_cast<T*>(this);
        absenceTold_ = false;
    }

  private:
    static inline engine::Ref<T> instance_;
    static inline bool absenceTold_ = false;
};
