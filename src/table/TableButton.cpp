#include "table/TableButton.h"

#include "engine/object/GameObject.h"

void TableButton::Awake() {
    button_ = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* button = button_.Get()) button->onClick.Add(this, &TableButton::Click);
}

void TableButton::OnDestroy() {
    if (engine::ui::Button* button = button_.Get())
        button->onClick.Remove(this, &TableButton::Click);
}
