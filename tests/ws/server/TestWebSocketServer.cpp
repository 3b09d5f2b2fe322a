// The test server on Boost.Beast. Beast stays in this file: it is slow to compile.

#include "TestWebSocketServer.h"

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <exception>
#include <mutex>

namespace wstest {
namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = net::ip::tcp;
using boost::system::error_code;

// Works for plain and TLS streams alike. It holds only a reference to the stream, which Serve owns
// and keeps alive until the handler has returned. Calls block on the server thread, and a failed
// send throws into RunHandler.
template <class Stream>
class BeastServerConnection final : public ServerConnection {
  public:
    BeastServerConnection(Stream& ws, std::string target, std::string serverName)
        : ws_(ws), target_(std::move(target)), serverName_(std::move(serverName)) {}

    void SendText(const std::string& text) override {
        // The message type sticks to the stream, so the send methods set it before they write.
        ws_.text(true);
        ws_.write(net::buffer(text));
    }

    void SendBinary(const std::string& bytes) override {
        ws_.binary(true);
        ws_.write(net::buffer(bytes));
    }

    // Cuts by bytes, so a multibyte character may span two frames. With 10 bytes and frameBytes 4
    // the frames hold 4, 4 and 2 bytes, and only the last is marked final. An empty text sends
    // nothing, and frameBytes must be above zero or the loop cannot advance.
    void SendTextInFrames(const std::string& text, std::size_t frameBytes) override {
        ws_.text(true);
        for (std::size_t offset = 0; offset < text.size(); offset += frameBytes) {
            std::size_t size = std::min(frameBytes, text.size() - offset);
            ws_.write_some(offset + size == text.size(), net::buffer(text.data() + offset, size));
        }
    }

    // Reports errors as a result instead of throwing, so a handler can check how the client ended
    // the connection. The close code and reason are filled in only after a proper close frame;
    // other errors give Failed with the message in data.
    ServerRead Read() override {
        beast::flat_buffer buffer;
        error_code ec;
        ws_.read(buffer, ec);
        ServerRead result;
        if (ec == websocket::error::closed) {
            result.kind = ServerRead::Kind::Closed;
            result.closeCode = ws_.reason().code;
            result.closeReason.assign(ws_.reason().reason.data(), ws_.reason().reason.size());
        } else if (ec) {
            result.kind = ServerRead::Kind::Failed;
            result.data = ec.message();
        } else {
            result.kind = ws_.got_text() ? ServerRead::Kind::Text : ServerRead::Kind::Binary;
            result.data = beast::buffers_to_string(buffer.data());
        }
        return result;
    }

    void Close(std::uint16_t code, const std::string& reason) override {
        websocket::close_reason closeReason;
        closeReason.code = code;
        closeReason.reason = reason;
        // Blocks until the closing handshake is done, so the client has to answer.
        ws_.close(closeReason);
    }

    // Ends the TCP connection without a WebSocket close frame or a TLS shutdown, which the client
    // sees as a lost connection. Errors are ignored because the peer may already be gone.
    void Drop() override {
        error_code ec;
        beast::get_lowest_layer(ws_).shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).close(ec);
    }

    std::string Target() const override { return target_; }
    std::string ServerName() const override { return serverName_; }

  private:
    Stream& ws_;
    std::string target_;
    std::string serverName_;
};

}  // namespace

struct TestWebSocketServer::Impl {
    net::io_context io;
    // Port 0 lets the system pick a free port, which Port() reads back.
    tcp::acceptor acceptor{io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)};
    std::optional<ssl::context> tls;
    Handler handler;

    // Guards stopping, activeSocket and failure, which the server thread shares with the thread
    // that owns the server.
    std::mutex mutex;
    bool stopping = false;
    int activeSocket = -1;
    std::string failure;

    // The destructor may cut the connection being served, from its own thread.
    bool Track(int socket) {
        std::lock_guard lock(mutex);
        // Once stopping is set, the destructor has already looked at activeSocket. A connection
        // taken on now would not be cut, and join could wait on it forever.
        if (stopping) return false;
        activeSocket = socket;
        return true;
    }
    // Has to run before the socket is closed, or the destructor could shut down a descriptor
    // number that the system has since reused.
    void Untrack() {
        std::lock_guard lock(mutex);
        activeSocket = -1;
    }

    // Reads the upgrade request itself, to keep its target, then completes the handshake.
    template <class Stream>
    std::optional<std::string> Accept(Stream& ws) {
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        error_code ec;
        http::read(ws.next_layer(), buffer, request, ec);
        if (!ec) ws.accept(request, ec);
        if (ec) return std::nullopt;
        // Keeps one write in one frame, so the frame sizes chosen in SendTextInFrames reach the
        // client unchanged.
        ws.auto_fragment(false);
        // Copied, since target() is a view into the request, which dies on return.
        return std::string(request.target());
    }

    template <class Stream>
    void RunHandler(Stream& ws, std::string target, std::string serverName) {
        BeastServerConnection<Stream> connection(ws, std::move(target), std::move(serverName));
        // An exception leaving the thread would end the whole process. The first message is kept
        // for HandlerFailure, as later ones are often only consequences.
        try {
            handler(connection);
        } catch (const std::exception& e) {
            std::lock_guard lock(mutex);
            if (failure.empty()) failure = e.what();
        }
    }

    // Returns whether the handler ran.
    bool Serve(tcp::socket socket) {
        error_code ec;
        socket.set_option(tcp::no_delay(true),
                          ec);  // small frames leave at once, as from a real server
        if (tls) {
            websocket::stream<ssl::stream<tcp::socket>> ws(std::move(socket), *tls);
            // Tracked before the handshake, because a silent client can block there too and the
            // destructor must be able to cut it.
            if (!Track(beast::get_lowest_layer(ws).native_handle())) return false;
            ws.next_layer().handshake(ssl::stream_base::server, ec);
            std::optional<std::string> target;
            if (!ec) target = Accept(ws);
            if (target) {
                // The result is null when the client sent no server name, and the handler then
                // sees an empty string.
                const char* name =
                    SSL_get_servername(ws.next_layer().native_handle(), TLSEXT_NAMETYPE_host_name);
                RunHandler(ws, std::move(*target), name ? name : "");
            }
            Untrack();
            beast::get_lowest_layer(ws).close(ec);
            // True even if the handler threw, so such a connection still counts as served and not
            // as a failed handshake.
            return target.has_value();
        }
        websocket::stream<tcp::socket> ws(std::move(socket));
        if (!Track(beast::get_lowest_layer(ws).native_handle())) return false;
        std::optional<std::string> target = Accept(ws);
        if (target) RunHandler(ws, std::move(*target), "");
        Untrack();
        beast::get_lowest_layer(ws).close(ec);
        return target.has_value();
    }
};

TestWebSocketServer::TestWebSocketServer(Handler handler, std::optional<TlsIdentity> tls)
    : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    if (tls) {
        impl_->tls.emplace(ssl::context::tls_server);
        impl_->tls->use_certificate_chain(net::buffer(tls->certificatePem));
        impl_->tls->use_private_key(net::buffer(tls->privateKeyPem), ssl::context::pem);
    }
    // Started last, because the thread reads handler and tls without a lock. It serves one
    // connection at a time; further clients wait in the listen queue until the current handler
    // returns.
    thread_ = std::thread([this] {
        for (;;) {
            tcp::socket socket(impl_->io);
            error_code ec;
            impl_->acceptor.accept(socket, ec);
            // Shutting down the listener in the destructor makes a blocked accept fail, which ends
            // the loop here.
            if (ec) return;
            if (impl_->Serve(std::move(socket)))
                ++served_;
            else
                ++failedHandshakes_;
            std::lock_guard lock(impl_->mutex);
            if (impl_->stopping) return;
        }
    });
}

TestWebSocketServer::~TestWebSocketServer() {
    {
        // Setting the flag and cutting the socket under one lock leaves no gap for Track: a
        // connection is either seen here or refused there. The sockets are shut down rather than
        // closed, since the server thread still uses them until join returns.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        if (impl_->activeSocket >= 0) ::shutdown(impl_->activeSocket, SHUT_RDWR);
    }
    ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);
    thread_.join();
}

std::uint16_t TestWebSocketServer::Port() const {
    return impl_->acceptor.local_endpoint().port();
}

std::string TestWebSocketServer::Url(const std::string& path) const {
    return std::string(impl_->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(Port()) + path;
}

// Returns a copy taken under the lock, so it may be called while a handler is running. It is empty
// as long as no failure has been recorded.
std::string TestWebSocketServer::HandlerFailure() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->failure;
}

}  // namespace wstest
