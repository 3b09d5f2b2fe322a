/*
 * Finds the nearest SitDownController once, in Awake, climbing from the button's own object, and
 * passes it a step of 1 or -1 per tap; without one a tap does nothing.
 */
#include "table/AddRateButton.h"

#include "engine/object/GameObject.h"
#include "table/SitDownController.h"

void AddRateButton::Awake() {
    for (const engine::GameObject* object = &gameObject(); object && !window_;
         object = object->parent())
        window_ = object->GetComponent<SitDownController>();
}

void AddRateButton::Click() {
    if (SitDownController* window = window_.Get()) window->InitRate(ident == Ident::Right ? 1 : -1);
}
