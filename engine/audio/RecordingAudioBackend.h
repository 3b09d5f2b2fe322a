#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// A backend for tests: it plays nothing and writes down every start and stop. A playback counts
// as sounding until it is stopped or the test ends it with Finish.
class RecordingAudioBackend final : public AudioBackend {
  public:
    struct Entry {
        enum class Kind { Play, Stop } kind;
        std::string clip;
        VoiceId voice;
    };

    // A clip of that name and length, as a loaded file would give.
    std::shared_ptr<const AudioClip> MakeClip(const std::string& name, double length);
    // Known clips by file stem (see AddFile); others fail like an unreadable file.
    std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file) override;
    void AddFile(const std::string& stem, double length) { files_[stem] = length; }

    VoiceId Play(const AudioClip& clip) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    void Finish(VoiceId voice) { sounding_.erase(voice); }
    const std::vector<Entry>& entries() const { return entries_; }
    // The clip names of the playbacks started, in order.
    std::vector<std::string> Played() const;
    std::size_t SoundingCount() const { return sounding_.size(); }
    void Clear() { entries_.clear(); }

  private:
    std::map<std::string, double> files_;
    std::map<VoiceId, std::string> sounding_;
    std::vector<Entry> entries_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine::audio
