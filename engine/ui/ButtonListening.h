#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace engine::ui {

// Adds `handler` of `owner` to the clicks of `button` (`on`), or takes it away; nothing without a
// button. What a component that listens to a button does when it is enabled and disabled.
template <class T>
void ListenToClicks(Button* button, T* owner, void (T::*handler)(), bool on) {
    if (!button) return;
    if (on) {
        button->onClick.Add(owner, handler);
    } else {
        button->onClick.Remove(owner, handler);
    }
}

// The button that `owner` listens to: the one in `field`, else the one on its own object, which
// `field` then keeps.
inline Button* OwnButton(Component& owner, Ref<Button>& field) {
    if (!field) field = owner.GetComponent<Button>();
    return field.Get();
}

}  // namespace engine::ui
