/*
 * Plays effects in two ways, both subject to the sound state. One-shots wait out their delay and
 * then share the `sfx` source; stoppable playbacks get a source of their own, which `playlist`
 * lists by clip index until TrackPlayback destroys it. StopSFX finds its sources through that
 * list, while ResetSound stops the sources it finds in the world.
 */
#include "core/AudioManager.h"

#include <string>

#include "core/holders/DirectoryHolder.h"
#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"

using engine::audio::AudioSource;

// The state is kept even without a shared source. Only the two extremes act on that source:
// PlayAll starts it unless it is already playing, so it does not begin again, and MuteAll stops
// it.
void AudioManager::SetState(AudioState state) {
    m_state = state;
    if (!sfx) return;
    if (state == AudioState::PlayAll && !sfx->isPlaying()) sfx->Play();
    if (state == AudioState::MuteAll) sfx->Stop();
}

void AudioManager::Init() {
    engine::Prefs& prefs = engine::Prefs::Get();
    // Written only when missing, so a stored choice survives, and before the account check, so the
    // default is there even without settings.
    if (!prefs.HasKey("Vibration")) prefs.SetInt("Vibration", 1);

    const DirectoryHolder* holder = DirectoryHolder::Instance();
    if (!holder || !holder->userData || !holder->userData->settings) {
        engine::Log::Warning(
            "the account data carries no settings; the sound "
            "state stays as it is");
        return;
    }
    // Set directly: the shared source is neither started nor stopped here.
    m_state = holder->userData->settings->volume == 0 ? AudioState::MuteAll : AudioState::PlayAll;
}

bool AudioManager::CanPlaySFX() const {
    return m_state == AudioState::PlayAll || m_state == AudioState::PlaySFX ||
           m_state == AudioState::MuteMusic;
}

const engine::audio::AudioClip* AudioManager::Clip(AudioClipName name) const {
    const int index = static_cast<int>(name);
    // Null stands both for a value outside the table and for a clip that did not load, so callers
    // need a single test.
    if (index < 0 || index >= static_cast<int>(audioClip.size())) return nullptr;
    return audioClip[static_cast<std::size_t>(index)].get();
}

void AudioManager::PlaySFX_WithoutStop(AudioClipName name, float delay) {
    StartCoroutine(PlayAfter(name, delay));
}

engine::Task AudioManager::PlayAfter(AudioClipName name, float delay) {
    co_await engine::WaitSeconds(delay);
    // The state is read after the wait: muting meanwhile cancels the effect.
    if (!CanPlaySFX() || !sfx) co_return;
    if (const auto* clip = Clip(name)) sfx->PlayOneShot(*clip);
}

void AudioManager::PlaySFX_WithStop(AudioClipName name) {
    if (!CanPlaySFX()) return;
    auto& source = gameObject().AddComponent<AudioSource>();
    const int index = static_cast<int>(name);
    // Clip has checked the range, so the index is valid here. The source shares ownership of the
    // clip, which keeps it loaded while it plays.
    if (Clip(name)) source.clip = audioClip[static_cast<std::size_t>(index)];
    playlist[index].push_back(&source);
    StartCoroutine(TrackPlayback(name, &source));
}

engine::Task AudioManager::TrackPlayback(AudioClipName name, engine::Ref<AudioSource> source) {
    source->Play();
    const double start = world().clock().Time();
    const double length = source->clip ? source->clip->length() : 0;
    // The wait comes before the test, so a source without a clip (length 0) still lasts until the
    // end of the frame. A 2 s clip started at 10 s is cleaned up at the first frame end at or
    // after 12 s, even if it was stopped earlier.
    do {
        co_await engine::EndOfFrame();
    } while (world().clock().Time() - start < length);
    // Only this playback leaves the list: another one of the same clip may still be sounding,
    // and StopSFX must still reach it. Entries whose source is gone are dropped with it.
    if (auto it = playlist.find(static_cast<int>(name)); it != playlist.end()) {
        std::erase_if(it->second, [&](const engine::Ref<AudioSource>& listed) {
            return !listed || listed == source;
        });
        if (it->second.empty()) playlist.erase(it);
    }
    if (source) world().Destroy(*source);
}

void AudioManager::StopSFX(AudioClipName name) {
    if (!CanPlaySFX()) return;
    auto it = playlist.find(static_cast<int>(name));
    if (it == playlist.end()) return;
    // Stopped sources stay listed; the TrackPlayback of each one removes it once the clip's length
    // has passed.
    for (const auto& source : it->second)
        if (source) source->Stop();
}

void AudioManager::ResetSound() {
    // The coroutines go first, so a one-shot still waiting out its delay cannot sound after the
    // sources have been stopped.
    StopAllCoroutines();
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>(true)) source->Stop();
}

void AudioManager::LoadClips(const std::filesystem::path& folder) {
    engine::audio::AudioBackend& backend = engine::audio::Backend();
    // Name i fills slot i, and Clip looks slots up by enum value, so the name table and
    // AudioClipName must keep the same order.
    for (std::size_t i = 0; i < kAudioClipNames.size(); ++i) {
        audioClip[i] = backend.Load(folder / (std::string(kAudioClipNames[i]) + ".wav"));
    }
}
