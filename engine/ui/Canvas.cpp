/*
 * Both look-ups walk from the object itself up its parents and pass over disabled components.
 */
#include "engine/ui/Canvas.h"

namespace engine::ui {

Canvas* NearestCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
    return nullptr;
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Checked after the group's own values are applied: alpha 0.5 here under a parent's 0.4
        // gives 0.5, not 0.2.
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine::ui
