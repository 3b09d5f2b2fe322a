#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The settings window (the Settings popup): the sound switch, which is the account's setting on
// the account server (and the client's sound state), the vibration switch, kept only in the
// stored setting "Vibration", and the account button. Opening it sends nothing; only taps send or
// store.
class ProfileSettings : public engine::Component {
  public:
    enum class State { On = 0, Off = 1 };

    // Layout-set; the captions may be absent.
    engine::Ref<engine::ui::Text> soundButtonText;
    engine::Ref<engine::GameObject> soundButtonSpriteDisable;
    engine::Ref<engine::ui::Text> vibrationButtonText;
    engine::Ref<engine::GameObject> vibrationButtonDisable;
    // The social-login control that the account button taps for a guest.
    engine::Ref<engine::ui::Button> loginWithFacebook;

    State soundState = State::On;
    State vibrationState = State::On;

    // Shows the switch in that state; with `save` the account's volume (100 or 0) is set and
    // sent. Any other value only becomes the state.
    void SetSoundState(State state, bool save);
    // Shows the switch in that state; with `save` "Vibration" is stored (1 or 0).
    void SetVibratiomState(State state, bool save);
    // The switches' handlers: each turns its switch over and keeps the new state.
    void OnSoundClick();
    void OnVibrationClick();
    // The account button: a guest (or no login kind stored) is sent to the social-network login;
    // a player signed in with the social network gets its help popup.
    void FacebookLogout();

  protected:
    void OnEnable() override;
};

// A button that opens the settings window; over a leaderboard, the profile window held under it
// is let go.
class ProfileSettingsButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> button;  // layout-set: the button on this object

    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
