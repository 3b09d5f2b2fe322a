/*
 * Subscribes Click to the taps of the object's button on awake and unsubscribes it on destroy.
 */
#include "table/TableButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/ButtonListening.h"

void TableButton::Awake() {
    button_ = GetComponent<engine::ui::Button>();
    engine::ui::ListenToClicks(button_.Get(), this, &TableButton::Click, true);
}

void TableButton::OnDestroy() {
    engine::ui::ListenToClicks(button_.Get(), this, &TableButton::Click, false);
}
