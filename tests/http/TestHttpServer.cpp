/*
 * Runs a small HTTP or HTTPS server on a loopback port, with one background thread that accepts
 * and serves connections one after the other. For each connection it does the TLS handshake if
 * there is a context, reads the request head, and hands the first line to the responder, which
 * writes the raw reply. The connection is then closed, so each carries a single request. The
 * destructor sets a flag under the mutex, shuts down the sockets to wake the thread, and joins it.
 */
#include "http/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "support/OpenSslHandles.h"

namespace httptest {
namespace {

struct ContextDeleter {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslDeleter {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};
using Context = std::unique_ptr<SSL_CTX, ContextDeleter>;
using Ssl = std::unique_ptr<SSL, SslDeleter>;

// Reading stops once the head has reached this size, even if its blank line has not come.
constexpr std::size_t kMaxRequestHead = 16 * 1024;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test HTTP server: ") + what);
}

// The BIO reads straight from the string's memory without copying it, so the string must outlive
// the BIO.
testsupport::OwnedBio ReadOnlyBio(const std::string& pem) {
    testsupport::OwnedBio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Check(bio != nullptr, "memory buffer");
    return bio;
}

Context MakeContext(const testsupport::TlsIdentity& identity) {
    Context context(SSL_CTX_new(TLS_server_method()));
    Check(context != nullptr, "TLS context");
    // The context takes its own reference to the certificate, as it does to the key below, so
    // these handles may free theirs on return.
    testsupport::OwnedCertificate certificate(
        PEM_read_bio_X509(ReadOnlyBio(identity.certificatePem).get(), nullptr, nullptr, nullptr));
    Check(certificate && SSL_CTX_use_certificate(context.get(), certificate.get()) == 1,
          "certificate");
    testsupport::OwnedKey key(PEM_read_bio_PrivateKey(ReadOnlyBio(identity.privateKeyPem).get(),
                                                      nullptr, nullptr, nullptr));
    // The last check makes sure that the key belongs to the certificate; a mismatched pair fails
    // here and not later in a handshake.
    Check(key && SSL_CTX_use_PrivateKey(context.get(), key.get()) == 1 &&
              SSL_CTX_check_private_key(context.get()) == 1,
          "private key");
    return context;
}

void EchoRequestLine(const std::string& requestLine, Connection& connection) {
    connection.Write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                     std::to_string(requestLine.size()) + "\r\nConnection: close\r\n\r\n" +
                     requestLine);
}

}  // namespace

struct TestHttpServer::Impl : Connection {
    Context context;  // null for plain HTTP
    Responder respond;
    int listener = -1;

    // Guards stopping and activeSocket, which the destructor's thread and the serving thread
    // share.
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    int activeSocket = -1;

    // The connection being served.
    int socket = -1;
    Ssl ssl;

    ~Impl() override {
        if (listener >= 0) ::close(listener);
    }

    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    bool Write(std::string_view bytes) override {
        // One call may take only part of the bytes, so the rest is sent in further rounds. The
        // stop flag is looked at before each, which ends even a responder that writes without end.
        while (!bytes.empty()) {
            if (Stopping()) return false;
            long sent = ssl ? SSL_write(ssl.get(), bytes.data(), static_cast<int>(bytes.size()))
                            : ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && !ssl && errno == EINTR) continue;
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    void WaitUntilStopped() override {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping too, so a stop signalled just before this call
        // is not missed.
        stopped.wait(lock, [this] { return stopping; });
    }

    long Read(char* buffer, std::size_t size) {
        return ssl ? SSL_read(ssl.get(), buffer, static_cast<int>(size))
                   : ::recv(socket, buffer, size, 0);
    }

    // Reads the request head; returns its first line, or "" when the connection ends first.
    std::string ReadRequestLine() {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
            long got = Read(buffer, sizeof(buffer));
            if (got <= 0) return "";
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head.substr(0, head.find("\r\n"));
    }

    // The destructor may cut the connection being served, from its own thread.
    bool Track(int accepted) {
        // Checking the flag and publishing the socket under one lock leaves no gap: either the
        // destructor sees the socket and cuts it, or this sees the flag and the connection is not
        // served.
        std::lock_guard lock(mutex);
        if (stopping) return false;
        activeSocket = accepted;
        return true;
    }
    bool Untrack() {
        std::lock_guard lock(mutex);
        activeSocket = -1;
        return !stopping;
    }

    // A TLS handshake the client refuses ends the connection here, unanswered.
    void Serve() {
        if (context) {
            ssl.reset(SSL_new(context.get()));
            if (!ssl || SSL_set_fd(ssl.get(), socket) != 1 || SSL_accept(ssl.get()) != 1) return;
        }
        std::string requestLine = ReadRequestLine();
        if (requestLine.empty()) return;
        (respond ? respond : EchoRequestLine)(requestLine, *this);
        // Tells the client that the TLS stream ended on purpose, which matters for a body whose
        // end is marked by the close alone.
        if (ssl && !Stopping()) SSL_shutdown(ssl.get());
    }

    void AcceptLoop() {
        // A client that hangs up while we write must not end the test run with SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        // Plain sends pass MSG_NOSIGNAL, but OpenSSL writes to the socket itself, so the signal is
        // blocked for this whole thread.
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        for (;;) {
            int accepted = ::accept(listener, nullptr, nullptr);
            if (accepted < 0 && errno == EINTR) continue;
            if (accepted < 0) return;
            socket = accepted;
            if (Track(accepted)) Serve();
            ssl.reset();
            // OpenSSL keeps its errors per thread, so those of a refused handshake would otherwise
            // still be there for the next connection.
            ERR_clear_error();
            // Comes before the close: once closed, the descriptor's number can be given out again,
            // and the destructor could then cut an unrelated socket.
            bool goOn = Untrack();
            ::close(accepted);
            socket = -1;
            if (!goOn) return;
        }
    }
};

TestHttpServer::TestHttpServer(Responder respond) : impl_(std::make_unique<Impl>()) {
    impl_->respond = std::move(respond);
    Listen();
}

TestHttpServer::TestHttpServer(const testsupport::TlsIdentity& identity, Responder respond)
    : impl_(std::make_unique<Impl>()) {
    impl_->context = MakeContext(identity);
    impl_->respond = std::move(respond);
    Listen();
}

void TestHttpServer::Listen() {
    impl_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, so the system picks a free one, and getsockname reads it back below.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    Check(impl_->listener >= 0 &&
              ::bind(impl_->listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
              ::listen(impl_->listener, 8) == 0 &&
              ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &size) == 0,
          "listening socket");
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listener, context and responder without a lock.
    thread_ = std::thread([this] { impl_->AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        // Shut down rather than closed: this wakes a blocked read or write, while the serving
        // thread still closes its own descriptor.
        if (impl_->activeSocket >= 0) ::shutdown(impl_->activeSocket, SHUT_RDWR);
    }
    impl_->stopped.notify_all();
    ::shutdown(impl_->listener, SHUT_RDWR);
    // Shutting down the listener has woken a waiting accept. The join has to come before the
    // members go, since the thread works on impl_ until it returns.
    thread_.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return std::string(impl_->context ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace httptest
