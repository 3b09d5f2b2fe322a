#pragma once

// How a seat's photo is drawn.
enum class UserImageState : int {
    Normal = 0,
    Grayscale = 1,
};
