#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/TestCertificates.h"

namespace wstest {

using testsupport::TlsIdentity;

// What the server read from the client.
struct ServerRead {
    enum class Kind { Text, Binary, Closed, Failed };
    Kind kind = Kind::Failed;
    std::string data;             // the message, or the error for Failed
    std::uint16_t closeCode = 0;  // for Closed: the client's close code (0: none)
    std::string closeReason;
};

// One accepted WebSocket connection, driven from the server's thread with blocking calls.
class ServerConnection {
  public:
    virtual ~ServerConnection() = default;
    virtual void SendText(const std::string& text) = 0;
    virtual void SendBinary(const std::string& bytes) = 0;
    // Sends one text message as several frames of at most `frameBytes` each.
    virtual void SendTextInFrames(const std::string& text, std::size_t frameBytes) = 0;
    virtual ServerRead Read() = 0;
    // Sends a close frame (code 0: one without a status code) and waits for the client's.
    virtual void Close(std::uint16_t code, const std::string& reason) = 0;
    // Ends the TCP connection without a closing handshake.
    virtual void Drop() = 0;
    // The request target of the upgrade (path and query).
    virtual std::string Target() const = 0;
    // The server name that the client sent in its TLS hello ("" for none or plain TCP).
    virtual std::string ServerName() const = 0;
};

// A WebSocket server on 127.0.0.1 and a free port, on a thread of its own. Connections are
// served one after the other: each runs `handler` after the opening handshake, and is cut
// when the handler returns. Destroying the server unblocks and ends everything.
class TestWebSocketServer {
  public:
    using Handler = std::function<void(ServerConnection&)>;

    explicit TestWebSocketServer(Handler handler, std::optional<TlsIdentity> tls = std::nullopt);
    ~TestWebSocketServer();
    TestWebSocketServer(const TestWebSocketServer&) = delete;
    TestWebSocketServer& operator=(const TestWebSocketServer&) = delete;

    std::uint16_t Port() const;
    // "ws://127.0.0.1:port" + path, or wss:// with TLS.
    std::string Url(const std::string& path = "/") const;

    // Connections whose handler has returned.
    int ServedConnections() const { return served_.load(); }
    // Connections that failed before the handler ran (TLS or upgrade refused).
    int FailedHandshakes() const { return failedHandshakes_.load(); }
    // The first exception that escaped a handler, or "".
    std::string HandlerFailure() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<int> served_{0};
    std::atomic<int> failedHandshakes_{0};
    std::thread thread_;
};

}  // namespace wstest
