/*
 * Runs the sound and vibration switches and the account button of a settings window, and the
 * button that opens that window. OnEnable and the taps share the same two setters, and the save
 * flag alone separates redrawing a switch from keeping its new value. The setters record the state
 * in soundState and vibrationState, from which the next tap works out the opposite. The audio
 * manager is read in OnEnable and changed in OnSoundClick, not in the setters.
 */
#include "social/ProfileSettings.h"

#include "core/AudioManager.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/ButtonListening.h"
#include "net/ConnectionManager.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

constexpr const char* kVibration = "Vibration";
constexpr const char* kLoginType = "LoginType";
// The stored login kind of a player signed in with the social network.
constexpr int kSocialLogin = 1;

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

const char* AudioStateName(AudioState state) {
    switch (state) {
        case AudioState::PlayAll:
            return "PlayAll";
        case AudioState::PlayMusic:
            return "PlayMusic";
        case AudioState::PlaySFX:
            return "PlaySFX";
        case AudioState::MuteMusic:
            return "MuteMusic";
        case AudioState::MuteSFX:
            return "MuteSFX";
        case AudioState::MuteAll:
            return "MuteAll";
    }
    // Reached only by a value that matches no case above, such as a number cast to AudioState.
    return "?";
}

// The account's volume setting, when the user data hold the settings.
void SetAccountVolume(int volume) {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    if (directory && directory->userData && directory->userData->settings)
        directory->userData->settings->volume = volume;
}

}  // namespace

void ProfileSettings::OnEnable() {
    const AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the sound counts as fully on.
    const AudioState state = audio ? audio->State() : AudioState::PlayAll;
    Log::Info(std::string("AudioManager.Instance.State: ") + AudioStateName(state));
    // Only PlayAll shows as on. A partly muted state such as PlayMusic shows as off, so the next
    // tap leads to PlayAll and not to silence.
    SetSoundState(state == AudioState::PlayAll ? State::On : State::Off, false);
    // A stored 0 is off and any other number is on, though the setter itself writes only 0 or 1.
    SetVibratiomState(engine::Prefs::Get().GetInt(kVibration) == 0 ? State::Off : State::On, false);
}

void ProfileSettings::SetSoundState(State state, bool save) {
    soundState = state;
    if (state != State::On && state != State::Off) return;
    const bool on = state == State::On;
    if (soundButtonText) soundButtonText->SetText(on ? "Sound On" : "Sound Off");
    Show(soundButtonSpriteDisable.Get(), !on);
    if (!save) return;
    // The local copy changes even when there is no connection; in that case no request goes out,
    // and nothing here sends it later.
    SetAccountVolume(on ? 100 : 0);
    if (ConnectionManager* connection = services::Connection()) connection->VolumeRequest(on);
}

void ProfileSettings::SetVibratiomState(State state, bool save) {
    vibrationState = state;
    if (state != State::On && state != State::Off) return;
    const bool on = state == State::On;
    if (vibrationButtonText) vibrationButtonText->SetText(on ? "Vibration On" : "Vibration Off");
    Show(vibrationButtonDisable.Get(), !on);
    if (save) engine::Prefs::Get().SetInt(kVibration, on ? 1 : 0);
}

void ProfileSettings::OnSoundClick() {
    // Read before SetSoundState overwrites the field, because the audio state below depends on it
    // too: from On the tap gives Off and MuteAll, from Off it gives On and PlayAll. Reading
    // soundState again afterwards would swap the two audio states.
    const State old = soundState;
    SetSoundState(old == State::On ? State::Off : State::On, true);
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetState(old == State::On ? AudioState::MuteAll : AudioState::PlayAll);
}

void ProfileSettings::OnVibrationClick() {
    // Anything but Off turns to Off here, while OnSoundClick turns anything but On to On. The two
    // rules agree as long as the state is one of the two named values.
    SetVibratiomState(vibrationState == State::Off ? State::On : State::Off, true);
}

void ProfileSettings::FacebookLogout() {
    if (engine::Prefs::Get().GetInt(kLoginType) != kSocialLogin) {
        if (!loginWithFacebook) {
            Log::Error("the settings window has no social-login control");
            return;
        }
        // Raises the login control's own click event, so the handlers attached there do the login
        // and this method needs no login code of its own.
        loginWithFacebook->onClick.Raise();
        return;
    }
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    popups->OpenPopup(WindowType::HelpFacebook);
    popups->RemovePopupFromStackFromType(WindowType::Settings);
}

void ProfileSettingsButton::OnEnable() {
    engine::ui::ListenToClicks(button.Get(), this, &ProfileSettingsButton::Click, true);
}

// Must name the same button and method as OnEnable, so that each enabling is undone before the
// next one.
void ProfileSettingsButton::OnDisable() {
    engine::ui::ListenToClicks(button.Get(), this, &ProfileSettingsButton::Click, false);
}

void ProfileSettingsButton::Click() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    popups->OpenPopup(WindowType::Settings);
    // The profile window is dropped only when a leaderboard is among the popups; without one it
    // stays where it is.
    if (popups->ContainPopup(WindowType::Leaderboard))
        popups->RemovePopupFromStackFromType(WindowType::ProfileRoot);
}
