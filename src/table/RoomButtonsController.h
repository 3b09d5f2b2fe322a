#pragma once

#include <array>
#include <functional>
#include <initializer_list>

#include "core/Singleton.h"
#include "engine/loop/Task.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "table/RoomButton.h"
#include "table/TableContext.h"
#include "table/TableFollowing.h"
#include "ui/TableInterfaces.h"

// The table's button bar: Menu, Exit, Join and Leave waiting list, Rebuy, Play and Stop. It
// routes each item's tap to its handler, shows and hides items by name and blocks the Menu button
// while the own turn runs. Which items a player sees is decided by RightUIController.
//
// Life: the instance from its awake step; at its start it hides itself, wires its items (each
// found among its children by its RoomButton name, inactive ones included, and deactivated) and
// follows the turn, room-shown and popup-shown events until it is destroyed. It becomes visible
// when the room screen is shown. It follows the table's state of the context it is handed: a
// player who sits down at the table's last free place hides Play.
class RoomButtonsController : public Singleton<RoomButtonsController>,
                              public TableButtonBar,
                              public TableContextUser {
  public:
    // The frame task of the Spin'n'Go start's pause of Stop and Exit.
    static constexpr const char* kStopAndExitTask = "ActivateStopAndExitButtonsForFewSeconds";

    engine::Ref<engine::ui::CanvasGroup> m_view;  // layout: the bar's canvas group
    // The handlers of the items, in RoomButtonName order.
    std::array<std::function<void()>, kRoomButtonCount> click;
    // The items, by RoomButtonName; an item the layout lacks stays empty.
    std::array<engine::Ref<RoomButton>, kRoomButtonCount> roomButton;
    bool blockClick = false;  // the own turn is running

    bool isActive() const;
    void SetActive(bool enable) override;
    void ShowButton(std::initializer_list<RoomButtonName> names);
    void HideButton(std::initializer_list<RoomButtonName> names);
    void HideAllButtons() override;
    // The item is there and active.
    bool IsShown(RoomButtonName name) const;
    void DisableBlock() override { blockClick = false; }
    void ActivateStopAndExitButtonsForFewSeconds(float seconds) override;
    void SetInteractiveState(bool) {}

    void OnOpenMenuClick();
    void OnExitClick();
    void OnJoinWLClick();
    void OnLeaveWLClick();
    void OnRebuyClick();
    void OnPlayNowClick();
    void OnStopClick();
    void TurnHandler(int id);
    void ShowRoomHandler() { SetActive(true); }

  protected:
    void Start() override;
    void OnDestroy() override;
    void TableContextHanded() override;

  private:
    void OnTableNews(const TableState& state, const TableNews& news);
    void SetShown(std::initializer_list<RoomButtonName> names, bool shown);
    engine::Task ShowStopAndExitAfter(float seconds);

    bool subscribed_ = false;
    TableFollowing following_;
};
