/*
 * Covers AudioSource on its own, playing through a recording backend installed for each test. A
 * source has one voice for its clip, which Play restarts, and further voices for one-shots that
 * run beside it. Stop, disabling and destroying the source silence them, while isPlaying follows
 * the clip's voice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/object/World.h"

namespace {

using engine::audio::AudioSource;
using engine::audio::RecordingAudioBackend;
using ::testing::ElementsAre;

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingAudioBackend>();
        // Keeps a way to query the backend once its ownership has moved to the audio system.
        backend = recording.get();
        previous = engine::audio::SetBackend(std::move(recording));
        source = &world.CreateObject("Speaker").AddComponent<AudioSource>();
        source->clip = backend->MakeClip("Theme", 2);
    }
    void TearDown() override { engine::audio::SetBackend(std::move(previous)); }

    std::unique_ptr<engine::audio::AudioBackend> previous;
    RecordingAudioBackend* backend = nullptr;
    engine::World world;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsItsOwnClipAndOneShotsOverlap) {
    source->Play();
    auto effect = backend->MakeClip("Card", 0.1);
    source->PlayOneShot(*effect);
    source->PlayOneShot(*effect);
    EXPECT_TRUE(source->isPlaying());
    // One voice for Theme and two for Card. Playing again swaps the Theme voice for a new one, 3 -
    // 1 + 1, so the count stays at 3 while Played gains an entry.
    EXPECT_EQ(backend->SoundingCount(), 3u);

    source->Play();  // the clip starts over; the one-shots go on
    EXPECT_EQ(backend->SoundingCount(), 3u);
    EXPECT_THAT(backend->Played(), ElementsAre("Theme", "Card", "Card", "Theme"));
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot) {
    source->Play();
    auto effect = backend->MakeClip("Card", 0.1);
    source->PlayOneShot(*effect);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->SoundingCount(), 0u);
}

TEST_F(AudioSourceTest, AFinishedClipIsNoLongerPlaying) {
    source->Play();
    // The last entry is the voice just started. Finish ends it from the backend's side, so the
    // source must notice without a call to Stop.
    backend->Finish(backend->entries().back().voice);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_EQ(backend->SoundingCount(), 0u);

    // The source is enabled and played again so that the destruction below has a sounding voice to
    // end.
    source->SetEnabled(true);
    source->Play();
    world.DestroyImmediate(source->gameObject());
    EXPECT_EQ(backend->SoundingCount(), 0u);
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Not even an attempt may reach the backend when there is no clip.
    EXPECT_TRUE(backend->entries().empty());
}

}  // namespace
