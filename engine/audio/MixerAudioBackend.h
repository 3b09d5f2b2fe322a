#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// Sound through SDL_mixer on the default audio device.
class MixerAudioBackend final : public AudioBackend {
  public:
    // SDL_mixer's library, loaded when the device opens.
    static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

    // Opens the audio device. Without a device (or with SDL's audio unavailable) sound is off:
    // a log line, and a silent backend comes back instead.
    static std::unique_ptr<AudioBackend> Open();
    ~MixerAudioBackend() override;

    std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file) override;
    VoiceId Play(const AudioClip& clip) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

  private:
    struct Device;
    explicit MixerAudioBackend(std::shared_ptr<Device> device);

    // A voice is the mixer channel (low byte) and a counter that tells reuses of it apart.
    static int ChannelOf(VoiceId voice) { return static_cast<int>(voice & 0xFF); }
    bool Current(VoiceId voice) const;

    std::shared_ptr<Device> device_;  // clips keep it open until the last one is freed
    std::vector<VoiceId> channelVoice_;
    VoiceId nextGeneration_ = 1;
};

}  // namespace engine::audio
