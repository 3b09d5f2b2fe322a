#pragma once

// Whether effects and music may sound. Effects play in PlayAll, PlaySFX and MuteMusic.
enum class AudioState : int {
    PlayAll = 0,
    PlayMusic = 1,
    PlaySFX = 2,
    MuteMusic = 3,
    MuteSFX = 4,
    MuteAll = 5,
};
