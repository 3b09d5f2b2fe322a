/*
 * Runs the SDL-based backend against the real sound files, without needing a sound card. Open
 * yields a working backend when the chosen driver opens and a SilentAudioBackend when it does not,
 * so the tests tell the two apart with dynamic_cast. Loading and playing are then checked through
 * the common backend interface.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/AudioClipName.h"
#include "engine/audio/MixerAudioBackend.h"
#include "support/LogCapture.h"

namespace {

using engine::audio::MixerAudioBackend;
using engine::audio::SilentAudioBackend;

// Without POKER_SOURCE_DIR the path is relative to the working directory, so the tests must then
// run from the source root.
std::filesystem::path SoundsFolder() {
    const char* source = std::getenv("POKER_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "assets" / "sounds";
}

// Runs with SDL's dummy audio driver, which opens without a sound card.
TEST(MixerAudioBackend, LoadsEveryEffectClipAndPlaysIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable is set before this call because SDL picks its driver when audio is
    // initialised.
    auto backend = MixerAudioBackend::Open();
    ASSERT_EQ(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr)
        << "the dummy device did not open";

    for (std::string_view name : kAudioClipNames) {
        auto clip = backend->Load(SoundsFolder() / (std::string(name) + ".wav"));
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01) << name;
        EXPECT_LT(clip->length(), 2.0) << name;
    }

    auto clip = backend->Load(SoundsFolder() / "Qz_poker_SecondsLeft.wav");
    const auto voice = backend->Play(*clip);
    // Voice 0 stands for no playback, so it must be ruled out before the voice is queried.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST(MixerAudioBackend, AFileThatIsNotSoundLoadsAsNone) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = MixerAudioBackend::Open();
    // An existing file that is no sound and a missing file give the same null result.
    EXPECT_EQ(backend->Load(SoundsFolder() / "make-sounds"), nullptr);
    EXPECT_EQ(backend->Load(SoundsFolder() / "missing.wav"), nullptr);
}

TEST(MixerAudioBackend, WithoutAnAudioDeviceSoundIsOff) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testsupport::LogCapture log;
    auto backend = MixerAudioBackend::Open();
    const std::string logged = log.All();

    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
    EXPECT_NE(logged.find("sound is off"), std::string::npos) << logged;
    // The silent backend refuses even a file that exists.
    EXPECT_EQ(backend->Load(SoundsFolder() / "Card.wav"), nullptr);
}

}  // namespace
