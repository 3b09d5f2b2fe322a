/*
 * Ties a component to its game object and to the world's task scheduler. Its tasks carry the
 * component as owner and the result of Watch as its life, so they can be stopped together and end
 * once that life expires.
 */
#include "engine/object/Component.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

World& Component::world() const {
    return gameObject_->world();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object, or before the component has awoken, only the flag changes.
    if (!gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled) {
        world().Wake(*this);
    } else {
        world().DisableComponent(*this);
    }
}

TaskHandle Component::StartCoroutine(Task task, std::string name) {
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("'" + name + "' not started: object '" +
                     gameObject_->name() + "' is inactive");
        // The empty handle reads as done, and the task is freed without having run.
        return TaskHandle();
    }
    return world().tasks().Start(std::move(task), std::move(name), this, Watch());
}

void Component::StopCoroutine(std::string_view name) {
    world().tasks().StopNamed(this, name);
}

void Component::StopCoroutine(const TaskHandle& task) {
    world().tasks().Stop(task);
}

void Component::StopAllCoroutines() {
    world().tasks().StopAllOf(this);
}

}  // namespace engine
