#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/object/Component.h"

namespace engine::audio {

// A sound source on a scene object: its own clip, played with Play, plus any number of
// overlapping one-shot effects. Stop silences all of them; disabling or destroying the source
// stops it too.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;

    // Plays `clip` from its start (a playback of it still sounding is restarted).
    void Play();
    // Plays another clip once on this source, over whatever it already plays.
    void PlayOneShot(const AudioClip& effect);
    void Stop();
    // Whether the source's own clip is sounding.
    bool isPlaying() const;

  protected:
    void OnDisable() override { Stop(); }

  private:
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine::audio
