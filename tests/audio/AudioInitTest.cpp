/*
 * Checks how AudioManager::Init applies the account's settings. The fixture swaps in a recording
 * audio backend, opens the preferences in a scratch folder, and puts the manager, its shared
 * source and a DirectoryHolder on one object. Each test edits the holder's data, calls Init, then
 * reads the manager's state, the shared source or the stored preferences. TearDown puts the
 * earlier backend back and deletes the folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AudioManager.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::audio::AudioSource;
using engine::audio::RecordingAudioBackend;

// The account data arriving: the manager with a playing-capable shared source, the holder with
// the server's settings, and stored settings in a scratch file.
class AudioInitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and
        // the tests still need to query the backend.
        backend = recording.get();
        previous = engine::audio::SetBackend(std::move(recording));
        dir = fs::temp_directory_path() /
              ("audio-init-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removing leftovers before Open means the store starts without a Vibration key, which the
        // vibration test asserts.
        fs::remove_all(dir);
        engine::Prefs::Get().Open(dir / "settings.json");

        engine::GameObject& object = world.CreateObject("Main");
        manager = &object.AddComponent<AudioManager>();
        manager->sfx = &object.AddComponent<AudioSource>();
        manager->sfx->clip = backend->MakeClip("Music", 60);
        holder = &object.AddComponent<DirectoryHolder>();
    }
    void TearDown() override {
        engine::audio::SetBackend(std::move(previous));
        fs::remove_all(dir);
    }
    void ServerVolume(int volume) {
        Settings settings;
        settings.volume = volume;
        holder->userData->settings = settings;
    }

    std::unique_ptr<engine::audio::AudioBackend> previous;
    RecordingAudioBackend* backend = nullptr;
    fs::path dir;
    engine::World world;
    AudioManager* manager = nullptr;
    DirectoryHolder* holder = nullptr;
};

// Volume 100 turns MuteAll into PlayAll, yet the silent source stays silent; volume 0 gives
// MuteAll while the source plays on. SetState, by contrast, does start the source.
TEST_F(AudioInitTest, TheServerVolumeSetsTheStateWithoutTouchingTheSharedSource) {
    manager->SetState(AudioState::MuteAll);  // muted by the player
    ServerVolume(100);
    manager->Init();
    EXPECT_EQ(manager->State(), AudioState::PlayAll);
    EXPECT_FALSE(manager->sfx->isPlaying());
    EXPECT_TRUE(backend->Played().empty());

    manager->SetState(AudioState::PlayAll);
    ASSERT_TRUE(manager->sfx->isPlaying());
    ServerVolume(0);
    manager->Init();
    EXPECT_EQ(manager->State(), AudioState::MuteAll);
    EXPECT_TRUE(manager->sfx->isPlaying());
}

// Settings can be absent at two levels, inside userData or with userData itself, and Init has to
// cope with both.
TEST_F(AudioInitTest, WithoutServerSettingsTheStateStays) {
    manager->SetState(AudioState::MuteAll);
    holder->userData->settings.reset();
    manager->Init();
    EXPECT_EQ(manager->State(), AudioState::MuteAll);
    holder->userData.reset();
    manager->Init();
    EXPECT_EQ(manager->State(), AudioState::MuteAll);
}

TEST_F(AudioInitTest, VibrationDefaultsToOnAndAStoredChoiceStays) {
    ServerVolume(100);
    ASSERT_FALSE(engine::Prefs::Get().HasKey("Vibration"));
    manager->Init();
    EXPECT_EQ(engine::Prefs::Get().GetInt("Vibration"), 1);

    // A stored 0 differs from a missing key, so the second Init must not write the default 1 over
    // it.
    engine::Prefs::Get().SetInt("Vibration", 0);
    manager->Init();
    EXPECT_EQ(engine::Prefs::Get().GetInt("Vibration"), 0);
}

}  // namespace
