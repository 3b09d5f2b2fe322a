#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ws/WebSocketClient.h"

namespace engine::ws {

// A WebSocket client for unit tests: the test plays the server. The server's side (Open,
// PushMessage, CloseFromServer, RaiseError) calls the handlers at once; a close that the
// client starts is reported on the next Pump, as on the network.
class FakeWebSocketClient final : public WebSocketClient {
  public:
    struct CloseRequest {
        std::uint16_t code = 0;
        std::string reason;
        bool operator==(const CloseRequest&) const = default;
    };

    void Connect(const std::string& url) override;
    bool SendText(std::string text) override;
    void Close(std::uint16_t code, std::string reason) override;
    WebSocketState State() const override { return state_; }
    void Pump() override;

    // The server's side. Each does nothing unless the connection is in a state that allows it
    // (Open: connecting; PushMessage and Drop: open; CloseFromServer and RaiseError:
    // connecting, open or closing).
    void Open();
    void PushMessage(const std::string& text);
    void CloseFromServer(std::uint16_t code, const std::string& reason);
    void RaiseError(const std::string& message);
    // The open connection is lost: an error, then the abnormal close, as on the network.
    void Drop(const std::string& message);

    // What the client did.
    const std::vector<std::string>& ConnectedUrls() const { return urls_; }
    const std::vector<std::string>& SentTexts() const { return sent_; }
    const std::vector<CloseRequest>& CloseRequests() const { return closes_; }

  private:
    WebSocketState state_ = WebSocketState::Closed;
    std::vector<std::string> urls_;
    std::vector<std::string> sent_;
    std::vector<CloseRequest> closes_;
    std::optional<CloseRequest> pendingCloseReport_;
};

}  // namespace engine::ws
