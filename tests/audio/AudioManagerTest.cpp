/*
 * Exercises AudioManager against a recording backend, with game time moved by hand through the
 * world's frames. Three kinds of playback are covered: the shared source that SetState drives,
 * one-shots started after a delay, and tracked playbacks that each get their own AudioSource and
 * an entry in the manager's playlist until a timed clean-up. The tests read what was started from
 * Played, what is still audible from SoundingCount, and the bookkeeping from the playlist and the
 * number of sources on the object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/object/World.h"
#include "support/LogCapture.h"

namespace {

using engine::audio::AudioSource;
using engine::audio::RecordingAudioBackend;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// World time moves in steps of this size, so the tests leave at least 0.1 s, about six frames, on
// either side of a deadline instead of checking it exactly.
constexpr double kFrame = 1.0 / 60.0;

// The manager on the main scene's object with its shared source and a few clips, over a
// recording backend.
class AudioManagerTest : public ::testing::Test {
  protected:
    // The clip lengths matter: clean-up checks are timed against 1.0 s for Qz_poker_SecondsLeft
    // and 1.2 s for SpinSound. Effects not given here, such as Card, have no clip.
    void SetUp() override {
        auto recording = std::make_unique<RecordingAudioBackend>();
        backend = recording.get();
        previous = engine::audio::SetBackend(std::move(recording));
        engine::GameObject& object = world.CreateObject("Main");
        manager = &object.AddComponent<AudioManager>();
        manager->sfx = &object.AddComponent<AudioSource>();
        manager->sfx->clip = backend->MakeClip("Music", 60);
        Give(AudioClipName::Qz_poker_Winner, 0.5);
        Give(AudioClipName::Qz_poker_SecondsHalf, 0.2);
        Give(AudioClipName::Qz_poker_SecondsLeft, 1.0);
        Give(AudioClipName::SpinSound, 1.2);
    }
    void TearDown() override { engine::audio::SetBackend(std::move(previous)); }

    void Give(AudioClipName name, double length) {
        // The enum value indexes both the clip table and kAudioClipNames, so the two must keep the
        // same order; the clip's name is what Played later reports.
        manager->audioClip[static_cast<std::size_t>(name)] =
            backend->MakeClip(std::string(kAudioClipNames[static_cast<std::size_t>(name)]), length);
    }
    // Gives 0 both for a missing key and for an empty list. Tests that need the key itself gone
    // ask playlist.count instead.
    std::size_t Listed(AudioClipName name) const {
        auto it = manager->playlist.find(static_cast<int>(name));
        return it == manager->playlist.end() ? 0 : it->second.size();
    }
    // Counts the shared source as well, so 1 means that no tracked source is left.
    std::size_t SourcesOnManager() const {
        return manager->gameObject().GetComponents<AudioSource>().size();
    }

    std::unique_ptr<engine::audio::AudioBackend> previous;
    RecordingAudioBackend* backend = nullptr;
    engine::World world;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, EffectsMayPlayOnlyInStatesThatAllowThem) {
    const std::pair<AudioState, bool> cases[] = {
        {AudioState::PlayAll, true},   {AudioState::PlayMusic, false}, {AudioState::PlaySFX, true},
        {AudioState::MuteMusic, true}, {AudioState::MuteSFX, false},   {AudioState::MuteAll, false},
    };
    // Checked before the loop because the loop overwrites the state; it pins PlayAll as the state
    // a new manager starts in.
    EXPECT_EQ(manager->State(), AudioState::PlayAll);
    for (auto [state, allowed] : cases) {
        manager->SetState(state);
        EXPECT_EQ(manager->CanPlaySFX(), allowed) << static_cast<int>(state);
    }
}

TEST_F(AudioManagerTest, PlayAllStartsTheSharedSourceOnceAndMuteAllStopsItWithItsEffects) {
    manager->SetState(AudioState::PlayAll);
    manager->SetState(AudioState::PlayAll);  // already playing: not restarted
    EXPECT_THAT(backend->Played(), ElementsAre("Music"));

    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Winner, 0);
    world.RunFrames(1, kFrame);
    // Two voices sound: the shared source's own clip and the one-shot. MuteAll below must end
    // both.
    EXPECT_EQ(backend->SoundingCount(), 2u);

    manager->SetState(AudioState::MuteAll);
    EXPECT_EQ(backend->SoundingCount(), 0u);
    EXPECT_FALSE(manager->sfx->isPlaying());

    // The source was stopped by MuteAll, and a state that allows effects does not bring it back.
    manager->SetState(AudioState::PlaySFX);  // other states touch nothing
    EXPECT_FALSE(manager->sfx->isPlaying());
}

TEST_F(AudioManagerTest, AOneShotWaitsItsDelayInGameTime) {
    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Winner, 2);
    // The delay is 2 s. After 1.9 s nothing may have played, the 5 s at time scale 0 add nothing,
    // and the last 0.2 s bring game time to 2.1 s, past the delay.
    world.AdvanceSeconds(1.9, kFrame);
    EXPECT_THAT(backend->Played(), IsEmpty());

    world.clock().SetTimeScale(0);  // a covered game stands still
    world.AdvanceSeconds(5, kFrame);
    EXPECT_THAT(backend->Played(), IsEmpty());

    world.clock().SetTimeScale(1);
    world.AdvanceSeconds(0.2, kFrame);
    EXPECT_THAT(backend->Played(), ElementsAre("Qz_poker_Winner"));
}

TEST_F(AudioManagerTest, AOneShotWithoutDelayPlaysAtTheNextFrameAndOverlaps) {
    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Winner, 0);
    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Winner, 0);
    // A zero delay still waits for a frame, so nothing is recorded straight after the calls.
    EXPECT_THAT(backend->Played(), IsEmpty());
    world.RunFrames(1, kFrame);
    EXPECT_THAT(backend->Played(), ElementsAre("Qz_poker_Winner", "Qz_poker_Winner"));
    EXPECT_EQ(backend->SoundingCount(), 2u);
}

// The state changes halfway through the 2 s delay. Running 3 s in all shows that the effect is
// dropped and not merely late.
TEST_F(AudioManagerTest, MutingDuringTheDelayCancelsTheOneShot) {
    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Winner, 2);
    world.AdvanceSeconds(1, kFrame);
    manager->SetState(AudioState::MuteAll);
    world.AdvanceSeconds(2, kFrame);
    EXPECT_THAT(backend->Played(), IsEmpty());
}

TEST_F(AudioManagerTest, ClipsThatAreAbsentOrMutePlayNothing) {
    manager->PlaySFX_WithoutStop(AudioClipName::Card, 0);  // no clip set for it
    manager->PlaySFX_WithoutStop(AudioClipName::Mute, 0);
    // Frames have to run before the check, since a one-shot never starts within the call and the
    // list would be empty even for a valid clip.
    world.RunFrames(2, kFrame);
    EXPECT_THAT(backend->Played(), IsEmpty());
}

TEST_F(AudioManagerTest, ATrackedPlaybackIsCleanedUpOnceItsClipHasRun) {
    manager->PlaySFX_WithStop(AudioClipName::Qz_poker_SecondsLeft);
    // Unlike a one-shot, a tracked playback starts inside the call, with no frame in between.
    EXPECT_THAT(backend->Played(), ElementsAre("Qz_poker_SecondsLeft"));
    EXPECT_EQ(Listed(AudioClipName::Qz_poker_SecondsLeft), 1u);
    EXPECT_EQ(SourcesOnManager(), 2u);  // the shared source and the tracked one

    world.AdvanceSeconds(0.9, kFrame);
    EXPECT_EQ(Listed(AudioClipName::Qz_poker_SecondsLeft), 1u);
    // The clip lasts 1.0 s: at 0.9 s the entry is still there, at 1.1 s its key is gone. The
    // source component is counted after one more frame.
    world.AdvanceSeconds(0.2, kFrame);
    EXPECT_EQ(manager->playlist.count(static_cast<int>(AudioClipName::Qz_poker_SecondsLeft)), 0u);
    world.RunFrames(1, kFrame);
    EXPECT_EQ(SourcesOnManager(), 1u);
}

// Stopping and cleaning up are separate steps. StopSFX silences both voices at once, but the
// entries and sources go when the 1.2 s timers run out, here by 1.3 s.
TEST_F(AudioManagerTest, StopSfxStopsTrackedPlaybacksThatStayListedUntilTheirCleanUp) {
    manager->PlaySFX_WithStop(AudioClipName::SpinSound);
    manager->PlaySFX_WithStop(AudioClipName::SpinSound);
    ASSERT_EQ(Listed(AudioClipName::SpinSound), 2u);

    manager->StopSFX(AudioClipName::SpinSound);
    EXPECT_EQ(backend->SoundingCount(), 0u);
    EXPECT_EQ(Listed(AudioClipName::SpinSound), 2u);

    world.AdvanceSeconds(1.3, kFrame);
    EXPECT_EQ(Listed(AudioClipName::SpinSound), 0u);
    EXPECT_EQ(SourcesOnManager(), 1u);
}

// Clean-up must remove just the playback that ended, not the whole list for that clip. The second
// starts at 0.6 s, so at 1.3 s the first is gone and the second has run 0.7 s of its 1.2 s. Were
// its entry lost too, StopSFX could no longer reach it.
TEST_F(AudioManagerTest, TheEndOfOnePlaybackLeavesAnOverlappingOneOfTheSameClipStoppable) {
    manager->PlaySFX_WithStop(AudioClipName::SpinSound);
    world.AdvanceSeconds(0.6, kFrame);
    manager->PlaySFX_WithStop(AudioClipName::SpinSound);
    world.AdvanceSeconds(0.7, kFrame);  // the first has run its 1.2 s and is cleaned up
    ASSERT_EQ(Listed(AudioClipName::SpinSound), 1u);
    EXPECT_EQ(backend->SoundingCount(), 1u);

    manager->StopSFX(AudioClipName::SpinSound);
    EXPECT_EQ(backend->SoundingCount(), 0u);
    // Brings the second playback to 1.3 s, past its own clean-up, after which the emptied list's
    // key must be gone too.
    world.AdvanceSeconds(0.6, kFrame);
    EXPECT_EQ(manager->playlist.count(static_cast<int>(AudioClipName::SpinSound)), 0u);
    EXPECT_EQ(SourcesOnManager(), 1u);
}

TEST_F(AudioManagerTest, OneShotsCannotBeStopped) {
    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_SecondsHalf, 0);
    world.RunFrames(1, kFrame);
    // StopSFX works on tracked playbacks; a one-shot has no entry there, so its voice goes on.
    manager->StopSFX(AudioClipName::Qz_poker_SecondsHalf);
    EXPECT_EQ(backend->SoundingCount(), 1u);
}

// MuteAll stops the shared source but not tracked sources, and StopSFX does nothing in this state
// either. The tracked playback therefore keeps sounding even though it was asked to stop.
TEST_F(AudioManagerTest, WhileMutedNothingStartsOrStopsAndEarlierPlaybacksPlayOn) {
    manager->PlaySFX_WithStop(AudioClipName::Qz_poker_SecondsLeft);
    manager->SetState(AudioState::MuteAll);

    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Winner, 0);
    manager->PlaySFX_WithStop(AudioClipName::SpinSound);
    manager->StopSFX(AudioClipName::Qz_poker_SecondsLeft);
    world.RunFrames(1, kFrame);

    EXPECT_THAT(backend->Played(), ElementsAre("Qz_poker_SecondsLeft"));
    EXPECT_EQ(backend->SoundingCount(), 1u);  // the tracked playback from before plays to its end
    EXPECT_EQ(Listed(AudioClipName::SpinSound), 0u);
}

TEST_F(AudioManagerTest, ResetSilencesEverySourceAndDropsPendingWork) {
    // This source sits on another object and is unknown to the manager, which shows that the reset
    // reaches beyond the manager's own sources.
    auto& other = world.CreateObject("Seat").AddComponent<AudioSource>();
    other.clip = backend->MakeClip("Other", 10);
    other.Play();
    manager->SetState(AudioState::PlayAll);
    manager->PlaySFX_WithStop(AudioClipName::SpinSound);
    manager->PlaySFX_WithoutStop(AudioClipName::Qz_poker_Winner, 1);

    manager->ResetSound();
    EXPECT_EQ(backend->SoundingCount(), 0u);

    // Three seconds outlast both the 1 s delay and the 1.2 s clean-up, so whatever was still
    // pending would have shown itself by now.
    world.AdvanceSeconds(3, kFrame);
    EXPECT_THAT(backend->Played(),
                ElementsAre("Other", "Music", "SpinSound"));  // the one-shot never came
    // The tracked playback's clean-up was dropped: its source stays, still listed.
    EXPECT_EQ(Listed(AudioClipName::SpinSound), 1u);
    EXPECT_EQ(SourcesOnManager(), 2u);
}

TEST_F(AudioManagerTest, LoadClipsTakesEachEffectByItsName) {
    // Two files exist, and loading goes through the whole name table. SetUp had already set clips
    // such as Qz_poker_Winner, and the loop below expects those slots to be null, so a failed load
    // clears the old clip.
    backend->AddFile("Card", 0.1);
    backend->AddFile("SpinSound", 1.2);
    testsupport::LogCapture log;
    manager->LoadClips("assets/sounds");
    const std::vector<std::string> lines = log.lines();

    EXPECT_EQ(lines.size(), kAudioClipNames.size() - 2);  // one line per clip that did not load
    for (std::size_t i = 0; i < kAudioClipNames.size(); ++i) {
        const bool expected = kAudioClipNames[i] == "Card" || kAudioClipNames[i] == "SpinSound";
        EXPECT_EQ(manager->audioClip[i] != nullptr, expected) << kAudioClipNames[i];
    }
    EXPECT_EQ(manager->audioClip[static_cast<std::size_t>(AudioClipName::SpinSound)]->length(),
              1.2);
}

}  // namespace
