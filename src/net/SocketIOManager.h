#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/ws/WebSocketClient.h"
#include "core/config/ServerAddresses.h"

class ConnectionPopups;
class EnvelopeDispatch;

// The realtime channel to the game server, on the locator's object. It opens once the game
// server's login has produced the game token, sends a keep-alive text every 60 s of game time,
// reads each received frame once and hands its envelope to the envelope dispatch by the channel
// its target names, reports a server restart (a close with code 0) and connection errors, and is
// closed on pause, before a new login, on quit and on the server's logout. It never reconnects by itself: every end that
// the client did not ask for (a close by the server with any code, a dropped or refused
// connection) is reported through ChannelLost, whose listener brings the player back.
class SocketIOManager : public engine::Component {
  public:
    // How the channel ended, in words for the player.
    struct ChannelLoss {
        std::string what;
        // The server announced a restart (a close with code 0): the server-reboot popup tells it.
        bool serverReboot = false;
    };

    // The frame text of the keep-alive: the zero date-time in the US short-date-and-long-time form.
    static constexpr std::string_view kKeepAliveText = "1/1/0001 12:00:00 AM";
    static constexpr double kKeepAliveSeconds = 60;
    // A received frame's log line shows this many bytes of it at most (masked before the cut):
    // a burst of frames must not queue behind its own log lines.
    static constexpr std::size_t kLoggedFrameBytes = 256;

    // The addresses are the client's one value (the game server's base), which outlives the
    // manager.
    SocketIOManager(engine::ws::WebSocketClient& webSocket, ConnectionPopups& popups,
                    const ServerAddresses& addresses);

    // Where received frames go; the envelope dispatch installs itself here. Looked up for every
    // frame; while it gives none, frames are dropped with a log line.
    std::function<EnvelopeDispatch*()> dispatch;

    // Set by CloseConnection, cleared when a connection opens: while set, an error of the channel
    // opens no ConnectionError popup.
    bool blockError = false;

    // Raised for every end of a connection that CloseConnection did not ask for, before the
    // channel's own popups open.
    engine::Event<const ChannelLoss&> ChannelLost;

    // Opens the channel for the game token; the outcome arrives through the callbacks. A
    // connection in place is closed first.
    void InitSocketManager(const std::string& token);
    // Unregisters the callbacks of the connection in place and closes it; stops the keep-alive.
    void CloseConnection();
    // True from InitSocketManager until a close, an error or CloseConnection drops it.
    bool HasConnection() const { return hasConnection_; }
    // True from the open of the connection in place until it is dropped.
    bool IsOpen() const { return hasConnection_ && opened_; }

    // The channel's address for a game-server base address: its scheme "http" or "https" becomes
    // "ws" or "wss" (the host stays as it is), then "/sockets?authToken=" and the escaped token.
    static std::string SocketAddress(std::string_view gameServerBase, std::string_view token);

    // The keep-alive task.
    engine::Task SendFakeMessage();

    // The callbacks of the connection.
    void OnOpen();
    void OnMessageReceived(const std::string& text);
    void OnClosed(std::uint16_t code, const std::string& reason);
    void OnError(const std::string& message);

  protected:
    void OnDestroy() override;

  private:
    void Route(const std::string& text);
    void DropConnection();
    void ReportLoss(ChannelLoss loss);

    engine::ws::WebSocketClient& webSocket_;
    ConnectionPopups& popups_;
    const ServerAddresses& addresses_;
    bool hasConnection_ = false;
    // The connection in place has opened.
    bool opened_ = false;
};
