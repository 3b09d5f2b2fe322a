#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// One playback started by a backend; 0 means "nothing was started".
using VoiceId = std::uint64_t;

// Where sound goes: a sound device, nowhere, or a record that tests read.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Loads a sound file; none (with a log line) when it cannot be read or sound is off.
    virtual std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file) = 0;
    // Plays the clip once from its start; several playbacks may sound at the same time.
    virtual VoiceId Play(const AudioClip& clip) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

// The backend in use; a silent one until the application installs another.
AudioBackend& Backend();
// Installs a backend and hands back the one it replaces.
std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);

// Plays nothing: sound is off.
class SilentAudioBackend final : public AudioBackend {
  public:
    std::shared_ptr<const AudioClip> Load(const std::filesystem::path&) override { return nullptr; }
    VoiceId Play(const AudioClip&) override { return 0; }
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
};

}  // namespace engine::audio
