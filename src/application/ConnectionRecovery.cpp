/*
 * One coroutine, Run, waits, starts a try and judges it, up to the last try of the series. Event
 * handlers and outside callers mostly leave flags that it reads on its next frame: failure_,
 * retryNow_, joinRefused_ and signInNext_. What a report does depends on phase_, so each phase
 * change has to come before the calls that may report back. Begin records the room and the cause
 * once, and they hold for the whole series, including one restarted by RetryNow.
 */
#include "application/ConnectionRecovery.h"

#include <algorithm>
#include <cmath>

#include "application/ApplicationManager.h"
#include "core/EventManager.h"
#include "core/SceneMarkers.h"
#include "core/config/ConfigurationData.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "net/ConnectionManager.h"
#include "ui/PopupViewManager.h"

namespace {

using engine::Log;

// Stop ends the coroutine by this name, so both StartCoroutine calls must use it.
constexpr const char* kTask = "ConnectionRecovery";
// More connection popups than a recovery ever leaves behind.
constexpr int kMostPopups = 4;

// Ends every server switch left by an earlier try.
void EndServerSwitches(engine::World& world) {
    for (FakeReset* marker : world.FindObjectsOfType<FakeReset>(true))
        world.Destroy(marker->gameObject());
}

void CloseConnectionPopups() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    // Duplicates are removed one at a time; the bound ends the loop even if a removal leaves the
    // popup in place.
    for (WindowType type : {WindowType::ConnectionError, WindowType::Disconnect})
        for (int i = 0; i < kMostPopups && popups->ContainPopup(type); ++i)
            popups->RemovePopupFromStackFromType(type);
}

std::string TryText(int tryNumber) {
    return "try " + std::to_string(tryNumber) + " of " +
           std::to_string(ConnectionRecovery::kMaxTries);
}

}  // namespace

ConnectionRecovery* ConnectionRecovery::Find(const engine::World& world) {
    return world.FindObjectOfType<ConnectionRecovery>(true);
}

double ConnectionRecovery::WaitBefore(int tryNumber) {
    // Try 1 gives 0 doublings and 1 s, try 5 gives 16 s, and try 6 would give 32 s but is cut to
    // 30 s. Numbers below 1 count as the first try.
    const int doublings = std::clamp(tryNumber - 1, 0, 30);
    return std::min(kFirstWaitSeconds * std::pow(2.0, doublings), kLongestWaitSeconds);
}

void ConnectionRecovery::Start() {
    SocketIOManager* channel = services::Socket();
    ConnectionManager* connection = services::Connection();
    EventManager* bus = services::Bus();
    // It subscribes to all three or to none, so subscribed_ alone tells OnDestroy whether there is
    // anything to remove.
    if (!channel || !connection || !bus) {
        Log::Error("no channel, requests or event bus: no recovery");
        return;
    }
    channel->ChannelLost.Add(this, &ConnectionRecovery::OnChannelLost);
    connection->GameLoginRefused.Add(this, &ConnectionRecovery::OnGameLoginRefused);
    bus->OnSleep.Add(this, &ConnectionRecovery::OnSleep);
    subscribed_ = true;
}

void ConnectionRecovery::OnDestroy() {
    if (!subscribed_) return;
    if (SocketIOManager* channel = services::Socket())
        channel->ChannelLost.Remove(this, &ConnectionRecovery::OnChannelLost);
    if (ConnectionManager* connection = services::Connection()) {
        connection->GameLoginRefused.Remove(this, &ConnectionRecovery::OnGameLoginRefused);
        // Run listens to this event only while Returning, and a coroutine cut off there never
        // reaches its own Remove.
        if (phase_ == Phase::Returning)
            connection->JoinRoomRefused.Remove(this, &ConnectionRecovery::OnJoinRefused);
    }
    if (EventManager* bus = services::Bus())
        bus->OnSleep.Remove(this, &ConnectionRecovery::OnSleep);
}

double ConnectionRecovery::Now() const {
    return world().clock().RealTime();
}

void ConnectionRecovery::Begin(const std::string& what, Step first, bool popupShown) {
    // A second loss never restarts the series or replaces what_ and roomId_. It fails a try that
    // is in progress; while waiting or after giving up it is dropped.
    if (Running()) {
        if (phase_ == Phase::Trying || phase_ == Phase::Returning) failure_ = what;
        return;
    }
    const ApplicationManager* application = services::Application();
    const PlayerHolder* player = PlayerHolder::Instance();
    roomId_.clear();
    // The room is read here because every try begins by clearing the table. Outside a room roomId_
    // stays empty, which leads to the lobby.
    if (application && application->state == ApplicationState::Room && player && player->roomInfo)
        roomId_ = player->roomInfo->roomId;
    Log::Warning(what + " Recovering" +
                 (roomId_.empty() ? std::string() : " to room " + roomId_));
    first_ = first;
    signInNext_ = false;
    lastFailure_.clear();
    what_ = what;
    if (!popupShown) {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ConnectionError, WindowState::Null, {what});
    }
    // Set here and not left to Run, so that Running() holds at once and another Begin cannot start
    // a second coroutine.
    phase_ = Phase::Waiting;
    retryNow_ = false;
    StartCoroutine(Run(), kTask);
}

// While idle the caller keeps its own popup. During Returning a failure counts as a refused join
// and leads to the lobby, unlike a loss passed to Begin, which fails the try. While waiting or
// given up the text is swallowed without being stored.
bool ConnectionRecovery::TakeFailure(const std::string& what) {
    if (!Running()) return false;
    const std::string text = what.empty() ? "No connection to the server." : what;
    if (phase_ == Phase::Trying) {
        failure_ = text;
    } else if (phase_ == Phase::Returning) {
        // The way back failed (the join could not be asked for): the lobby it is.
        Log::Warning("on the way back: " + text);
        joinRefused_ = true;
    }
    return true;
}

void ConnectionRecovery::RetryNow() {
    switch (phase_) {
        case Phase::Waiting:
            retryNow_ = true;
            break;
        case Phase::GaveUp:
            phase_ = Phase::Waiting;
            // The earlier coroutine has ended, so a new one counts from try 1. Run clears this
            // flag only after its wait, so the first wait of the new series is skipped.
            retryNow_ = true;
            StartCoroutine(Run(), kTask);
            break;
        default:
            Log::Info("a try is under way");
            break;
    }
}

std::string ConnectionRecovery::Status() const {
    switch (phase_) {
        case Phase::Waiting: {
            if (retryNow_) return "Reconnecting...";
            // Rounded up, so 3.2 s left reads as 4; the minimum of 1 keeps the last frame from
            // showing 0 or less.
            const int seconds = std::max(1, static_cast<int>(std::ceil(nextTryAt_ - Now())));
            std::string line = lastFailure_.empty() ? std::string() : lastFailure_ + " ";
            return line + "Trying again in " + std::to_string(seconds) + " s (" + TryText(try_) +
                   ").";
        }
        case Phase::Trying:
            return "Reconnecting (" + TryText(try_) + ")...";
        case Phase::Returning:
            return roomId_.empty() ? "Connected. Opening the lobby..."
                                   : "Connected. Returning to your table...";
        case Phase::GaveUp:
            return "Could not reconnect. Tap RETRY to try again.";
        case Phase::Idle:
            break;
    }
    return {};
}

engine::Task ConnectionRecovery::Run() {
    // The counter is a member because Status shows it while the coroutine is suspended.
    for (try_ = 1; try_ <= kMaxTries; ++try_) {
        phase_ = Phase::Waiting;
        nextTryAt_ = Now() + WaitBefore(try_);
        while (Now() < nextTryAt_ && !retryNow_) co_await engine::NextFrame();
        // Cleared after the wait, so one tap skips one wait only.
        retryNow_ = false;
        ApplicationManager* application = services::Application();
        if (!application) {
            Log::Error("no application controller: the recovery ends");
            phase_ = Phase::Idle;
            co_return;
        }
        // The phase and the cleared results must be in place before StartTry: a failure reported
        // from inside that call is stored only while Trying, and a later reset would erase it.
        phase_ = Phase::Trying;
        failure_.reset();
        joinRefused_ = false;
        // Only Begin clears signInNext_, so after one refused login every later try signs in, also
        // in a series started by RETRY.
        const Step step = first_ == Step::SignIn || signInNext_ ? Step::SignIn : Step::Reconnect;
        Log::Info(TryText(try_) +
                  (step == Step::SignIn ? ": signing in again" : ": reconnecting"));
        StartTry(*application, step);

        const auto loginEventCame = [] {
            const ApplicationManager* app = services::Application();
            return app && app->currentState == ::CurrentState::Play;
        };
        const auto channelOpen = [] {
            const SocketIOManager* channel = services::Socket();
            return channel && channel->IsOpen();
        };
        using Clock = std::chrono::steady_clock;
        // Two limits run together. If the channel opens 10 s into the try, the login event is due
        // at 55 s; if it opens at 90 s, the 120 s limit comes first.
        const Clock::time_point tryEnds = Clock::now() + kTryTime;
        std::optional<Clock::time_point> loginEventDue;
        while (!failure_ && !loginEventCame() && Clock::now() < tryEnds &&
               (!loginEventDue || Clock::now() < *loginEventDue)) {
            // Set once, at the first frame that finds the channel open; closing and reopening does
            // not extend it.
            if (!loginEventDue && channelOpen()) loginEventDue = Clock::now() + kLoginEventTime;
            co_await engine::NextFrame();
        }
        if (!failure_ && loginEventCame()) {
            // A join refused on the way back ends the wait on the lobby.
            if (ConnectionManager* connection = services::Connection())
                connection->JoinRoomRefused.Add(this, &ConnectionRecovery::OnJoinRefused);
            phase_ = Phase::Returning;
            // Counted from the login event and not cut short by tryEnds.
            const Clock::time_point screenDue = Clock::now() + kScreenTime;
            while (!failure_ && !ScreenBuilt() && !joinRefused_ && Clock::now() < screenDue)
                co_await engine::NextFrame();
            if (ConnectionManager* connection = services::Connection())
                connection->JoinRoomRefused.Remove(this, &ConnectionRecovery::OnJoinRefused);
            // Only a stored failure leads to another try. A refused join or a screen that is late
            // still goes to Finish, which then opens the lobby.
            if (!failure_) {
                Finish();
                co_return;
            }
        }
        // An empty failure_ here means that a time limit ran out. Status puts this text before the
        // next countdown.
        lastFailure_ = failure_.value_or("The game server did not answer.");
        Log::Warning(TryText(try_) + " failed: " + lastFailure_);
        EnsurePopup();
    }
    // The loop leaves the counter one past the last try, at 9, so it is set back to 8.
    try_ = kMaxTries;
    // GaveUp still counts as running: further losses start nothing and TakeFailure keeps holding
    // popups back until RETRY or Stop.
    phase_ = Phase::GaveUp;
    EnsurePopup();
    Log::Error("every try failed; RETRY starts again");
}

void ConnectionRecovery::StartTry(ApplicationManager& application, Step step) {
    // The lost table goes, as when the app wakes up: the return builds its screen anew.
    application.ClearForReconnect();
    // Old markers go first, because the check after ReconnectToServer takes a FakeReset it finds
    // as proof that the switch has begun.
    EndServerSwitches(world());
    DirectoryHolder* directory = DirectoryHolder::Instance();
    if (step == Step::Reconnect) {
        // The signed-in user's server comes first; the last switch's server is used only when no
        // user is held.
        const int serverId = directory && directory->user ? directory->user->serverId
                                                          : application.reconnectServerId;
        application.ReconnectToServer(serverId, roomId_);
        // Without a marker no switch began, so the same try goes on to the sign-in below and no
        // try is used up.
        if (world().FindObjectOfType<FakeReset>(true)) return;
        Log::Warning("server " + std::to_string(serverId) +
                     " cannot be switched to: signing in again");
    }
    // Written even when empty, so that a room saved earlier is not carried into this sign-in.
    if (DontDestroyManager* saved = DontDestroyManager::Instance()) saved->roomId = roomId_;
    if (directory && directory->pokerUser) directory->pokerUser->authToken.clear();
    // A road that stopped before the configuration came starts again from its download.
    const ConfigurationData* configuration = ConfigurationData::Instance();
    if (!configuration || !configuration->pokerConfiguration) {
        application.Relogin();
        return;
    }
    application.ReloginFacebook();
}

// Ends the wait in Run and also tells Finish whether the lobby still has to be built.
bool ConnectionRecovery::ScreenBuilt() const {
    const ApplicationManager* application = services::Application();
    if (!application) return false;
    const ApplicationState state = application->state;
    return state == ApplicationState::StartScreen || state == ApplicationState::Lobby ||
           state == ApplicationState::Room;
}

void ConnectionRecovery::Finish() {
    if (!ScreenBuilt()) {
        Log::Warning("room " + roomId_ +
                     " was not joined again: the lobby");
        if (ApplicationManager* application = services::Application())
            application->SetLobby(PlayerHolder::Instance()->pokerType());
    }
    // A switch or a saved room left over by a login event that seated the player itself.
    EndServerSwitches(world());
    if (DontDestroyManager* saved = DontDestroyManager::Instance()) saved->roomId.clear();
    CloseConnectionPopups();
    Log::Info("back after " + TryText(try_));
    // Idle comes last: until here TakeFailure still answers true, so a popup asked for while the
    // lobby is being built is held back.
    phase_ = Phase::Idle;
}

// Either kind of popup is enough. A new one tells the original loss from what_, not the latest
// failure, which the progress line carries.
void ConnectionRecovery::EnsurePopup() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups || popups->ContainPopup(WindowType::ConnectionError) ||
        popups->ContainPopup(WindowType::Disconnect))
        return;
    Log::Info("the popup was taken away: it opens again");
    popups->OpenPopup(WindowType::ConnectionError, WindowState::Null, {what_});
}

void ConnectionRecovery::Stop() {
    // The listener is removed before the coroutine is stopped, as Run will not get to do it. The
    // popup stays open, and with the phase Idle its panel shows the close button in place of
    // retry.
    if (ConnectionManager* connection = services::Connection();
        connection && phase_ == Phase::Returning)
        connection->JoinRoomRefused.Remove(this, &ConnectionRecovery::OnJoinRefused);
    StopCoroutine(kTask);
    phase_ = Phase::Idle;
}

void ConnectionRecovery::OnChannelLost(const SocketIOManager::ChannelLoss& loss) {
    // A loss by server reboot passes as popupShown, so Begin opens no popup; EnsurePopup opens one
    // after a failed try if none is up.
    Begin(loss.what, Step::Reconnect, loss.serverReboot);
}

void ConnectionRecovery::OnGameLoginRefused() {
    if (!Running()) return;
    Log::Warning(
        "the game server no longer knows the account: "
        "the next try signs in again");
    // This does not end the current try, which still runs until a failure is reported or its time
    // is up.
    signInNext_ = true;
}

void ConnectionRecovery::OnJoinRefused() {
    if (phase_ == Phase::Returning) joinRefused_ = true;
}

void ConnectionRecovery::OnSleep(bool sleep) {
    // Waking up is ignored here. A recovery that gave up is stopped too, since it still counts as
    // running.
    if (!sleep || !Running()) return;
    Log::Info("the app sleeps: waking up signs in again");
    Stop();
}
