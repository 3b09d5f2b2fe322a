#pragma once

// Which screen root is built.
enum class ApplicationState : int {
    None = 0,
    CheckCache = 1,
    Registration = 2,
    Login = 3,
    StartScreen = 4,
    Lobby = 5,
    Room = 6,
};

// The connection phase of the login road.
enum class CurrentState : int {
    Default = 0,
    Login = 1,  // the account is authorised
    Sleep = 2,  // paused, realtime channel closed
    Play = 3,   // the game server's login event arrived
};

// The kind of table the player is at.
enum class CurrentRoom : int {
    Public = 0,
    Private = 1,
    SitnGo = 2,
    Vip = 3,
    PvpReady = 4,
    PvpAccept = 5,
    Highroller = 6,
    SpinNGo = 7,
};
