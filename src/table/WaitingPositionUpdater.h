#pragma once

#include "core/Singleton.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"

struct UpdateWaitListData;

// The two waiting-list labels beside the table's button bar: how many players wait and, while
// the player is on the list, his place. They follow the room's waiting-list records while the
// component is enabled, and the game state's waiting-list fields when the bar is set up.
//
// The own place (`startIndex`) is set by the own "add" record and only lowered by removals ahead
// of it; leaving the list does not reset it.
class WaitingPositionUpdater : public Singleton<WaitingPositionUpdater>,
                               public TableContextUser {
  public:
    static constexpr const char* kWaitingPlayers = "WAITING PLAYERS: ";
    static constexpr const char* kYourPosition = "YOUR POSITION: ";

    engine::Ref<engine::ui::Text> waitingPlayers;  // layout
    engine::Ref<engine::ui::Text> yourPosition;    // layout
    int startIndex = 0;

    void SetData(const UpdateWaitListData& data);
    void UpdateData();
    void EnableWaitingData(bool enable);
    void EnablePositionData(bool enable);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowPosition(int position);

    bool listening_ = false;
};
