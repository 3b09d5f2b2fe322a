#include "ui/widgets/ActivateObject.h"

#include "engine/object/GameObject.h"

void ActivateObject::Start() {
    if (!component) component = GetComponent<engine::ui::Button>();
    if (component) component->onClick.Add(this, &ActivateObject::OnClick);
}

void ActivateObject::OnDestroy() {
    if (component) component->onClick.Remove(this, &ActivateObject::OnClick);
}

void ActivateObject::OnClick() {
    if (targetObject && !targetObject->activeSelf()) targetObject->SetActive(true);
}
