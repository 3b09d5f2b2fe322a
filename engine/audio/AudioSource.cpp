/*
 * Keeps the voice of the source's own clip apart from those of its one-shots, and asks for the
 * installed backend anew on each call.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine::audio {

void AudioSource::Play() {
    AudioBackend& backend = Backend();
    backend.Stop(voice_);
    // Without a clip the old playback still ends, and 0 marks nothing as playing.
    voice_ = clip ? backend.Play(*clip) : 0;
}

void AudioSource::PlayOneShot(const AudioClip& effect) {
    AudioBackend& backend = Backend();
    // Ended voices go first, so the list does not grow with every effect.
    std::erase_if(oneShots_, [&](VoiceId v) { return !backend.IsPlaying(v); });
    if (VoiceId voice = backend.Play(effect)) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    AudioBackend& backend = Backend();
    backend.Stop(voice_);
    voice_ = 0;
    for (VoiceId v : oneShots_) backend.Stop(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && Backend().IsPlaying(voice_);
}

}  // namespace engine::audio
