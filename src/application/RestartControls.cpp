#include "application/RestartControls.h"

#include <optional>

#include "application/ApplicationManager.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/ui/ButtonListening.h"
#include "net/ConnectionManager.h"
#include "table/RoomButtonsController.h"
#include "ui/PopupViewManager.h"
#include "ui/widgets/RootCanvasManager.h"

namespace {

void ClosePopup() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

engine::Task LoadAtEndOfFrame(engine::World& world, std::string scene) {
    co_await engine::EndOfFrame();
    world.LoadScene(scene);
}

}  // namespace

void SignOutWipe(engine::Component& owner, bool firebaseInit) {
    engine::Prefs& prefs = engine::Prefs::Get();
    std::optional<std::string> pokerType;
    if (prefs.HasKey("pokerType")) pokerType = PlayerHolder::Instance()->pokerType();
    std::optional<std::string> firebaseToken;
    if (prefs.HasKey("FirebaseToken")) firebaseToken = prefs.GetString("FirebaseToken");
    // The device id kept in the credential store (on a machine without its own id) names the
    // guest's account: a new one would leave that account behind at the next start.
    engine::CredentialStore& secrets = engine::Secrets::Get();
    const std::optional<std::string> deviceId =
        secrets.Read(engine::platform::DeviceId::kStoredName);
    prefs.DeleteAll();
    secrets.DeleteAll();
    if (deviceId && !deviceId->empty())
        secrets.Write(engine::platform::DeviceId::kStoredName, *deviceId);
    if (pokerType) prefs.SetString("pokerType", *pokerType);
    if (firebaseToken) prefs.SetString("FirebaseToken", *firebaseToken);
    if (firebaseInit) prefs.SetInt("FirebaseInit", 1);
    if (RootCanvasManager* canvases = RootCanvasManager::Instance()) canvases->SetCanvasToDefault();
    engine::Log::Info("stored settings and credentials wiped; the main scene restarts");
    // A hidden control (the settings window's social login, which its account button taps) can
    // run no frame task: the application restarts the scene for it.
    engine::Component* restarter = &owner;
    if (!owner.gameObject().activeInHierarchy())
        if (ApplicationManager* application = services::Application()) restarter = application;
    restarter->StartCoroutine(LoadAtEndOfFrame(owner.world(), kMainSceneName), "SignOut");
}

void LoginScreenButtons::GuestClick() {
    if (ApplicationManager* application = services::Application())
        application->Login(ApplicationManager::kLoginGuest);
}

void LoginScreenButtons::FacebookClick() {
    if (ApplicationManager* application = services::Application()) application->FacebookLogin();
}

void Reconnect::Awake() {
    if (ApplicationManager* application = services::Application()) application->SendLoader(true);
}

// Before any switch there is no last server: the player's own server is taken, so that the
// loader this button showed is not left up with nothing running.
void Reconnect::Click() {
    if (ApplicationManager* application = services::Application()) {
        int serverId = application->reconnectServerId;
        const DirectoryHolder* directory = DirectoryHolder::Instance();
        if (serverId == 0 && directory && directory->user) serverId = directory->user->serverId;
        application->ReconnectToServer(serverId, "");
    }
    ClosePopup();
}

void ReloadButton::Awake() {
    if (ApplicationManager* application = services::Application()) application->SendLoader(true);
}

void ReloadButton::OnDestroy() {
    if (reloading_) return;
    if (ApplicationManager* application = services::Application()) application->SendLoader(false);
}

void ReloadButton::Click() {
    reloading_ = true;
    if (RoomButtonsController* bar = RoomButtonsController::Instance()) bar->SetActive(false);
    world().LoadScene(kMainSceneIndex);
    ClosePopup();
}

void ReloadApplication::Awake() {
    button = gameObject().GetComponent<engine::ui::Button>();
}

void ReloadApplication::OnEnable() {
    engine::ui::ListenToClicks(button.Get(), this, &ReloadApplication::Click, true);
}

void ReloadApplication::OnDisable() {
    engine::ui::ListenToClicks(button.Get(), this, &ReloadApplication::Click, false);
}

void ReloadApplication::Click() {
    world().LoadScene(kSplashSceneIndex);
}

void GoToSplashScreen::Click() {
    if (ConnectionManager* connection = services::Connection()) connection->GetUserTimeBonus();
    if (ApplicationManager* application = services::Application()) application->LoadStartScreen();
}

void TryAgainButton::Click() {
    world().LoadScene(kMainSceneName);
}

// Signing out only helps where the login screen can then sign in with the social network: where
// its SDK has not come up (the application starts it), the guest is told so and stays signed in
// with his chips.
void LoginWithFacebook::Click() {
    if (!engine::platform::Social::Get().IsInitialized()) {
        engine::Log::Info(
            "no social network: the guest stays signed in");
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ViewMessage, WindowState::Null,
                              {ApplicationManager::kNoSocialNetworkMessage});
        return;
    }
    Login();
}

void LoginWithFacebook::Login() {
    SignOutWipe(*this, false);
}

void LoginWithFacebook::Logout() {
    SignOutWipe(*this, false);
}

void FacebookLogout::Logout() {
    engine::platform::SocialNetwork& social = engine::platform::Social::Get();
    if (social.IsInitialized() && social.IsLoggedIn()) social.LogOut();
    SignOutWipe(*this, true);
}

void FbLogin::OnEnable() {
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, component), this, &FbLogin::OnClick,
                               true);
}

void FbLogin::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &FbLogin::OnClick, false);
}

void FbLogin::OnClick() {
    if (ApplicationManager* application = services::Application()) {
        application->loginAndPost = true;
        application->Relogin();
    }
    ClosePopup();
}
