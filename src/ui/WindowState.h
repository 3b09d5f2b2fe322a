#pragma once

#include <cstdint>

// The variant a popup is opened in, handed to it with its data; the popup interprets it.
// Room is also the application's state while a table is running.
enum class WindowState : std::int32_t {
    Null = 0,
    BuyChips = 1,
    BuyVip = 2,
    Buddy_Accepted = 3,
    Buddy_Declined = 4,
    Gift_Accepted = 5,
    Gift_Declined = 6,
    Profile_Player = 7,
    ProFile = 8,
    HelpSupport = 9,
    Settings = 10,
    PvpDeclined = 11,
    Room = 12,
};
