#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/event/Tracked.h"
#include "engine/object/Component.h"

namespace engine {

class World;

// A scene object: a name, a tag, an active flag, a parent, children and components. It is
// active in the hierarchy when it and all its parents are active. Created and destroyed through
// its World.
class GameObject : public Tracked {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent);
    // Moves the object to position `index` among its parent's children (the last position when
    // `index` is past the end); children draw and take taps in that order. Nothing for a top
    // object.
    void SetSiblingIndex(std::size_t index);
    // The first direct child with that name, or null.
    GameObject* FindChild(std::string_view name) const;
    // The first object with that name in the subtree below (depth first), or null.
    GameObject* FindInChildren(std::string_view name) const;

    World& world() const { return *world_; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Adds a component; its Awake (and OnEnable) run at once when the object is active.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = CastTo<T>(*c)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = CastTo<T>(*c); t && !c->destroyPending_) out.push_back(t);
        return out;
    }

    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name);

    // The component as a T, or null. A component of just that type is known by the type's
    // identity, without the walk through its bases that a dynamic cast takes.
    template <class T>
    static T* CastTo(Component& component) {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>)
            if (typeid(component) == typeid(T)) return static_cast<T*>(&component);
        return dynamic_cast<T*>(&component);
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        auto mine = GetComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
        for (auto* child : children_) child->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void Expire() { EndLife(); }
    void RefreshHierarchy();
    bool ParentActive() const { return parent_ == nullptr || parent_->activeInHierarchy_; }
    bool SurvivesSceneLoad() const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool survivesSceneLoad_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
