/*
 * Imitates playback in memory: the map of sounding voices answers what plays now, while the
 * separate list of entries keeps the history of starts and stops.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/log/Log.h"

namespace engine::audio {

std::shared_ptr<const AudioClip> RecordingAudioBackend::MakeClip(const std::string& name,
                                                                 double length) {
    return std::make_shared<AudioClip>(name, length);
}

std::shared_ptr<const AudioClip> RecordingAudioBackend::Load(const std::filesystem::path& file) {
    // Folder and extension do not count: "sounds/click.wav" is looked up as "click".
    auto it = files_.find(file.stem().string());
    if (it == files_.end()) {
        Log::Warning("cannot read " + file.string());
        return nullptr;
    }
    return MakeClip(it->first, it->second);
}

VoiceId RecordingAudioBackend::Play(const AudioClip& clip) {
    // Counts up from 1, so a voice is never the 0 that means nothing started.
    const VoiceId voice = nextVoice_++;
    sounding_[voice] = clip.name();
    entries_.push_back({Entry::Kind::Play, clip.name(), voice});
    return voice;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    auto it = sounding_.find(voice);
    // A voice that is 0, finished or already stopped leaves no entry, so a source's first Play
    // records no stop.
    if (it == sounding_.end()) return;
    // The name must be copied out before the erase destroys it.
    entries_.push_back({Entry::Kind::Stop, it->second, voice});
    sounding_.erase(it);
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
    return sounding_.count(voice) != 0;
}

std::vector<std::string> RecordingAudioBackend::Played() const {
    std::vector<std::string> names;
    for (const auto& e : entries_)
        if (e.kind == Entry::Kind::Play) names.push_back(e.clip);
    return names;
}

}  // namespace engine::audio
