#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "support/TestCertificates.h"

namespace httptest {

// An HTTPS server on 127.0.0.1 and a free port, on a thread of its own, that presents the
// given certificate. Connections are served one after the other: each request is answered
// with 200 and its request line as the body ("GET /path HTTP/1.1"), then the connection is
// closed.
// Destroying the server unblocks and ends everything.
class TestHttpsServer {
  public:
    explicit TestHttpsServer(const testsupport::TlsIdentity& identity);
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    std::uint16_t Port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by `path` (which starts with "/").
    std::string Url(const std::string& path) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

}  // namespace httptest
