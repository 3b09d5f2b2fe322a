#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/event/Event.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "net/SocketIOManager.h"

class ApplicationManager;

// Brings the player back once the realtime channel is lost (closed by the server, dropped,
// refused) or the login road stops on the account data. It owns one connection popup, which
// says what happened, shows its progress and offers RETRY; while the popup is up it tries on its
// own, each try after a longer wait (1, 2, 4 ... s, at most 30 s, 8 tries; RETRY starts the next
// try at once and, once they are used up, a new series).
//
// A try drops the table that was lost, as waking up does, then:
//   Reconnect: the game-server login with the account held, as the popups' reconnect button
//              does (a server switch to the player's own server that then joins the table he
//              sat at, or builds the lobby);
//   SignIn:    the account sign-in again (the road from the authorisation on), which then
//              joins that table from the start screen. A try follows this way after the game
//              server refused the account's login: it no longer knows the session.
// It has succeeded once the game server's login event has come and a screen is built: the table
// (seated by the server or joined again) or the lobby, the lobby also when the join is refused.
// Every other end of a try counts as its failure: a connection popup of the requests or the
// channel (which the recovery's popup stands in for while it runs), a further loss, or no answer
// in time: no login event 45 s after the channel opened, no screen 30 s after it, 2 min for the
// whole try. Those bounds are of wall time, as the HTTP and WebSocket clients' own are: they
// bound network waits, while the waits between tries follow the engine's real-time clock.
//
// It lives on an object of the main scene of its own; going to sleep stops it, since waking up
// runs the whole road again.
class ConnectionRecovery : public engine::Component {
  public:
    // The recovery of the world's main scene, or none.
    static ConnectionRecovery* Find(const engine::World& world);

    enum class Step { Reconnect, SignIn };
    enum class Phase { Idle, Waiting, Trying, Returning, GaveUp };

    static constexpr int kMaxTries = 8;
    static constexpr double kFirstWaitSeconds = 1;
    static constexpr double kLongestWaitSeconds = 30;
    static constexpr std::chrono::seconds kLoginEventTime{45};
    static constexpr std::chrono::seconds kScreenTime{30};
    static constexpr std::chrono::seconds kTryTime{120};

    // The wait before the given try (1-based), in seconds of real time.
    static double WaitBefore(int tryNumber);

    // A loss or a stopped road: starts the recovery with its popup telling `what` (no popup of
    // its own when `popupShown`: one that tells the loss is up already). While it runs, the try
    // in progress fails with `what`.
    void Begin(const std::string& what, Step first, bool popupShown = false);
    // A connection popup that a request or the channel would open: while the recovery runs its
    // own popup stands in for it (true), and a try in progress has failed.
    bool TakeFailure(const std::string& what);
    // The popup's RETRY: the next try starts now.
    void RetryNow();

    bool Running() const { return phase_ != Phase::Idle; }
    Phase CurrentPhase() const { return phase_; }
    int TryNumber() const { return try_; }
    // The popup's progress line.
    std::string Status() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Task Run();
    void StartTry(ApplicationManager& application, Step step);
    bool ScreenBuilt() const;
    void Finish();
    void Stop();
    void OnChannelLost(const SocketIOManager::ChannelLoss& loss);
    void OnGameLoginRefused();
    void OnJoinRefused();
    void OnSleep(bool sleep);
    double Now() const;
    // Opens the popup again when something took it away while the recovery runs.
    void EnsurePopup();

    Phase phase_ = Phase::Idle;
    Step first_ = Step::Reconnect;
    // The next try signs in: the game server refused the account's login.
    bool signInNext_ = false;
    int try_ = 0;
    double nextTryAt_ = 0;
    bool retryNow_ = false;
    std::optional<std::string> failure_;
    bool joinRefused_ = false;
    // The last failure, for the progress line.
    std::string lastFailure_;
    // What happened, as the popup tells it.
    std::string what_;
    // The room the player sat at when the connection was lost ("" for none).
    std::string roomId_;
    bool subscribed_ = false;
};
