/*
 * Adds a click listener in Start and removes it in OnDestroy, so disabling the component in
 * between neither drops nor doubles it; a click activates the target object.
 */
#include "ui/widgets/ActivateObject.h"

#include "engine/object/GameObject.h"
#include "engine/ui/ButtonListening.h"

void ActivateObject::Start() {
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, component), this,
                               &ActivateObject::OnClick, true);
}

void ActivateObject::OnDestroy() {
    engine::ui::ListenToClicks(component.Get(), this, &ActivateObject::OnClick, false);
}

void ActivateObject::OnClick() {
    if (targetObject && !targetObject->activeSelf()) targetObject->SetActive(true);
}
