// The WebSocket client on Boost.Beast. Beast stays in this file: it is slow to compile.

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ws/WebSocketClient.h"
#include "engine/ws/WebSocketUrl.h"

namespace engine::ws {
namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using boost::system::error_code;

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Bytes taken from the socket per read step; a longer message arrives in several steps.
constexpr std::size_t kReadChunkBytes = 64 * 1024;
// How often the network is pumped while a step runs that no socket shows: the name look-up (on
// a thread of its own), and a closing handshake past its time-out.
constexpr double kUnwatchedStepSeconds = 0.002;
constexpr double kLateCloseStepSeconds = 0.05;
// Past its time, a timer has surely fired by the next pump.
constexpr double kTimerMarginSeconds = 0.001;

double SecondsUntil(std::chrono::steady_clock::time_point when) {
    return std::chrono::duration<double>(when - std::chrono::steady_clock::now()).count();
}
// The protocol's limit for the reason text of a close frame.
constexpr std::size_t kMaxCloseReasonBytes = 123;

// What a connection reports to the client; the client delivers it on Pump.
struct SessionEvent {
    enum class Kind { Open, Message, Close, Error };
    Kind kind;
    std::uint64_t session;
    std::string text;  // the message, the close reason or the error message
    std::uint16_t code = 0;
};
using EventQueue = std::deque<SessionEvent>;

// Cuts a close reason to the protocol's limit without splitting a UTF-8 sequence.
std::string FitCloseReason(std::string reason) {
    if (reason.size() <= kMaxCloseReasonBytes) return reason;
    size_t cut = kMaxCloseReasonBytes;
    while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) --cut;
    reason.resize(cut);
    return reason;
}

// The connection ended under us, without a closing handshake.
bool IsConnectionLost(const error_code& ec) {
    return ec == net::error::eof || ec == net::error::connection_reset ||
           ec == net::error::connection_aborted || ec == net::error::broken_pipe ||
           ec == net::error::not_connected || ec == ssl::error::stream_truncated ||
           ec == beast::error::timeout;
}

// One connection attempt and, once open, the connection.
class Session {
  public:
    virtual ~Session() = default;
    virtual void Start() = 0;
    virtual void Send(std::string text) = 0;
    // Starts the closing handshake of an open connection.
    virtual void Close(std::uint16_t code, std::string reason) = 0;
    // Nothing more of this connection reaches the client; an open connection closes normally
    // in the background, any other is cut.
    virtual void Abandon() = 0;
    // Called after each round of network work: reports a protocol error of the server at once.
    virtual void CheckProtocolError() = 0;
    // The sockets and times that the pending operations wait for.
    virtual void PlanWait(WaitPlan& plan) = 0;
};

template <class Stream>
class BeastSession final : public Session,
                           public std::enable_shared_from_this<BeastSession<Stream>> {
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

  public:
    template <class... StreamArgs>
    BeastSession(std::uint64_t id, std::weak_ptr<EventQueue> events, WebSocketUrl url,
                 const WebSocketOptions& options, net::io_context& io,
                 std::shared_ptr<ssl::context> tls, StreamArgs&&... streamArgs)
        : id_(id),
          events_(std::move(events)),
          url_(std::move(url)),
          options_(options),
          tls_(std::move(tls)),
          resolver_(io),
          connectTimer_(io),
          closeTimer_(io),
          idleTimer_(io),
          ws_(io, std::forward<StreamArgs>(streamArgs)...) {}

    void Start() override {
        resolving_ = true;
        connectTimer_.expires_after(options_.connectTimeout);
        connectTimer_.async_wait([self = this->shared_from_this()](error_code ec) {
            if (!ec) self->OnConnectTimeout();
        });
        resolver_.async_resolve(
            url_.host, std::to_string(url_.port),
            [self = this->shared_from_this()](error_code ec, tcp::resolver::results_type results) {
                self->OnResolve(ec, std::move(results));
            });
    }

    void Send(std::string text) override {
        if (phase_ != Phase::Open) return;
        outgoing_.push_back(std::move(text));
        if (!writing_) WriteNext();
    }

    void Close(std::uint16_t code, std::string reason) override {
        if (phase_ != Phase::Open) return;
        phase_ = Phase::Closing;
        closeDeadline_ = std::chrono::steady_clock::now() + options_.closeTimeout;
        closeReason_.code = code;
        closeReason_.reason = FitCloseReason(std::move(reason));
        if (!writing_) StartClose();
    }

    // Beast answers a protocol error of the server (a text message that is not valid UTF-8:
    // 1007; a frame past the hard limit: 1009; a malformed frame: 1002) by sending its close
    // frame and waiting for the server to hang up, and ends the pending read only then. The
    // stream stops being open as soon as that starts, with the socket still open and no close
    // frame from the server: that is the moment to report the error.
    void CheckProtocolError() override {
        if (phase_ != Phase::Open || ws_.is_open() || peerClosing_ ||
            !beast::get_lowest_layer(ws_).socket().is_open())
            return;
        Log::Error("the server broke the protocol; closing");
        Finish(SessionEvent::Kind::Error, "protocol error: the server sent an invalid frame");
        closeTimer_.expires_after(options_.closeTimeout);
        closeTimer_.async_wait([self = this->shared_from_this()](error_code ec) {
            if (ec) return;
            Log::Warning("closing handshake timed out");
            self->Cut();
        });
    }

    void PlanWait(WaitPlan& plan) override {
        if (resolving_) plan.Within(kUnwatchedStepSeconds);
        auto& socket = beast::get_lowest_layer(ws_).socket();
        if (socket.is_open()) {
            const int fd = socket.native_handle();
            const bool handshaking = phase_ == Phase::Connecting && !connecting_;
            if (reading_ || handshaking) plan.WatchRead(fd);
            if (connecting_ || writing_) plan.WatchWrite(fd);
        }
        for (const net::steady_timer* timer : {&connectTimer_, &closeTimer_, &idleTimer_}) {
            const double left = SecondsUntil(timer->expiry());
            if (left > 0) plan.Within(left + kTimerMarginSeconds);
        }
        if (phase_ == Phase::Closing) {
            const double left = SecondsUntil(closeDeadline_);
            plan.Within(left > 0 ? left + kTimerMarginSeconds : kLateCloseStepSeconds);
        }
    }

    void Abandon() override {
        events_.reset();
        if (phase_ == Phase::Open) {
            Close(kCloseNormal, {});
        } else if (phase_ == Phase::Connecting) {
            phase_ = Phase::Finished;
            Cut();
        }
    }

  private:
    enum class Phase { Connecting, Open, Closing, Finished };

    void OnConnectTimeout() {
        if (phase_ != Phase::Connecting) return;
        Fail("connect timed out");
        Cut();
    }

    void OnResolve(error_code ec, tcp::resolver::results_type results) {
        resolving_ = false;
        if (phase_ != Phase::Connecting) return;
        if (ec) return FailWith("resolve", ec);
        connecting_ = true;
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](error_code ec, const tcp::endpoint&) {
                self->OnConnect(ec);
            });
    }

    void OnConnect(error_code ec) {
        connecting_ = false;
        if (phase_ != Phase::Connecting) return;
        if (ec) return FailWith("connect", ec);
        if constexpr (kTls) {
            SSL* ssl = ws_.next_layer().native_handle();
            // Server name indication carries host names only, never address literals.
            if (!url_.HostIsIpAddress() && SSL_set_tlsext_host_name(ssl, url_.host.c_str()) != 1)
                return Fail("TLS: could not set the server name");
            ws_.next_layer().set_verify_mode(ssl::verify_peer);
            ws_.next_layer().set_verify_callback(ssl::host_name_verification(url_.host));
            ws_.next_layer().async_handshake(
                ssl::stream_base::client,
                [self = this->shared_from_this()](error_code ec) { self->OnTlsHandshake(ec); });
        } else {
            Upgrade();
        }
    }

    void OnTlsHandshake(error_code ec) {
        if (phase_ != Phase::Connecting) return;
        if (ec) {
            long verify = SSL_get_verify_result(ws_.next_layer().native_handle());
            std::string detail =
                verify == X509_V_OK ? ec.message() : X509_verify_cert_error_string(verify);
            return Fail("TLS handshake failed: " + detail);
        }
        Upgrade();
    }

    // Beast bounds the opening and the closing handshake with one time-out: the connect
    // time-out until the connection is open, the close time-out from then on. The idle time-out
    // is the session's own (WatchIdle): Beast's re-arms its timer on every read, a system call
    // per frame.
    void SetTimeouts(std::chrono::milliseconds handshake) {
        websocket::stream_base::timeout timeouts;
        timeouts.handshake_timeout = handshake;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
    }

    // Every half idle time-out: with nothing heard since the last tick, a ping; with nothing
    // heard since that ping either, the connection is lost.
    void WatchIdle() {
        idleTimer_.expires_after(options_.idleTimeout / 2);
        idleTimer_.async_wait([self = this->shared_from_this()](error_code ec) {
            if (!ec) self->OnIdleTick();
        });
    }

    void OnIdleTick() {
        if (phase_ != Phase::Open) return;
        if (heard_) {
            heard_ = pinged_ = false;
        } else if (pinged_) {
            return Lose("OnIdleTick", beast::error::timeout);
        } else {
            pinged_ = true;
            ws_.async_ping({}, [self = this->shared_from_this()](error_code) {});
        }
        WatchIdle();
    }

    void Upgrade() {
        SetTimeouts(options_.connectTimeout);
        ws_.read_message_max(options_.maxFrameBytes);
        // The stream owns this callback, and the stream is this session's own.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
            heard_ = true;
            if (kind == websocket::frame_type::close) peerClosing_ = true;
        });
        ws_.async_handshake(
            url_.HostHeader(), url_.Target(),
            [self = this->shared_from_this()](error_code ec) { self->OnUpgrade(ec); });
    }

    void OnUpgrade(error_code ec) {
        if (phase_ != Phase::Connecting) return;
        if (ec) return FailWith("upgrade", ec);
        connectTimer_.cancel();
        phase_ = Phase::Open;
        ws_.text(true);
        SetTimeouts(options_.closeTimeout);
        WatchIdle();
        Log::Info("open");
        Report(SessionEvent::Kind::Open, {});
        ReadNext();
    }

    void ReadNext() {
        reading_ = true;
        ws_.async_read_some(buffer_, kReadChunkBytes,
                            [self = this->shared_from_this()](error_code ec, std::size_t n) {
                                self->OnRead(ec, n);
                            });
    }

    void OnRead(error_code ec, std::size_t bytes) {
        reading_ = false;
        if (phase_ == Phase::Finished) {
            // After a protocol error: its closing handshake is over.
            if (ec && ec != net::error::operation_aborted)
                Log::Warning("closed after: " + ec.message());
            closeTimer_.cancel();
            return;
        }
        // While closing, the close handler reports the end; a read that fails meanwhile is
        // expected ("operation aborted" when the handshake completes).
        if (ec) {
            if (phase_ == Phase::Closing) return;
            if (ec == websocket::error::closed) {
                const websocket::close_reason& reason = ws_.reason();
                Log::Info("closed by the server, code " +
                          std::to_string(reason.code));
                return Finish(SessionEvent::Kind::Close,
                              std::string(reason.reason.data(), reason.reason.size()), reason.code);
            }
            if (IsConnectionLost(ec)) return Lose("OnRead", ec);
            return FailWith("read", ec);
        }
        heard_ = true;
        TakeMessagePart(bytes);
        ReadNext();
    }

    // Builds the current message from its parts; binary and oversized messages are dropped as
    // they stream in, so they never take more than one read step of memory.
    void TakeMessagePart(std::size_t bytes) {
        if (!inMessage_) {
            inMessage_ = true;
            binaryMessage_ = ws_.got_binary();
        }
        messageBytes_ += bytes;
        if (messageBytes_ > options_.maxMessageBytes) oversizedMessage_ = true;
        if (binaryMessage_ || oversizedMessage_) buffer_.consume(buffer_.size());
        if (!ws_.is_message_done()) return;

        if (binaryMessage_) {
            Log::Warning("dropped a binary message of " +
                         std::to_string(messageBytes_) + " bytes");
        } else if (oversizedMessage_) {
            Log::Warning("dropped a text message of " +
                         std::to_string(messageBytes_) + " bytes (limit " +
                         std::to_string(options_.maxMessageBytes) + ")");
        } else if (phase_ == Phase::Open) {
            Report(SessionEvent::Kind::Message, beast::buffers_to_string(buffer_.data()));
        }
        buffer_.consume(buffer_.size());
        inMessage_ = binaryMessage_ = oversizedMessage_ = false;
        messageBytes_ = 0;
    }

    void WriteNext() {
        writing_ = true;
        ws_.async_write(
            net::buffer(outgoing_.front()),
            [self = this->shared_from_this()](error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(error_code ec) {
        writing_ = false;
        if (phase_ == Phase::Finished) return;
        if (ec) {
            if (phase_ == Phase::Closing) {
                // Closing at the client's request: the close is what it waits for.
                Log::Warning("connection lost: " + ec.message());
                Finish(SessionEvent::Kind::Close, ec.message(), kCloseAbnormal);
                return Cut();
            }
            if (IsConnectionLost(ec)) return Lose("OnWrite", ec);
            return FailWith("write", ec);
        }
        outgoing_.pop_front();
        if (!outgoing_.empty()) return WriteNext();
        if (phase_ == Phase::Closing) StartClose();
    }

    // Queued texts go out before the close frame.
    void StartClose() {
        ws_.async_close(closeReason_,
                        [self = this->shared_from_this()](error_code ec) { self->OnClosed(ec); });
    }

    void OnClosed(error_code ec) {
        if (phase_ == Phase::Finished) return;
        if (ec) {
            Log::Warning("closing handshake failed: " + ec.message());
            Finish(SessionEvent::Kind::Close, ec.message(), kCloseAbnormal);
            return Cut();
        }
        Log::Info("closed, code " + std::to_string(closeReason_.code));
        Finish(SessionEvent::Kind::Close,
               std::string(closeReason_.reason.data(), closeReason_.reason.size()),
               closeReason_.code);
    }

    // An open connection ended under us: an error for the caller, then the abnormal close.
    void Lose(const char* step, const error_code& ec) {
        Log::Warning(std::string("connection lost in ") + step + ": " + ec.message());
        Finish(SessionEvent::Kind::Error, "connection lost: " + ec.message());
        Report(SessionEvent::Kind::Close, ec.message(), kCloseAbnormal);
        Cut();
    }

    void FailWith(const char* step, const error_code& ec) {
        Fail(std::string(step) + " failed: " + ec.message());
    }

    void Fail(std::string message) {
        Log::Error(message);
        Finish(SessionEvent::Kind::Error, std::move(message));
        Cut();
    }

    // The one report that ends the connection.
    void Finish(SessionEvent::Kind kind, std::string text, std::uint16_t code = 0) {
        if (phase_ == Phase::Finished) return;
        phase_ = Phase::Finished;
        connectTimer_.cancel();
        idleTimer_.cancel();
        Report(kind, std::move(text), code);
    }

    void Report(SessionEvent::Kind kind, std::string text, std::uint16_t code = 0) {
        if (auto events = events_.lock()) events->push_back({kind, id_, std::move(text), code});
    }

    // Ends the connection at once; pending operations complete as aborted.
    void Cut() {
        resolver_.cancel();
        connectTimer_.cancel();
        closeTimer_.cancel();
        idleTimer_.cancel();
        beast::get_lowest_layer(ws_).close();
    }

    const std::uint64_t id_;
    std::weak_ptr<EventQueue> events_;
    const WebSocketUrl url_;
    const WebSocketOptions options_;
    std::shared_ptr<ssl::context> tls_;  // outlives the stream that uses it
    tcp::resolver resolver_;
    net::steady_timer connectTimer_;
    net::steady_timer closeTimer_;
    net::steady_timer idleTimer_;
    // The operations in flight that wait for the network.
    bool resolving_ = false;
    bool connecting_ = false;
    bool reading_ = false;
    std::chrono::steady_clock::time_point closeDeadline_;
    bool heard_ = false;   // since the last idle tick
    bool pinged_ = false;  // at the last idle tick
    Stream ws_;
    beast::flat_buffer buffer_;
    Phase phase_ = Phase::Connecting;
    bool peerClosing_ = false;  // the server's close frame has arrived

    bool inMessage_ = false;
    bool binaryMessage_ = false;
    bool oversizedMessage_ = false;
    std::size_t messageBytes_ = 0;

    std::deque<std::string> outgoing_;
    bool writing_ = false;
    websocket::close_reason closeReason_;
};

class BeastWebSocketClient final : public WebSocketClient {
  public:
    explicit BeastWebSocketClient(WebSocketOptions options) : options_(std::move(options)) {}

    ~BeastWebSocketClient() override {
        if (session_) session_->Abandon();
    }

    void Connect(const std::string& url) override {
        LeaveSession();
        ++sessionId_;
        kicked_ = true;
        state_ = WebSocketState::Connecting;
        // No part of the address is ever logged: it names the server and carries a credential.
        auto parsed = WebSocketUrl::Parse(url);
        if (!parsed) {
            Log::Error("not a ws:// or wss:// address");
            events_->push_back(
                {SessionEvent::Kind::Error, sessionId_, "invalid WebSocket address"});
            return;
        }
        Log::Info(std::string("connecting") +
                  (parsed->secure ? " with TLS" : ""));
        if (parsed->secure) {
            auto tls = TlsContext();
            if (!tls) {
                events_->push_back({SessionEvent::Kind::Error, sessionId_, "TLS set-up failed"});
                return;
            }
            session_ = std::make_shared<BeastSession<TlsStream>>(
                sessionId_, events_, std::move(*parsed), options_, io_, tls, *tls);
        } else {
            session_ = std::make_shared<BeastSession<PlainStream>>(
                sessionId_, events_, std::move(*parsed), options_, io_, nullptr);
        }
        session_->Start();
        sessions_.push_back(session_);
    }

    bool SendText(std::string text) override {
        if (state_ != WebSocketState::Open) {
            Log::Warning("not open, text dropped");
            return false;
        }
        session_->Send(std::move(text));
        kicked_ = true;
        return true;
    }

    void Close(std::uint16_t code, std::string reason) override {
        kicked_ = true;
        if (state_ == WebSocketState::Connecting) {
            // What this attempt has reported but not delivered yet is overtaken by the close.
            LeaveSession();
            std::erase_if(*events_, [&](const SessionEvent& e) { return e.session == sessionId_; });
            events_->push_back(
                {SessionEvent::Kind::Close, sessionId_, FitCloseReason(std::move(reason)), code});
            state_ = WebSocketState::Closed;
        } else if (state_ == WebSocketState::Open) {
            session_->Close(code, std::move(reason));
            state_ = WebSocketState::Closing;
        }
    }

    WebSocketState State() const override { return state_; }

    void Pump() override {
        kicked_ = false;
        if (io_.stopped()) io_.restart();
        io_.poll();
        if (session_) session_->CheckProtocolError();
        std::erase_if(sessions_, [](const std::weak_ptr<Session>& s) { return s.expired(); });
        Deliver();
    }

    // What a pump left: operations that wait for a socket, a timer or the name look-up. What
    // was started since (a connection, a text, a close) is moved on by a pump at once.
    void PlanWait(WaitPlan& plan) const override {
        if (kicked_ || !events_->empty()) plan.Within(0);
        for (const std::weak_ptr<Session>& weak : sessions_)
            if (auto session = weak.lock()) session->PlanWait(plan);
    }

  private:
    void LeaveSession() {
        if (!session_) return;
        session_->Abandon();
        session_.reset();
    }

    void Deliver() {
        std::weak_ptr<void> alive = alive_;
        while (!events_->empty()) {
            SessionEvent event = std::move(events_->front());
            events_->pop_front();
            if (event.session != sessionId_) continue;
            switch (event.kind) {
                case SessionEvent::Kind::Open:
                    state_ = WebSocketState::Open;
                    NotifyOpen();
                    break;
                case SessionEvent::Kind::Message:
                    if (state_ == WebSocketState::Open) NotifyMessage(event.text);
                    break;
                case SessionEvent::Kind::Close:
                    state_ = WebSocketState::Closed;
                    session_.reset();
                    NotifyClose(event.code, event.text);
                    break;
                case SessionEvent::Kind::Error:
                    state_ = WebSocketState::Closed;
                    session_.reset();
                    NotifyError(event.text);
                    break;
            }
            if (alive.expired()) return;  // a callback destroyed the client
        }
    }

    // Made on the first secure connection and kept: loading the system's store takes time.
    std::shared_ptr<ssl::context> TlsContext() {
        if (tls_) return tls_;
        auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
        error_code ec;
        context->set_default_verify_paths(ec);
        if (ec) {
            Log::Error("system certificate store: " +
                       ec.message());
            return nullptr;
        }
        if (!options_.extraTrustedCaPem.empty()) {
            context->add_certificate_authority(net::buffer(options_.extraTrustedCaPem), ec);
            if (ec) {
                Log::Error("extra certificate authority: " +
                           ec.message());
                return nullptr;
            }
        }
        context->set_verify_mode(ssl::verify_peer);
        tls_ = std::move(context);
        return tls_;
    }

    const WebSocketOptions options_;
    net::io_context io_{1};
    std::shared_ptr<ssl::context> tls_;
    std::shared_ptr<EventQueue> events_ = std::make_shared<EventQueue>();
    std::shared_ptr<Session> session_;
    // Every connection with operations in flight, the abandoned ones that close in the
    // background among them.
    std::vector<std::weak_ptr<Session>> sessions_;
    bool kicked_ = false;
    std::uint64_t sessionId_ = 0;
    WebSocketState state_ = WebSocketState::Closed;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

std::unique_ptr<WebSocketClient> MakeWebSocketClient(WebSocketOptions options) {
    return std::make_unique<BeastWebSocketClient>(std::move(options));
}

}  // namespace engine::ws
