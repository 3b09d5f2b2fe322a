#pragma once

// Which screen root is built.
enum class ApplicationState : int {
    None = 0,
    CheckChashe = 1,
    Registration = 2,
    Login = 3,
    StartScreen = 4,
    Lobby = 5,
    Room = 6,
};
