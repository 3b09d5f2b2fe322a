#pragma once

#include <algorithm>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/World.h"

// Base of the interfaces through which the realtime handlers of this layer reach the screens and
// handlers above it. An implementation is listed as it is made and taken off as it goes, so that
// it is found without walking the loaded objects: the one found is the first made of those that a
// look-up by type would find (a component of the current world, on an active object, not being
// destroyed); none while there is none.
template <class Interface>
class Hook {
  public:
    static Interface* Listed() {
        const engine::World* current = engine::World::TryCurrent();
        if (!current) return nullptr;
        for (Entry& entry : Entries()) {
            Interface* hook = static_cast<Interface*>(entry.hook);
            // Taken once the implementation is whole; an implementation that is no component is
            // never found, as by a look-up by type.
            if (!entry.component) entry.component = dynamic_cast<engine::Component*>(hook);
            if (entry.component && &entry.component->world() == current &&
                engine::World::IsFindable(*entry.component))
                return hook;
        }
        return nullptr;
    }

  protected:
    Hook() { Entries().push_back({this, nullptr}); }
    Hook(const Hook&) : Hook() {}
    Hook& operator=(const Hook&) { return *this; }
    ~Hook() {
        std::erase_if(Entries(), [this](const Entry& entry) { return entry.hook == this; });
    }

  private:
    struct Entry {
        Hook* hook;
        engine::Component* component;
    };
    // Never destroyed: an implementation may outlive the static objects.
    static std::vector<Entry>& Entries() {
        static auto* entries = new std::vector<Entry>;
        return *entries;
    }
};
