#pragma once

#include <string>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

class ApplicationManager;

// The build's scenes: 0 is the splash scene that registers for push messages and loads the main
// scene; 1 is the main scene "StartGame". A reload "by build index 1" therefore restarts the main
// scene without the splash step.
inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kMainSceneIndex = 1;
inline constexpr const char* kMainSceneName = "StartGame";

// The sign-out wipe: every stored setting and credential is deleted, "pokerType",
// "FirebaseToken" and the stored device id (when there was one) are written back, and at the end of the frame the main
// scene is loaded again, which opens the login screen. `firebaseInit` also stores
// "FirebaseInit" = 1.
void SignOutWipe(engine::Component& owner, bool firebaseInit);

// The login screen's two buttons.
class LoginScreenButtons : public engine::Component {
  public:
    void GuestClick();
    void FacebookClick();
};

// Reconnects to the game server of the last switch, without a room.
class Reconnect : public engine::Component {
  public:
    void Click();

  protected:
    void Awake() override;
};

// Restarts the main scene. The loader it shows when created stands for the reload; when its
// popup goes without one, the loader goes too.
class ReloadButton : public engine::Component {
  public:
    void Click();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool reloading_ = false;
};

// Restarts the whole app from the splash scene; clicked through its object's button.
class ReloadApplication : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> button;
    void Click();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Back to the start screen, with the time bonus asked for again.
class GoToSplashScreen : public engine::Component {
  public:
    void Click();
};

// Starts the main scene again.
class TryAgainButton : public engine::Component {
  public:
    void Click();
};

// A guest's way to the social network: signs out, so that the login screen offers it; where the
// device has no social network, says so instead and signs nothing out.
class LoginWithFacebook : public engine::Component {
  public:
    void Click();
    void Login();
    void Logout();
};

// The social player's sign-out: ends the social network's login too.
class FacebookLogout : public engine::Component {
  public:
    void Click() { Logout(); }
    void Logout();
};

// Signs in again with the stored login kind; clicked through its object's button.
class FbLogin : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;
    void OnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Pieces of older screens that do nothing.
class NameUpdater : public engine::Component {};
class SpriteMover : public engine::Component {};
class ScrollUV : public engine::Component {};
