#include "ui/widgets/BubbleMove.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

using engine::ui::RectTransform;

void BubbleMove::Start() {
    engine::GameObject* top = &gameObject();
    while (top->parent()) top = top->parent();
    root = top;
}

void BubbleMove::Update() {
    world().RequestAnimationFrame();
    auto* transform = GetComponent<RectTransform>();
    if (!transform) return;
    engine::ui::Vec2 position = transform->LocalPosition();
    position.y += _speedMove * static_cast<float>(world().clock().DeltaTime());
    transform->SetLocalPosition(position);
    if (position.y >= kCloneHeight && !_clone) MakeFollower();
    if (position.y >= kEndHeight) world().Destroy(gameObject());
}

// The copy follows right below: it starts where this one's lower edge is.
void BubbleMove::MakeFollower() {
    _clone = true;
    // A top object is its own root: its copy goes beside it, not inside it.
    engine::GameObject* parent = root.Get() == &gameObject() ? nullptr : root.Get();
    engine::GameObject* copy = engine::ui::Clone(gameObject(), parent);
    if (!copy) return;
    auto* own = GetComponent<RectTransform>();
    auto* placed = copy->GetComponent<RectTransform>();
    if (!own || !placed) return;
    const engine::ui::Vec2 position = own->LocalPosition();
    placed->SetLocalPosition({position.x, position.y - placed->Size().y});
}
