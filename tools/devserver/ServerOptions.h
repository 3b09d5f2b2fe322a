#pragma once

#include <cstdint>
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
    // The dealer's seed (fixed for a repeatable run; drawn at start otherwise) and the file that
    // records every frame it sends (none when empty).
    std::optional<std::uint64_t> dealerSeed;
    std::string recordFile;
    // Extra public rooms that fill the room lists (dealer::LobbyRooms).
    int lobbyRooms = 0;
    // Which configured game server this is, and the port of the reserve game server the
    // configuration lists (0 lists this server).
    int serverId = 1;
    int reservePort = 0;
    // The first user details carry a collected daily bonus (Rewards).
    bool dailyBonus = false;
};

// Reads "--port N", "--server-id N", "--reserve-port N", "--data DIR", "--game-token T", "--seed N",
// "--record FILE", "--lobby-rooms N" (0 to dealer::kMaxLobbyRooms) and "--daily-bonus on|off"; on
// a bad argument gives nothing and sets `error`.
std::optional<ServerOptions> ParseOptions(int argc, const char* const* argv,
                                          std::filesystem::path defaultDataDir, std::string& error);

}  // namespace devserver
