#pragma once

#include "engine/object/Component.h"
#include "engine/ui/Button.h"

// Which button of the table's button bar an item is; the bar's items are laid out in this order.
enum class RoomButtonName : int {
    OpenMenu = 0,
    Exit = 1,
    JoinWL = 2,
    LeaveWL = 3,
    Rebuy = 4,
    Play = 5,
    Stop = 6,
};

inline constexpr int kRoomButtonCount = 7;

// The identity of one item of the table's button bar.
class RoomButton : public engine::Component {
  public:
    RoomButtonName m_name = RoomButtonName::OpenMenu;

    // The button on the same object, or null.
    engine::ui::Button* button() const { return GetComponent<engine::ui::Button>(); }
};
