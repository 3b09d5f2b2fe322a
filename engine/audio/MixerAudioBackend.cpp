#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <string>

#include "engine/log/Log.h"

namespace engine::audio {

namespace {
constexpr int kChannels = 32;
// The rate of the game's sound effects (11,025 Hz): a device at their rate takes each clip as it
// is, where one at 44,100 Hz had every clip resampled while the main scene was built, about 95 ms
// of the start-up, more on a loaded machine. SDL resamples the mixed output if the device needs.
constexpr int kFrequency = 11025;
constexpr int kChunkSize = 1024;
// SDL_mixer's library, loaded when the device opens rather than with the program: it brings some
// twenty decoder and synthesizer libraries that the first window has no use for.
constexpr const char* kMixerLibrary = MixerAudioBackend::kLibrary;

// The functions of SDL_mixer that the backend calls.
struct Mixer {
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_QuerySpec) querySpec = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadWAV) loadWav = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayChannel) playChannel = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
};

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept for the rest of the run; null (with a log line) when it cannot be.
const Mixer* LoadMixer() {
    static const Mixer* const loaded = []() -> const Mixer* {
        void* library = dlopen(kMixerLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (!library) {
            Log::Warning(std::string("no ") + kMixerLibrary +
                         ", sound is off: " + dlerror());
            return nullptr;
        }
        static Mixer mixer;
        if (Bind(library, "Mix_OpenAudio", mixer.openAudio) &&
            Bind(library, "Mix_CloseAudio", mixer.closeAudio) &&
            Bind(library, "Mix_QuerySpec", mixer.querySpec) &&
            Bind(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
            Bind(library, "Mix_LoadWAV", mixer.loadWav) &&
            Bind(library, "Mix_FreeChunk", mixer.freeChunk) &&
            Bind(library, "Mix_PlayChannel", mixer.playChannel) &&
            Bind(library, "Mix_HaltChannel", mixer.haltChannel) &&
            Bind(library, "Mix_Playing", mixer.playing))
            return &mixer;
        Log::Warning(std::string() + kMixerLibrary +
                     " lacks a function, sound is off");
        return nullptr;
    }();
    return loaded;
}

const Mixer& Mix() {
    return *LoadMixer();
}
}  // namespace

// The open device; closed when the backend and every clip loaded through it are gone.
struct MixerAudioBackend::Device {
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 0;
    ~Device() {
        Mix().closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::unique_ptr<AudioBackend> MixerAudioBackend::Open() {
    if (!LoadMixer()) return std::make_unique<SilentAudioBackend>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio, sound is off: ") +
                     SDL_GetError());
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix().openAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
        Log::Warning(std::string("no audio device, sound is off: ") +
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    auto device = std::make_shared<Device>();
    Uint16 format = 0;
    Mix().querySpec(&device->frequency, &format, &device->channels);
    device->bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix().allocateChannels(kChannels);
    return std::unique_ptr<AudioBackend>(new MixerAudioBackend(std::move(device)));
}

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<Device> device)
    : device_(std::move(device)), channelVoice_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix().haltChannel(-1);
}

std::shared_ptr<const AudioClip> MixerAudioBackend::Load(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix().loadWav(file.c_str());
    if (!chunk) {
        Log::Warning("cannot read " + file.string() + ": " +
                     Mix_GetError());
        return nullptr;
    }
    const double bytesPerSecond =
        static_cast<double>(device_->frequency) * device_->channels * device_->bytesPerSample;
    const double length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    std::shared_ptr<void> data(
        chunk, [device = device_](void* c) { Mix().freeChunk(static_cast<Mix_Chunk*>(c)); });
    return std::make_shared<AudioClip>(file.stem().string(), length, std::move(data));
}

VoiceId MixerAudioBackend::Play(const AudioClip& clip) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.data());
    if (!chunk) return 0;
    const int channel = Mix().playChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels)
        return 0;  // every channel busy: this effect is dropped
    const VoiceId voice = (nextGeneration_++ << 8) | static_cast<VoiceId>(channel);
    channelVoice_[channel] = voice;
    return voice;
}

bool MixerAudioBackend::Current(VoiceId voice) const {
    return voice != 0 && channelVoice_[ChannelOf(voice)] == voice;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (Current(voice)) Mix().haltChannel(ChannelOf(voice));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    return Current(voice) && Mix().playing(ChannelOf(voice)) != 0;
}

}  // namespace engine::audio
