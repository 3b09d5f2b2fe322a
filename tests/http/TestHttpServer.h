#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "support/TestCertificates.h"

namespace httptest {

// The connection a test server's responder writes its answer to.
class Connection {
  public:
    virtual ~Connection() = default;
    // Sends the bytes; false once the client has hung up or the server is stopping.
    virtual bool Write(std::string_view bytes) = 0;
    // Blocks until the server is being destroyed: a server that stalls mid-answer.
    virtual void WaitUntilStopped() = 0;
};

// Answers one request, given its request line ("GET /path HTTP/1.1"), with raw HTTP bytes.
using Responder = std::function<void(const std::string& requestLine, Connection& connection)>;

// An HTTP or HTTPS server on 127.0.0.1 and a free port, on a thread of its own. Connections are
// served one after the other: the responder answers the request, then the connection is closed.
// Without a responder each request is answered with 200 and its request line as the body.
// Destroying the server unblocks and ends everything.
class TestHttpServer {
  public:
    // Plain HTTP.
    explicit TestHttpServer(Responder respond);
    // HTTPS, presenting the given certificate.
    explicit TestHttpServer(const testsupport::TlsIdentity& identity, Responder respond = {});
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>" (or "https://...") followed by `path` (which starts with "/").
    std::string Url(const std::string& path) const;

  private:
    void Listen();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

}  // namespace httptest
