/*
 * Runs the game server's WebSocket channel from connecting to loss. InitSocketManager builds the
 * address, installs the callbacks and connects; OnOpen starts the keep-alive task, and each text
 * then passes through OnMessageReceived to Route, which reads it and hands its envelope to the
 * dispatch. The flags hasConnection_ and opened_ follow the channel, and DropConnection clears
 * them together with the callbacks. A loss is raised through ChannelLost, and an error can also
 * open a popup, whereas CloseConnection ends the channel without reporting a loss.
 */
#include "net/SocketIOManager.h"

#include "core/EventManager.h"
#include "core/Services.h"
#include "data/records/RealtimeFrame.h"
#include "engine/http/UrlEncoding.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/EnvelopeDispatch.h"
#include "net/ServerSwitch.h"

using engine::Log;

namespace {

constexpr std::string_view kKeepAliveTask = "SendFakeMessage";

}  // namespace

SocketIOManager::SocketIOManager(engine::ws::WebSocketClient& webSocket, ConnectionPopups& popups,
                                 const ServerAddresses& addresses)
    : webSocket_(webSocket), popups_(popups), addresses_(addresses) {}

std::string SocketIOManager::SocketAddress(std::string_view gameServerBase,
                                           std::string_view token) {
    std::string address;
    if (gameServerBase.starts_with("https")) {
        address = "wss";
        gameServerBase.remove_prefix(5);
    } else if (gameServerBase.starts_with("http")) {
        address = "ws";
        gameServerBase.remove_prefix(4);
    }
    address.append(gameServerBase);
    address += "/sockets?authToken=";
    address += engine::UrlEscape(token);
    return address;
}

void SocketIOManager::InitSocketManager(const std::string& token) {
    if (hasConnection_) CloseConnection();
    // The token travels in the address and in every player-channel target.
    if (!token.empty()) Log::AddSecret(token);
    std::string address = SocketAddress(addresses_.game, token);
    webSocket_.SetHandlers(engine::ws::WebSocketHandlers{
        .onOpen = [this] { OnOpen(); },
        .onMessage = [this](const std::string& text) { OnMessageReceived(text); },
        .onClose = [this](std::uint16_t code,
                          const std::string& reason) { OnClosed(code, reason); },
        .onError = [this](const std::string& message) { OnError(message); },
    });
    // The handlers and flags are set before Connect, so that a callback from the new connection
    // finds them ready and its opened_ is not overwritten here.
    hasConnection_ = true;
    opened_ = false;
    webSocket_.Connect(address);
}

void SocketIOManager::CloseConnection() {
    if (hasConnection_) {
        // Stays set until the next OnOpen, so until then OnError opens no general error popup.
        blockError = true;
        // The handlers go before Close is called, so a close that the client itself asks for does
        // not come back through OnClosed as a loss.
        DropConnection();
        webSocket_.Close(engine::ws::kCloseNormal, "");
    }
    // Outside the condition on purpose of order: after a loss hasConnection_ is already false, yet
    // the keep-alive task may still be running.
    StopCoroutine(kKeepAliveTask);
}

void SocketIOManager::OnDestroy() {
    CloseConnection();
}

void SocketIOManager::DropConnection() {
    webSocket_.SetHandlers({});
    hasConnection_ = false;
    opened_ = false;
}

// Waits before it sends, so the first text leaves kKeepAliveSeconds after the channel opens. The
// loop never ends by itself; while there is no connection it sends nothing, until StopCoroutine
// removes it.
engine::Task SocketIOManager::SendFakeMessage() {
    for (;;) {
        co_await engine::WaitSeconds(kKeepAliveSeconds);
        if (!hasConnection_) continue;
        Log::Info("Send Fake Message");
        webSocket_.SendText(std::string(kKeepAliveText));
    }
}

void SocketIOManager::OnOpen() {
    Log::Info("-WebSocket Open!\n");
    // One keep-alive per channel: a task left from a connection that ended by a close or an
    // error gives way to the new one.
    StopCoroutine(kKeepAliveTask);
    StartCoroutine(SendFakeMessage(), std::string(kKeepAliveTask));
    opened_ = true;
    blockError = false;
    if (ConnectionManager* connection = services::Connection())
        connection->blockViewConnectionError = false;
}

void SocketIOManager::OnMessageReceived(const std::string& text) {
    std::string line = "-Message received: ";
    line.append(text).append("\n");
    Log::WriteShortened(engine::LogLevel::Info, line, kLoggedFrameBytes);
    Route(text);
}

void SocketIOManager::Route(const std::string& text) {
    auto frame = ReadRealtimeFrame(text);
    if (!frame) {
        Log::Warning(
            "dropped a frame that is not an envelope: " +
            frame.error().Describe());
        return;
    }
    if (frame->channel == FrameChannel::None) {
        Log::Warning("dropped a frame for no known channel");
        return;
    }
    // Asked anew for each frame, so a handler that appears later gets the frames from then on;
    // earlier ones are dropped, not queued.
    EnvelopeDispatch* handler = dispatch ? dispatch() : nullptr;
    if (!handler) {
        Log::Warning("no envelope dispatch; frame dropped");
        return;
    }
    // std::get throws when the envelope holds another type, so the channel and the envelope's type
    // must agree: Player and Lobby share PlayerMessageData, Room has its own.
    switch (frame->channel) {
        case FrameChannel::Player:
            handler->PlayerMessage(std::get<PlayerMessageData>(frame->envelope), text);
            break;
        case FrameChannel::Lobby:
            handler->LobbyMessage(std::get<PlayerMessageData>(frame->envelope), text);
            break;
        case FrameChannel::Room:
            handler->RoomMessage(std::get<RoomMessageData>(std::move(frame->envelope)), text);
            break;
        case FrameChannel::None:
            break;
    }
}

void SocketIOManager::OnClosed(std::uint16_t code, const std::string& reason) {
    Log::Info("-WebSocket closed! Code: " + std::to_string(code) +
              " Message: " + reason + "\n");
    DropConnection();
    // Code 0 is reported as a reboot and also sent over the event bus; the other codes only raise
    // ChannelLost.
    if (code == 0) {
        ReportLoss({.what = "The game server is restarting.", .serverReboot = true});
        if (EventManager* bus = services::Bus()) bus->SendOnServerReboot();
        return;
    }
    // 1001 (going away) and 1012 (service restart) are what a server sends as it stops.
    const bool restarting = code == 1001 || code == 1012;
    // Code 1012 gives "The game server is restarting (code 1012).", code 1000 "The game server
    // closed the connection (code 1000)."
    ReportLoss({.what = std::string(restarting ? "The game server is restarting"
                                               : "The game server closed the connection") +
                        " (code " + std::to_string(code) + ")."});
}

void SocketIOManager::ReportLoss(ChannelLoss loss) {
    Log::Warning("the channel was lost: " + loss.what);
    ChannelLost.Raise(loss);
}

void SocketIOManager::OnError(const std::string& message) {
    const std::string text = message.empty() ? "Unknown Error " : message;
    Log::Error("-An error occured: " + text + "\n");
    // Read before DropConnection clears it; it decides between a lost connection and a server
    // never reached.
    const bool wasOpen = opened_;
    DropConnection();
    ReportLoss({.what = wasOpen ? "The connection to the game server was lost."
                                : "The game server could not be reached."});
    // A failed server switch gets its own popup and returns, so the general one does not open as
    // well. This happens even while blockError is set.
    if (auto switchFailed = EndServerSwitch(world())) {
        popups_.OpenCantLoginToServer(*switchFailed);
        return;
    }
    if (!blockError) popups_.OpenConnectionError();
}
