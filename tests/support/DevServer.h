#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Runs the development server as a child process on a free port of 127.0.0.1 for as long as
// the object lives. The binary is $POKER_BINARY_DIR/tools/devserver/devserver. The constructor
// throws std::runtime_error when the server does not start; the destructor stops it (SIGTERM,
// then waits for it). A server that does not end cleanly (a crash, a sanitizer report) fails
// the running test.
class DevServer {
  public:
    explicit DevServer(std::vector<std::string> extraArguments = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // BaseUrl() followed by `path` (which starts with "/").
    std::string Url(const std::string& path) const;

    static std::string BinaryPath();

    // Stops the server now; later calls do nothing.
    void Stop();
    // Stops the server and starts a new one on the same port with these arguments, as a server
    // that restarts: what the old one knew (game tokens, tables, control settings) is gone.
    void Restart(std::vector<std::string> extraArguments = {});

  private:
    void Start(int requestedPort, std::vector<std::string> extraArguments);

    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
