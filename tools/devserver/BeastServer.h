#pragma once

#include "tools/devserver/ServerOptions.h"

namespace devserver {

// Listens on 127.0.0.1, prints the listening line and serves until SIGINT or SIGTERM.
// Returns the process exit code.
int RunServer(const ServerOptions& options);

}  // namespace devserver
