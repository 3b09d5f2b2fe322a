#pragma once

#include "core/Singleton.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"

// The canvas groups of the table's chats, button bar and menu, put back to hidden before the
// main scene is loaded again.
class RootCanvasManager : public Singleton<RootCanvasManager> {
  public:
    engine::Ref<engine::ui::CanvasGroup> dealerChatGroup;
    engine::Ref<engine::ui::CanvasGroup> roomButtonsGroup;
    engine::Ref<engine::ui::CanvasGroup> roomMenuGroup;
    engine::Ref<engine::ui::CanvasGroup> playerChatGroup;

    // Each group that exists: invisible, not taking taps, not interactable, following its
    // parents. The manager's own object is hidden once the button bar's group is reset.
    void SetCanvasToDefault();
};
