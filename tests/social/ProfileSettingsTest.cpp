// The settings window: the switches as the sound state and the stored setting leave them, the
// taps that send the account's volume or store the vibration, and the account button; the
// settings button over a leaderboard.
#include "ProfileFixture.h"
#include "core/AudioManager.h"
#include "core/holders/DirectoryHolder.h"
#include "social/ProfileSettings.h"

namespace {

using socialtest::ProfileFixture;

// Each test sets the sound state or the stored vibration first and calls Window() after, because
// the labels checked are those that opening leaves. The stored volume starts at 100, so a change
// to 0 and back can be told apart.
class ProfileSettingsTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        audio = &world.CreateObject("Audio").AddComponent<AudioManager>();
        // emplace() puts a fresh value into the optional, which the volume checks later read
        // through the arrow operator and which must therefore hold one.
        DirectoryHolder::Instance()->userData->settings.emplace().volume = 100;
    }

    ProfileSettings& Window() {
        engine::GameObject& root = world.CreateObject("Settings");
        // The root stays off while its parts are attached, so whatever the window does on being
        // switched on finds the labels and markers set.
        root.SetActive(false);
        auto& settings = root.AddComponent<ProfileSettings>();
        settings.soundButtonText = &Child<engine::ui::Text>(root, "SoundText");
        settings.soundButtonSpriteDisable = &world.CreateObject("SoundOff", &root);
        settings.vibrationButtonText = &Child<engine::ui::Text>(root, "VibrationText");
        settings.vibrationButtonDisable = &world.CreateObject("VibrationOff", &root);
        root.SetActive(true);
        return settings;
    }

    // The volumes sent, in order.
    std::vector<std::string> VolumesSent() const {
        std::vector<std::string> volumes;
        // Only the value of the last form field is taken, so this relies on the volume being sent
        // last and on the form not being empty.
        for (const auto& sent : http.Sent())
            if (sent.url.find("/api/v1/users/settings") != std::string::npos)
                volumes.push_back(sent.request.form.back().second);
        return volumes;
    }

    AudioManager* audio = nullptr;
};

TEST_F(ProfileSettingsTest, OpeningShowsTheStatesAndSendsNothing) {
    struct Case {
        AudioState audio;
        std::optional<int> vibration;
        const char* sound;
        const char* vibrationText;
    };
    // Muting the music alone already reads as "Sound Off", and a vibration that was never stored
    // reads the same as a stored 0.
    const Case cases[] = {
        {AudioState::PlayAll, 1, "Sound On", "Vibration On"},
        {AudioState::MuteMusic, 0, "Sound Off", "Vibration Off"},
        {AudioState::MuteAll, std::nullopt, "Sound Off", "Vibration Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        audio->SetState(c.audio);
        // The third case must remove the key, or the 0 stored by the second would still be there
        // and "nothing stored" would go untested.
        if (c.vibration)
            engine::Prefs::Get().SetInt("Vibration", *c.vibration);
        else
            engine::Prefs::Get().DeleteKey("Vibration");
        ProfileSettings& settings = Window();
        EXPECT_EQ(settings.soundButtonText->text, c.sound);
        EXPECT_EQ(settings.soundButtonSpriteDisable->activeSelf(),
                  std::string(c.sound) == "Sound Off");
        EXPECT_EQ(settings.vibrationButtonText->text, c.vibrationText);
        world.DestroyImmediate(settings.gameObject());
    }
    // Checked after the loop, so it covers the openings of all three cases.
    EXPECT_TRUE(VolumesSent().empty());
}

TEST_F(ProfileSettingsTest, EachTapSendsOrStoresItsSwitch) {
    // From MuteMusic the first tap goes to PlayAll and sends 100, the second to MuteAll and sends
    // 0, the third sends 100 again. The taps do not lead back to MuteMusic.
    audio->SetState(AudioState::MuteMusic);
    ProfileSettings& settings = Window();
    settings.OnSoundClick();
    EXPECT_EQ(settings.soundButtonText->text, "Sound On");
    EXPECT_EQ(audio->State(), AudioState::PlayAll);
    settings.OnSoundClick();
    EXPECT_EQ(audio->State(), AudioState::MuteAll);
    EXPECT_EQ(DirectoryHolder::Instance()->userData->settings->volume, 0);
    settings.OnSoundClick();
    EXPECT_EQ(VolumesSent(), (std::vector<std::string>{"100", "0", "100"}));
    EXPECT_EQ(DirectoryHolder::Instance()->userData->settings->volume, 100);

    // The preference is changed without the window knowing, so a new window is built to read it.
    engine::Prefs::Get().SetInt("Vibration", 0);
    world.DestroyImmediate(settings.gameObject());
    ProfileSettings& again = Window();
    EXPECT_EQ(again.vibrationButtonText->text, "Vibration Off");
    again.OnVibrationClick();
    EXPECT_EQ(engine::Prefs::Get().GetInt("Vibration"), 1);
    EXPECT_EQ(again.vibrationButtonText->text, "Vibration On");
    EXPECT_FALSE(again.vibrationButtonDisable->activeSelf());
}

TEST_F(ProfileSettingsTest, TheAccountButtonOfAGuestTapsTheSocialLogin) {
    ProfileSettings& settings = Window();
    auto& login = Child<engine::ui::Button>(settings.gameObject(), "SocialLogin");
    int taps = 0;
    login.onClick.Add([&] { ++taps; });
    settings.loginWithFacebook = &login;
    engine::Prefs::Get().SetInt("LoginType", 2);
    settings.FacebookLogout();
    // With the key gone the call must act as it does for the value 2 and tap the login button
    // again, which makes two taps.
    engine::Prefs::Get().DeleteKey("LoginType");
    settings.FacebookLogout();
    EXPECT_EQ(taps, 2) << "a guest, and a player with no login kind stored";
    engine::Prefs::Get().SetInt("LoginType", 1);
    settings.FacebookLogout();
    EXPECT_EQ(taps, 2);
    // The list of opened popups spans the whole test, so a count of one also shows that the two
    // earlier calls opened no help.
    EXPECT_EQ(std::count(popupManager->openedType.begin(), popupManager->openedType.end(),
                         "HelpFacebook"),
              1);
}

}  // namespace
