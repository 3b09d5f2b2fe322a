// The network side of the development server: Boost.Beast over Asio, C++20 coroutines, one
// thread. Everything the server answers is decided by Router; this file only moves bytes.
#include "tools/devserver/BeastServer.h"

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <iostream>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"
#include "tools/devserver/Query.h"
#include "tools/devserver/Router.h"

namespace devserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using engine::Log;

// Makes an awaited operation return a tuple that starts with its error code instead of throwing,
// so the loops below can treat a lost connection as an ordinary end.
constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);
constexpr std::size_t kBodyLimit = 4 * 1024 * 1024;
// Set anew for each request of a connection; it covers the wait for the header, the body and the
// writing of the answer together.
constexpr auto kIdleTimeout = std::chrono::seconds(30);
constexpr auto kDealerTick = std::chrono::milliseconds(100);

// Builds the completion handler for co_spawn, which gets the exception that escaped the coroutine,
// or null after a normal end. Logging a standard exception here keeps one failed connection from
// ending io.run() and with it the server.
auto LogFailureOf(std::string where) {
    return [where = std::move(where)](const std::exception_ptr& failure) {
        if (!failure) return;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Log::Error(where + " failed: " + e.what());
        }
    };
}

// One realtime client. Frames and the close go out one at a time, in the order they were asked for.
class SocketClient : public std::enable_shared_from_this<SocketClient> {
  public:
    // The client has to be owned by a shared_ptr, because Enqueue calls shared_from_this to keep
    // it alive while frames go out.
    SocketClient(beast::tcp_stream stream, std::string token)
        : ws_(std::move(stream)), token_(std::move(token)) {}

    websocket::stream<beast::tcp_stream>& Stream() { return ws_; }
    // True once a close was asked for or the connection was cut: nothing more goes out.
    bool Ending() const { return ending_; }
    // The game token the channel opened with.
    const std::string& Token() const { return token_; }

    void Send(std::string text) { Enqueue({Kind::Text, std::move(text), 0}); }
    void SendBinary(std::string bytes) { Enqueue({Kind::Binary, std::move(bytes), 0}); }
    void Close(std::uint16_t code) { Enqueue({Kind::Close, {}, code}); }
    void CloseWithoutCode() { Enqueue({Kind::CloseWithoutCode, {}, 0}); }
    void Drop() {
        // Setting ending_ first turns away later frames, and clearing the queue leaves a suspended
        // WriteQueued nothing more to send. Closing the socket makes the pending read in
        // ServeSocket fail, which takes the client off the list.
        ending_ = true;
        queue_.clear();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

  private:
    enum class Kind { Text, Binary, Close, CloseWithoutCode };
    struct Outgoing {
        Kind kind = Kind::Text;
        std::string payload;
        std::uint16_t closeCode = 0;
    };

    void Enqueue(Outgoing outgoing) {
        if (ending_) return;
        // Set when the close is queued, not when it is sent: frames queued earlier still go out
        // before it, and later ones are refused above.
        if (outgoing.kind == Kind::Close || outgoing.kind == Kind::CloseWithoutCode) ending_ = true;
        queue_.push_back(std::move(outgoing));
        // A websocket stream allows one write at a time. A running WriteQueued picks up the new
        // entry itself, and the flag is set before the spawn so that a second call cannot start
        // another writer. No lock is needed, as everything runs on one thread.
        if (writing_) return;
        writing_ = true;
        asio::co_spawn(ws_.get_executor(), WriteQueued(shared_from_this()),
                       LogFailureOf("SocketClient"));
    }

    // Sends the queue from the front until it is empty. The shared_ptr parameter lives in the
    // coroutine's frame and holds the client even after ServeSocket has let go of it.
    static asio::awaitable<void> WriteQueued(std::shared_ptr<SocketClient> self) {
        while (!self->queue_.empty()) {
            // Moved out before the wait: the payload must stay in place until the write completes,
            // while Enqueue and Drop may change the queue in the meantime.
            Outgoing next = std::move(self->queue_.front());
            self->queue_.pop_front();
            beast::error_code error;
            switch (next.kind) {
                case Kind::Close:
                    std::tie(error) = co_await self->ws_.async_close(
                        websocket::close_reason(next.closeCode), kNoThrow);
                    break;
                case Kind::CloseWithoutCode:
                    // A close reason of "none" sends a close frame with an empty payload.
                    std::tie(error) =
                        co_await self->ws_.async_close(websocket::close_reason(), kNoThrow);
                    break;
                case Kind::Text:
                case Kind::Binary:
                    // The stream keeps this mode for the messages that follow, so it is set before
                    // each write.
                    self->ws_.binary(next.kind == Kind::Binary);
                    std::tie(error, std::ignore) =
                        co_await self->ws_.async_write(asio::buffer(next.payload), kNoThrow);
                    break;
            }
            // After a failed write or close the frames still waiting are dropped.
            if (error) {
                self->queue_.clear();
                break;
            }
        }
        self->writing_ = false;
    }

    websocket::stream<beast::tcp_stream> ws_;
    std::string token_;
    std::deque<Outgoing> queue_;
    bool writing_ = false;
    bool ending_ = false;
};

// The list of open realtime clients and the texts they sent. Router reaches the clients through
// the SocketHub interface, while ServeSocket adds, removes and records. The push and close methods
// only queue frames, so their result counts the clients addressed, not the frames delivered.
class ConnectedClients final : public SocketHub {
  public:
    void Add(std::shared_ptr<SocketClient> client) { clients_.push_back(std::move(client)); }
    void Remove(const SocketClient* client) {
        std::erase_if(clients_, [client](const auto& c) { return c.get() == client; });
    }

    int Push(const std::string& text) override {
        return ForEachLive([&](SocketClient& c) { c.Send(text); });
    }
    int PushTo(const std::string& token, const std::string& text) override {
        // Returns a bool, unlike the other actions, so that ForEachLive counts just the clients
        // with this token.
        return ForEachLive([&](SocketClient& c) {
            if (c.Token() != token) return false;
            c.Send(text);
            return true;
        });
    }
    int PushBinary(const std::string& bytes) override {
        return ForEachLive([&](SocketClient& c) { c.SendBinary(bytes); });
    }
    int Close(std::uint16_t code) override {
        return ForEachLive([&](SocketClient& c) { c.Close(code); });
    }
    int CloseWithoutCode() override {
        return ForEachLive([](SocketClient& c) { c.CloseWithoutCode(); });
    }
    int Drop() override {
        return ForEachLive([](SocketClient& c) { c.Drop(); });
    }
    std::vector<std::string> Received() const override { return received_; }
    void Record(std::string text) { received_.push_back(std::move(text)); }

  private:
    template <class Action>
    int ForEachLive(Action action) {
        int reached = 0;
        // Walks a copy of the list, so the shared_ptrs keep each client alive and a change to
        // clients_ during an action cannot disturb the loop.
        for (const auto& client : std::vector(clients_)) {
            if (client->Ending()) continue;
            // An action that returns bool decides whether its client counts; one that returns
            // nothing counts each client it ran for. Of three clients with one ending, Push
            // returns 2.
            if constexpr (std::is_same_v<decltype(action(*client)), bool>) {
                if (action(*client)) ++reached;
            } else {
                action(*client);
                ++reached;
            }
        }
        return reached;
    }

    std::vector<std::shared_ptr<SocketClient>> clients_;
    std::vector<std::string> received_;
};

// Copies the message into the form Router works with, free of Beast types. A header that was sent
// twice gives two entries, in the order received.
Request ToRequest(const http::request<http::string_body>& message, bool fromLoopback) {
    Request request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message)
        request.headers.emplace_back(field.name_string(), field.value());
    request.body = message.body();
    request.fromLoopback = fromLoopback;
    return request;
}

void LogExchange(const Request& request, int status) {
    // Only the path is logged; the query, which carries authToken for a realtime channel, stays
    // out of the line.
    auto [path, query] = SplitTarget(request.target);
    Log::Info(request.method + " " + std::string(path) + " " +
              std::to_string(status));
}

asio::awaitable<beast::error_code> Send(beast::tcp_stream& stream, const Response& response,
                                        unsigned version, bool keepAlive) {
    http::response<http::string_body> message{static_cast<http::status>(response.status), version};
    message.set(http::field::content_type, response.contentType);
    // Applied after the content type, so a header of the same name in the response replaces it.
    for (const auto& [name, value] : response.headers) message.set(name, value);
    message.keep_alive(keepAlive);
    message.body() = response.body;
    // Derives Content-Length from the body, so it has to follow the assignment of the body.
    message.prepare_payload();
    auto [error, written] = co_await http::async_write(stream, message, kNoThrow);
    co_return error;
}

// What a test asked for instead of an answer; the connection ends afterwards.
asio::awaitable<void> Misbehave(beast::tcp_stream& stream, Fault fault) {
    beast::error_code ignored;
    if (fault == Fault::Hang) {
        // Holds the connection without a word until the client gives up.
        stream.expires_never();
        char sink[512];
        for (;;) {
            // Reading is how the client's departure is noticed: bytes that arrive are thrown away,
            // and the end of the stream or an error ends the loop.
            auto [error, bytes] = co_await stream.async_read_some(asio::buffer(sink), kNoThrow);
            if (error) break;
        }
    } else if (fault == Fault::Garbage) {
        static constexpr std::string_view kGarbage = "\x01\x02 this is no HTTP \xff\xfe\r\n\r\n";
        co_await asio::async_write(stream, asio::buffer(kGarbage.data(), kGarbage.size()),
                                   kNoThrow);
    }
    // A fault that is neither of the two above comes straight here, so the client sees the
    // connection end without a byte of an answer.
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream.socket().close(ignored);
}

// Runs one realtime channel from the opening handshake to its end. The stream and the upgrade
// request are taken by value, so they live in this coroutine's frame for as long as it needs them.
asio::awaitable<void> ServeSocket(beast::tcp_stream stream,
                                  http::request<http::string_body> upgrade, Router& router,
                                  ConnectedClients& clients) {
    // Switches off the idle limit set for HTTP, which would otherwise cut the channel after 30
    // seconds; the websocket stream gets its own timeouts below.
    stream.expires_never();
    auto [path, query] = SplitTarget(std::string_view(upgrade.target()));
    const std::string token = FieldValue(ParseQuery(query), "authToken").value_or("");
    auto client = std::make_shared<SocketClient>(std::move(stream), token);
    auto& ws = client->Stream();
    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // The upgrade request has already been read from the stream, so it is handed over here instead
    // of being read again.
    auto [acceptError] = co_await ws.async_accept(upgrade, kNoThrow);
    if (acceptError) {
        Log::Warning("handshake failed: " + acceptError.message());
        co_return;
    }
    // Added only after the handshake, so a push cannot reach a stream that is not open yet. The
    // frames from SocketOpened are queued before the first read.
    clients.Add(client);
    Log::Info("realtime client connected");
    for (std::string& frame : router.SocketOpened(token)) client->Send(std::move(frame));
    for (;;) {
        beast::flat_buffer buffer;
        // A read has to stay pending even if the client sends nothing: Beast answers pings and
        // close frames and notices a lost connection while reading.
        auto [readError, bytes] = co_await ws.async_read(buffer, kNoThrow);
        if (readError) {
            std::string why = readError == websocket::error::closed
                                  ? "closed with code " + std::to_string(ws.reason().code)
                                  : readError.message();
            Log::Info("realtime client gone: " + why);
            break;
        }
        std::string text = beast::buffers_to_string(buffer.data());
        Log::Info("received: " + text);
        // Binary messages are logged but not recorded.
        if (ws.got_text()) clients.Record(std::move(text));
    }
    clients.Remove(client.get());
}

// Serves the requests of one TCP connection in turn until an error, a request without keep-alive,
// a refused upgrade or a fault ends it. An accepted upgrade hands the stream to ServeSocket for
// good.
asio::awaitable<void> ServeConnection(tcp::socket socket, Router& router,
                                      ConnectedClients& clients) {
    beast::error_code ignored;
    // Asked before the socket is moved into the stream. If the address cannot be read, the request
    // counts as not from loopback.
    auto remote = socket.remote_endpoint(ignored);
    const bool fromLoopback = !ignored && remote.address().is_loopback();
    beast::tcp_stream stream(std::move(socket));
    // Kept across requests, because a read may already take in the start of the next one.
    beast::flat_buffer buffer;
    for (;;) {
        stream.expires_after(kIdleTimeout);
        // A parser serves a single message, so each request gets a new one.
        http::request_parser<http::string_body> parser;
        parser.body_limit(kBodyLimit);
        auto [headerError, headerBytes] =
            co_await http::async_read_header(stream, buffer, parser, kNoThrow);
        if (headerError) break;
        // The header is read on its own for this case: a client that sends this field may hold its
        // body back until the interim 100 answer arrives. A request without the field compares as
        // an empty text and goes on.
        if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
            http::response<http::empty_body> proceed{http::status::continue_,
                                                     parser.get().version()};
            auto [continueError, continueBytes] =
                co_await http::async_write(stream, proceed, kNoThrow);
            if (continueError) break;
        }
        auto [readError, readBytes] = co_await http::async_read(stream, buffer, parser, kNoThrow);
        if (readError) break;
        http::request<http::string_body> message = parser.release();
        Request request = ToRequest(message, fromLoopback);
        if (websocket::is_upgrade(message)) {
            if (auto refusal = router.CheckSocketUpgrade(request)) {
                LogExchange(request, refusal->status);
                co_await Send(stream, *refusal, message.version(), false);
                break;
            }
            LogExchange(request, 101);
            co_await ServeSocket(std::move(stream), std::move(message), router, clients);
            // Returns instead of breaking out of the loop, since the stream has been moved away
            // and the shutdown below would use it.
            co_return;
        }
        Response response = router.Handle(request);
        if (response.fault != Fault::None) {
            co_await Misbehave(stream, response.fault);
            Log::Info(request.method + " " +
                      std::string(SplitTarget(request.target).first) + " answered with a fault");
            co_return;
        }
        LogExchange(request, response.status);
        // Follows the request's version and Connection header: HTTP/1.1 stays open unless told to
        // close, HTTP/1.0 closes unless told to stay open.
        const bool keepAlive = message.keep_alive();
        beast::error_code writeError =
            co_await Send(stream, response, message.version(), keepAlive);
        if (writeError || !keepAlive) break;
    }
    // Ends only the sending side, so the client sees the end of the stream after the last answer;
    // the socket closes when the stream is destroyed.
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

asio::awaitable<void> Listen(tcp::acceptor& acceptor, Router& router, ConnectedClients& clients) {
    for (;;) {
        auto [error, socket] = co_await acceptor.async_accept(kNoThrow);
        if (error == asio::error::operation_aborted) co_return;
        if (error) {
            Log::Warning("accept failed: " + error.message());
            continue;
        }
        // Each connection gets a coroutine of its own, so a hanging one does not hold up the next
        // accept. They share router and clients without locks, as they run on the same thread.
        asio::co_spawn(acceptor.get_executor(), ServeConnection(std::move(socket), router, clients),
                       LogFailureOf("ServeConnection"));
    }
}

// The dealer's clock: turn time-outs, computer players and the next hands.
asio::awaitable<void> TickDealer(Router& router) {
    asio::steady_timer timer(co_await asio::this_coro::executor);
    for (;;) {
        // Counted from the end of the previous tick, so a slow tick delays the next one and ticks
        // do not pile up.
        timer.expires_after(kDealerTick);
        auto [error] = co_await timer.async_wait(kNoThrow);
        if (error) co_return;
        router.Tick(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count());
    }
}

}  // namespace

int RunServer(const ServerOptions& options) {
    try {
        if (!std::filesystem::is_directory(options.dataDir))
            Log::Warning("data folder not found: " +
                         options.dataDir.string());
        // The io_context outlives the clients: their streams unregister from its services.
        asio::io_context io;
        ConnectedClients clients;
        Router router(DataFolder(options.dataDir), clients, options.gameToken, options);
        tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                                 static_cast<unsigned short>(options.port)));
        // Read back from the socket because port 0 lets the system choose; the router and the line
        // printed below need the real number.
        const int port = acceptor.local_endpoint().port();
        router.SetPort(port);
        router.SetIdentity(options.serverId, options.reservePort);
        asio::signal_set signals(io, SIGINT, SIGTERM);
        // Stopping the context makes io.run() return, which leads to exit code 0.
        signals.async_wait([&io](const beast::error_code&, int) { io.stop(); });
        asio::co_spawn(io, Listen(acceptor, router, clients), LogFailureOf("Listen"));
        asio::co_spawn(io, TickDealer(router), LogFailureOf("TickDealer"));
        // The acceptor is already listening, so a client that waits for this line can connect even
        // before io.run() starts. endl flushes the line, which matters when the output is a pipe.
        std::cout << "listening on 127.0.0.1:" << port << std::endl;
        io.run();
    } catch (const std::exception& e) {
        Log::Error(std::string() + e.what());
        return 1;
    }
    return 0;
}

}  // namespace devserver
