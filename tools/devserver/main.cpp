// The local development server: an account server and game server stand-in on 127.0.0.1.
//   devserver [--port N] [--server-id N] [--reserve-port N] [--data DIR] [--game-token T]
//             [--seed N] [--record FILE] [--lobby-rooms N]
// The first line on standard output is "listening on 127.0.0.1:<port>".
// With POKER_DEVSERVER_PARENT=<pid> in the environment the server ends with that process, so a
// test that crashes leaves no server behind holding its output open.
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tools/devserver/BeastServer.h"
#include "tools/devserver/ServerOptions.h"

namespace {

// Asks the kernel to end the server when the starting process goes; a parent that is already
// gone ends it at once.
void EndWithParent() {
    const char* text = std::getenv("POKER_DEVSERVER_PARENT");
    if (!text) return;
    pid_t parent = 0;
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), parent);
    if (ec != std::errc{} || parent <= 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    EndWithParent();
    std::string error;
    auto options = devserver::ParseOptions(argc, argv, DEVSERVER_DEFAULT_DATA_DIR, error);
    if (!options) {
        std::cerr << error
                  << "\nusage: devserver [--port N] [--server-id N] [--reserve-port N] "
                     "[--data DIR] [--game-token T] [--seed N] [--record FILE] [--lobby-rooms N] "
                     "[--daily-bonus on|off]\n";
        return 2;
    }
    return devserver::RunServer(*options);
}
