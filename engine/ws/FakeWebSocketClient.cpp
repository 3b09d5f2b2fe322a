/*
 * Stands in for a connection in memory: state_ decides which calls take effect, and the client's
 * calls are recorded in lists that keep growing across reconnects. A test calls Connect, then
 * Open, after which texts pass both ways. Server-side calls change the state before they notify,
 * so a handler already sees the new state.
 */
#include "engine/ws/FakeWebSocketClient.h"

#include <utility>

namespace engine::ws {

void FakeWebSocketClient::Connect(const std::string& url) {
    urls_.push_back(url);
    // A close report still waiting belongs to the abandoned connection, which must report nothing
    // more.
    pendingCloseReport_.reset();
    state_ = WebSocketState::Connecting;
}

bool FakeWebSocketClient::SendText(std::string text) {
    if (state_ != WebSocketState::Open) return false;
    sent_.push_back(std::move(text));
    return true;
}

void FakeWebSocketClient::Close(std::uint16_t code, std::string reason) {
    if (state_ == WebSocketState::Closed || state_ == WebSocketState::Closing) return;
    closes_.push_back({code, reason});
    // Stored even when a connecting attempt goes straight to Closed, so Connect, Close, Pump still
    // gives one onClose.
    pendingCloseReport_ = CloseRequest{code, std::move(reason)};
    state_ =
        state_ == WebSocketState::Connecting ? WebSocketState::Closed : WebSocketState::Closing;
}

void FakeWebSocketClient::Pump() {
    if (!pendingCloseReport_) return;
    // Taken out and cleared before notifying: onClose may call Connect and Close, and clearing
    // afterwards would erase the new report.
    CloseRequest report = std::move(*pendingCloseReport_);
    pendingCloseReport_.reset();
    state_ = WebSocketState::Closed;
    NotifyClose(report.code, report.reason);
}

void FakeWebSocketClient::Open() {
    if (state_ != WebSocketState::Connecting) return;
    state_ = WebSocketState::Open;
    NotifyOpen();
}

void FakeWebSocketClient::PushMessage(const std::string& text) {
    if (state_ != WebSocketState::Open) return;
    NotifyMessage(text);
}

void FakeWebSocketClient::CloseFromServer(std::uint16_t code, const std::string& reason) {
    if (state_ == WebSocketState::Closed) return;
    pendingCloseReport_.reset();
    state_ = WebSocketState::Closed;
    NotifyClose(code, reason);
}

void FakeWebSocketClient::Drop(const std::string& message) {
    if (state_ != WebSocketState::Open) return;
    state_ = WebSocketState::Closed;
    NotifyError("connection lost: " + message);
    NotifyClose(kCloseAbnormal, message);
}

void FakeWebSocketClient::RaiseError(const std::string& message) {
    if (state_ == WebSocketState::Closed) return;
    pendingCloseReport_.reset();
    state_ = WebSocketState::Closed;
    NotifyError(message);
}

}  // namespace engine::ws
