/*
 * Enabled groups add themselves to one shared list, and RunLayoutGroups picks those of a world out
 * of it and rebuilds them by depth. Rebuild writes the children's anchors, size and position along
 * its direction only; the other axis stays as the child has it. A group that fits its content
 * changes its own size, which a group above it then reads, so inner groups must come first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// The enabled groups on active objects, of every world, in the order they were enabled.
std::vector<LayoutGroup*>& EnabledGroups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

void Forget(LayoutGroup* group) {
    std::erase(EnabledGroups(), group);
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

LayoutGroup::~LayoutGroup() {
    // The list holds raw pointers, so the entry must be gone before the object is.
    Forget(this);
}

void LayoutGroup::OnEnable() {
    // Removing first keeps the list free of duplicates when a group is enabled twice.
    Forget(this);
    EnabledGroups().push_back(this);
}

void LayoutGroup::OnDisable() {
    Forget(this);
}

void LayoutGroup::Rebuild() {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    const bool vertical = direction == Direction::Vertical;
    float cursor = paddingStart;
    int placed = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        if (placed++ > 0) cursor += spacing;
        // Read before the anchors change, because Size() depends on them: a child stretched over
        // its parent would otherwise lose the stretched part.
        const Vec2 size = rect->Size();
        if (vertical) {
            // Anchored to the top edge: the child's top lies `cursor` below the group's top.
            rect->anchorMin.y = rect->anchorMax.y = 1;
            rect->sizeDelta.y = size.y;
            // With cursor 10, pivot 0.5 and height 40 the pivot lies at -10 - 20 = -30, so the
            // child covers 10 to 50 below the top.
            rect->anchoredPosition.y = -cursor - (1 - rect->pivot.y) * size.y;
            cursor += size.y;
        } else {
            rect->anchorMin.x = rect->anchorMax.x = 0;
            rect->sizeDelta.x = size.x;
            rect->anchoredPosition.x = cursor + rect->pivot.x * size.x;
            cursor += size.x;
        }
    }
    if (!fitContent) return;
    const float total = cursor + paddingEnd;
    const Vec2 size = own->Size();
    own->SetSize(vertical ? Vec2{size.x, total} : Vec2{total, size.y});
}

void RunLayoutGroups(const World& world) {
    std::vector<LayoutGroup*> groups;
    for (LayoutGroup* group : EnabledGroups())
        if (&group->world() == &world) groups.push_back(group);
    // Stable, so groups of equal depth keep the order in which they were enabled.
    std::stable_sort(groups.begin(), groups.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
        return Depth(a->gameObject()) > Depth(b->gameObject());
    });
    for (LayoutGroup* group : groups) group->Rebuild();
}

}  // namespace engine::ui
