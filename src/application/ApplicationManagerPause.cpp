// Pause and resume, the debug key, quitting: going to sleep stops the table's pending steps and
// closes the realtime channel; waking up clears what the table left on screen and reruns the
// login road from the configuration file.

#include "application/ApplicationManager.h"
#include "application/ConnectionRecovery.h"
#include "core/EventManager.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/platform/DeviceId.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"
#include "net/ConnectionManager.h"
#include "net/SocketIOManager.h"
#include "table/RoomButtonsController.h"
#include "table/RoomHandler.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/MenuButtonController.h"

namespace {

using engine::Log;

void CloseChannel() {
    if (SocketIOManager* socket = services::Socket()) socket->CloseConnection();
}

// The room handler's pending steps (the streets' cards, the end of a hand, a deferred stop) would
// act on a table that the resume destroys. Found by type: without a table there is none, and
// none is created.
void StopTableTasks(const engine::World& world) {
    if (RoomHandler* handler = world.FindObjectOfType<RoomHandler>(true))
        handler->StopAllIEnumerator();
}

void HideMenuPanel() {
    if (MenuButtonController* menu = MenuButtonController::Instance()) menu->HidePanel();
}

// A text field being typed into takes the keys: an "r" in the chat is a letter, not the key.
bool TextFieldHasFocus() {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    return ui && ui->FocusedField() != nullptr;
}

}  // namespace

void ApplicationManager::OnApplicationPause(bool pause) {
    if (closePause) return;
    Log::Error(std::string("OnApplicationPause: ") + (pause ? "True" : "False"));
    if (pause) {
        if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClearPopupStack();
        engine::Prefs& prefs = engine::Prefs::Get();
        if (prefs.HasKey("LoginType") && prefs.GetInt("LoginType") != 0) {
            prefs.SetInt("FirebaseInit", 1);
            GoToSleep();
            if (PopupViewManager* popups = PopupViewManager::Instance()) popups->DestroyWinner();
        } else {
            world().LoadScene(0);
        }
        return;
    }
    if (currentState != ::CurrentState::Sleep) return;
    LoaderHandler(true);
    if (simpleLoader) simpleLoader->SetActive(false);
    WakeUp();
}

void ApplicationManager::GoToSleep() {
    currentState = ::CurrentState::Sleep;
    if (EventManager* bus = services::Bus()) {
        bus->SendOnSleep(true);
        bus->ShowPopup(false);
    }
    StopTableTasks(world());
    CloseChannel();
}

void ApplicationManager::WakeUp() {
    currentState = ::CurrentState::Login;
    if (EventManager* bus = services::Bus()) bus->SendOnSleep(false);
    ReloadReset();
    ReloadUser();
}

void ApplicationManager::Update() {
    if constexpr (!kDebugKey) return;
    const engine::ui::Input* input = engine::ui::Input::Current();
    if (!input || TextFieldHasFocus()) return;
    if (input->GetKeyDown(engine::ui::Key::R) && currentState == ::CurrentState::Sleep) {
        LoaderHandler(true);
        WakeUp();
        HideMenuPanel();
    }
    if (input->GetKeyUp(engine::ui::Key::R)) {
        if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClearPopupStack();
        GoToSleep();
        HideMenuPanel();
    }
}

void ApplicationManager::ClearForReconnect() {
    StopTableTasks(world());
    ReloadReset();
    SetApplicationState(ApplicationState::Login);
    currentState = ::CurrentState::Login;
}

void ApplicationManager::ReloadReset() {
    // The table's buttons go first; the block of the own turn is lifted last.
    RoomButtonsController* bar = RoomButtonsController::Instance();
    if (bar) bar->HideAllButtons();
    if (PopupViewManager* popups = PopupViewManager::Instance()) {
        popups->ClearDealerChat();
        popups->ResetChats();
        popups->ViewSitnGoMessage(0);
        popups->CloseHandRankings();
        popups->OpenRequestLoader(false);
    }
    if (bar) bar->DisableBlock();
}

void ApplicationManager::ReloadUser() {
    CloseChannel();
    RemoveRoom();
    StartCoroutine(SleepOutLater(), "SleepOut");
}

engine::Task ApplicationManager::SleepOutLater() {
    co_await engine::WaitSeconds(1);
    SleepOut();
}

void ApplicationManager::SleepOut() {
    const engine::Ref<ApplicationManager> self(this);
    action = [self](RequestStatus status) {
        if (self) self->ReloadConfig(status);
    };
    if (ConfigurationData* configuration = ConfigurationData::Instance())
        configuration->InitData(action);
}

void ApplicationManager::ReloadConfig(RequestStatus status) {
    if (status == RequestStatus::Error) {
        // Waking up while the server cannot be reached: the connection popup offers to try again
        // and the recovery signs in on its own, where the loader would stay up with nothing
        // running.
        RecoverConfiguration();
        return;
    }
    if (status != RequestStatus::Done) return;
    if (RoomButtonsController* bar = RoomButtonsController::Instance()) {
        bar->HideAllButtons();
        bar->SetActive(false);
    }
    if (DirectoryHolder::Instance()->pokerUser)
        DirectoryHolder::Instance()->pokerUser->authToken.clear();
    SendAuthorization();
}

void ApplicationManager::OnApplicationQuit() {
    engine::Prefs::Get().SetInt("FirebaseInit", 0);
    StopTableTasks(world());
}

void ApplicationManager::OnDestroy() {
    if (ConnectionManager* connection = services::Connection()) {
        connection->LeaveRoomEvent.Remove(this, &ApplicationManager::LeaveRoom);
        connection->ReloginRequested.Remove(this, &ApplicationManager::Relogin);
        connection->ReloginFacebookRequested.Remove(this, &ApplicationManager::ReloginFacebook);
    }
}
