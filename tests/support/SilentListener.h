#pragma once

#include <string>

namespace testsupport {

// A TCP port on 127.0.0.1 that accepts connections (the kernel completes the handshake) and
// never answers them.
class SilentListener {
  public:
    SilentListener();  // throws std::runtime_error when no socket can be opened
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const { return port_; }
    // Stops listening: from then on connections to Port() are refused.
    void Close();
    // "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
