#pragma once

// The lobby's room-kind tabs, as the selected tab names them. Not the numbering of CurrentRoom
// or of the room list's view states: compare by meaning.
enum class Rooms : int {
    Public = 0,
    Private = 1,
    Vip = 2,
    SitnGo = 3,
    AllIn = 4,
    Highroller = 5,
    SpinNGo = 6,
};
