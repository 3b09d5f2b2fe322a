/*
 * Keeps the tree of scene objects and their effective active flags in step. A change of an
 * object's own flag or parent ends in RefreshHierarchy, which compares the wished state with the
 * current one and leaves callbacks and the walk into children to the World. New components go
 * through Attach, which links and registers them before Awake can run.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    const bool desired = activeSelf_ && ParentActive();
    if (desired == activeInHierarchy_) return;
    if (desired) {
        world_->Activate(*this);
    } else {
        world_->Deactivate(*this);
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    // Climbs from the new parent to its root before any link changes: meeting this object there
    // would mean a cycle, and the recursive walks would not end.
    for (auto* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("'" + name_ + "' cannot become its own descendant");
            return;
        }
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    RefreshHierarchy();
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Erasing comes first, so the clamp uses the shortened list: with three siblings, index 5
    // becomes min(5, 2) = 2, the end.
    std::erase(siblings, this);
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view name) const {
    for (auto* child : children_) {
        if (child->name_ == name) return child;
        if (auto* found = child->FindInChildren(name)) return found;
    }
    return nullptr;
}

bool GameObject::SurvivesSceneLoad() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->survivesSceneLoad_) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->Register(c);
    // Inside a build scope the object is only noted; the end of the outermost scope wakes it.
    if (world_->buildDepth_ > 0) {
        world_->builtObjects_.push_back(this);
        return;
    }
    if (activeInHierarchy_) world_->Wake(c);
}

}  // namespace engine
