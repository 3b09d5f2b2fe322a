// The local development server: an account server and game server stand-in on 127.0.0.1.
//   devserver [--port N] [--data DIR] [--game-token T] [--seed N] [--record FILE]
// The first line on standard output is "listening on 127.0.0.1:<port>".
#include <csignal>
#include <iostream>

#include "tools/devserver/BeastServer.h"
#include "tools/devserver/ServerOptions.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    auto options = devserver::ParseOptions(argc, argv, DEVSERVER_DEFAULT_DATA_DIR, error);
    if (!options) {
        std::cerr << error
                  << "\nusage: devserver [--port N] [--data DIR] [--game-token T] [--seed N] "
                     "[--record FILE]\n";
        return 2;
    }
    return devserver::RunServer(*options);
}
