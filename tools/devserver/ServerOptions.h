#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

struct ServerOptions {
    // 0 picks any free port.
    int port = 0;
    std::filesystem::path dataDir;
    // When set, every game-server login hands out this token (tests that need a known one).
    std::string gameToken;
};

// Reads "--port N", "--data DIR" and "--game-token T"; on a bad argument gives nothing and sets
// `error`.
std::optional<ServerOptions> ParseOptions(int argc, const char* const* argv,
                                          std::filesystem::path defaultDataDir, std::string& error);

}  // namespace devserver
