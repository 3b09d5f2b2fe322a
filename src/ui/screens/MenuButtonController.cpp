#include "ui/screens/MenuButtonController.h"

#include "engine/object/GameObject.h"

void MenuButtonController::HidePanel() {
    if (background) background->SetActive(false);
    if (settingsPanel) settingsPanel->SetActive(false);
    isActive = false;
}
