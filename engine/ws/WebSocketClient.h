#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/WaitPlan.h"

namespace engine::ws {

enum class WebSocketState { Closed, Connecting, Open, Closing };

// Close codes that the client reports of its own accord.
inline constexpr std::uint16_t kCloseNormal = 1000;
// The connection ended without a closing handshake (dropped, reset, timed out).
inline constexpr std::uint16_t kCloseAbnormal = 1006;
// Sent to the server for a text message that is not valid UTF-8.
inline constexpr std::uint16_t kCloseInvalidPayload = 1007;

// The callbacks of a connection. They run on the thread that calls Pump(), never inside
// Connect, SendText or Close. A callback may call any operation of the client, replace the
// handlers or destroy the client.
struct WebSocketHandlers {
    std::function<void()> onOpen;
    std::function<void(const std::string& text)> onMessage;
    // A close frame without a status code reports code 0.
    std::function<void(std::uint16_t code, const std::string& reason)> onClose;
    std::function<void(const std::string& message)> onError;
};

struct WebSocketOptions {
    // A received text message longer than this is dropped with a log line; the channel stays up.
    std::size_t maxMessageBytes = 1024 * 1024;
    // Hard bound: a frame that would take its message past this many bytes ends the channel
    // (close code 1009 to the server, an error to the caller).
    std::size_t maxFrameBytes = 16 * 1024 * 1024;
    // From Connect to the end of the opening handshake (TCP, TLS and HTTP upgrade).
    std::chrono::milliseconds connectTimeout{30000};
    // From the start of a closing handshake (the client's or the server's close frame, or the
    // close frame for a protocol error) to its end; past it the connection is cut.
    std::chrono::milliseconds closeTimeout{2000};
    // With nothing received for half of this, the client pings; with nothing received for
    // another half, the connection counts as lost (close code 1006).
    std::chrono::milliseconds idleTimeout{60000};
    // Certificate authorities trusted beside the system's store (PEM), for a private server.
    std::string extraTrustedCaPem;
};

// A WebSocket client pumped by the frame loop: Pump() does the pending network work and
// delivers the callbacks. Each connection ends with exactly one onClose or onError, unless a
// new Connect (or the client's destruction) abandons it first; an abandoned connection reports
// nothing more. Two ends are failures of an open connection and go to onError at once:
// - the connection is lost (ended without a close frame, reset, silent past the idle time-out):
//   onError, then onClose with code 1006;
// - the server breaks the protocol (a text message that is not valid UTF-8, a frame past the
//   hard limit, a malformed frame): the client sends its close frame (1007, 1009, 1002) and
//   reports onError without waiting for the closing handshake, which closeTimeout bounds.
class WebSocketClient {
  public:
    virtual ~WebSocketClient() = default;

    // Replaces the callbacks; an empty set unregisters them.
    void SetHandlers(WebSocketHandlers handlers) {
        handlers_ = std::make_shared<const WebSocketHandlers>(std::move(handlers));
    }

    // Opens a ws:// or wss:// address; the outcome arrives through the callbacks. A connection
    // still in place is abandoned: closed normally in the background when open, cut otherwise.
    virtual void Connect(const std::string& url) = 0;
    // Queues one text frame. False (and nothing sent) unless the connection is open.
    virtual bool SendText(std::string text) = 0;
    // Starts the closing handshake; onClose reports the given code and reason when it ends.
    // While connecting, the attempt is cut and reported closed the same way. Nothing when
    // closed or already closing.
    virtual void Close(std::uint16_t code, std::string reason) = 0;
    // As the callbacks delivered so far tell it; Connect and Close change it at once.
    virtual WebSocketState State() const = 0;
    // Called once per frame.
    virtual void Pump() = 0;
    // What the connections need of the frame loop's sleep: the sockets to watch and when to
    // pump again. A client pumped only by explicit frames (a test's) needs nothing.
    virtual void PlanWait(WaitPlan&) const {}

  protected:
    // Each call reads the handlers as they are when it starts, so a callback may replace them.
    void NotifyOpen() const {
        if (auto h = handlers_; h && h->onOpen) h->onOpen();
    }
    void NotifyMessage(const std::string& text) const {
        if (auto h = handlers_; h && h->onMessage) h->onMessage(text);
    }
    void NotifyClose(std::uint16_t code, const std::string& reason) const {
        if (auto h = handlers_; h && h->onClose) h->onClose(code, reason);
    }
    void NotifyError(const std::string& message) const {
        if (auto h = handlers_; h && h->onError) h->onError(message);
    }

  private:
    std::shared_ptr<const WebSocketHandlers> handlers_;
};

// The client on the real network.
std::unique_ptr<WebSocketClient> MakeWebSocketClient(WebSocketOptions options = {});

}  // namespace engine::ws
