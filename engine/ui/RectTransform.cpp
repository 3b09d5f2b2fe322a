/*
 * Derives sizes and placements anew on each call by walking up the parents; nothing is cached, so
 * a change to a parent shows at once and the cost grows with depth. The setters solve the same
 * formulas backwards: SetSize changes only sizeDelta, and SetPosition goes through
 * SetLocalPosition to change only anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
Vec2 logicalResolution{1280, 720};
}

Vec2 LogicalResolution() {
    return logicalResolution;
}
void SetLogicalResolution(Vec2 size) {
    logicalResolution = size;
}

RectTransform* RectTransform::ParentRect() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* rect = p->GetComponent<RectTransform>()) return rect;
    return nullptr;
}

Vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : LogicalResolution();
}

Vec2 RectTransform::ParentPivot() const {
    const RectTransform* parent = ParentRect();
    // Without a parent the origin is the lower-left corner of the logical screen, as in
    // WorldPlacement().
    return parent ? parent->pivot : Vec2{0, 0};
}

Vec2 RectTransform::Size() const {
    return ParentSize() * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    // In a parent 200 wide with anchors 0 and 1, a width of 180 is stored as -20.
    sizeDelta = size - ParentSize() * (anchorMax - anchorMin);
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    // Relative to the parent's pivot: a parent 200 wide with pivot 0.5 starts at -100. Anchors 0
    // and 1 with an own pivot of 0.5 add 100, so the result is anchoredPosition itself.
    const Vec2 parentMin = Vec2{0, 0} - parentPivot * parentSize;
    const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentMin + anchor * parentSize + anchoredPosition;
}

Placement RectTransform::ChildPlacement(const Placement& parent, Vec2 parentSize, Vec2 parentPivot,
                                        const RectTransform& child) {
    // The child's pivot is placed with the parent's scale only; its own scale acts on its
    // rectangle and its children. Angles merely add up and do not shift the origin.
    return Placement{parent.Apply(child.AnchorReference(parentSize, parentPivot)),
                     parent.scale * child.localScale, parent.angle + child.localRotation};
}

Placement RectTransform::WorldPlacement() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return ChildPlacement(Placement{}, LogicalResolution(), Vec2{0, 0}, *this);
    return ChildPlacement(parent->WorldPlacement(), parent->Size(), parent->pivot, *this);
}

Rect RectTransform::WorldRect() const {
    const Placement placement = WorldPlacement();
    const Rect local = LocalRect();
    const Vec2 min = placement.Apply(local.min());
    const Vec2 size = local.size() * placement.scale;
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::Position() const {
    return WorldPlacement().origin;
}

void RectTransform::SetPosition(Vec2 position) {
    const RectTransform* parent = ParentRect();
    const Placement parentPlacement = parent ? parent->WorldPlacement() : Placement{};
    // Inverse takes out the parent's origin and scale: with origin 100 and scale 2, screen
    // position 140 becomes local 20.
    SetLocalPosition(parentPlacement.Inverse(position));
}

Vec2 RectTransform::LocalPosition() const {
    return AnchorReference(ParentSize(), ParentPivot());
}

void RectTransform::SetLocalPosition(Vec2 position) {
    // The local position is anchoredPosition plus a term that does not depend on it, so adding the
    // difference reaches the target without knowing the anchors.
    anchoredPosition = anchoredPosition + (position - LocalPosition());
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return WorldPlacement().Inverse(screen);
}

}  // namespace engine::ui
