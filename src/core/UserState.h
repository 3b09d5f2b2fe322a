#pragma once

// Where the signed-in player is and what he does at the table.
enum class UserState : int {
    None = 0,
    StartScreen = 1,
    Lobby = 2,
    Room = 3,
    Play = 4,
    Fold = 5,
    SitIn = 6,
    NoMoney = 7,
    AllIn = 8,
};
