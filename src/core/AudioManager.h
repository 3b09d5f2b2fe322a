#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/AudioClipName.h"
#include "core/AudioState.h"
#include "core/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Task.h"

// Plays the game's sound effects by name and holds the sound state that decides whether they may
// play; the state follows the player's server-side volume setting when the account data arrives.
class AudioManager : public Singleton<AudioManager> {
  public:
    // Set in the scene: the effects by AudioClipName value, and the shared source that one-shot
    // effects play on (its own clip starts with PlayAll and stops with MuteAll).
    std::array<std::shared_ptr<const engine::audio::AudioClip>, kAudioClipNames.size()> audioClip;
    engine::Ref<engine::audio::AudioSource> sfx;

    // Tracked playbacks by clip index, until their clean-up.
    std::map<int, std::vector<engine::Ref<engine::audio::AudioSource>>> playlist;

    AudioState State() const { return m_state; }
    void SetState(AudioState state);

    // The account data has arrived: stores the vibration default and takes the sound state from
    // the server's volume setting (without starting or stopping `sfx`).
    void Init();
    bool CanPlaySFX() const;

    // A one-shot effect on `sfx` after `delay` seconds of game time (0: at the next frame).
    void PlaySFX_WithoutStop(AudioClipName name, float delay = 0);
    // A playback on a source of its own that StopSFX can stop.
    void PlaySFX_WithStop(AudioClipName name);
    void StopSFX(AudioClipName name);
    // Silences everything when the screen changes: drops the pending effects and clean-ups and
    // stops every audio source in the scene.
    void ResetSound();

    // Loads every effect from "<folder>/<clip name>.wav"; a clip that does not load stays absent.
    void LoadClips(const std::filesystem::path& folder);

  private:
    const engine::audio::AudioClip* Clip(AudioClipName name) const;
    engine::Task PlayAfter(AudioClipName name, float delay);
    engine::Task TrackPlayback(AudioClipName name, engine::Ref<engine::audio::AudioSource> source);

    AudioState m_state = AudioState::PlayAll;
};
