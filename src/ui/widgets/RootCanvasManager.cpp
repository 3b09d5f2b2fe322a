/*
 * Puts each canvas group that is set through one shared reset and skips the missing ones, so the
 * call works with only some of them present.
 */
#include "ui/widgets/RootCanvasManager.h"

#include "engine/object/GameObject.h"

namespace {

void Reset(engine::ui::CanvasGroup& group) {
    group.alpha = 0;
    group.blocksRaycasts = false;
    group.interactable = false;
    group.ignoreParentGroups = false;
}

}  // namespace

void RootCanvasManager::SetCanvasToDefault() {
    if (dealerChatGroup) Reset(*dealerChatGroup);
    if (roomButtonsGroup) {
        Reset(*roomButtonsGroup);
        gameObject().SetActive(false);
    }
    if (roomMenuGroup) Reset(*roomMenuGroup);
    if (playerChatGroup) Reset(*playerChatGroup);
}
