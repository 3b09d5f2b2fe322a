/*
 * Turns the command line into a ServerOptions in one pass over flag and value pairs. A flag's
 * branch stores its value and goes on to the next pair, so a flag given twice keeps the later
 * value. The first argument that fails a check ends the pass with a message in `error` and no
 * options at all, so a caller gets either a complete set or nothing.
 */
#include "tools/devserver/ServerOptions.h"

#include <charconv>
#include <string_view>

#include "tools/devserver/dealer/RoomSettings.h"

namespace devserver {

std::optional<ServerOptions> ParseOptions(int argc, const char* const* argv,
                                          std::filesystem::path defaultDataDir,
                                          std::string& error) {
    ServerOptions options;
    options.dataDir = std::move(defaultDataDir);
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Checks the name and the presence of a value together, which keeps the argv[++i] below in
        // range. A new flag has to be listed here and given a branch of its own above the port
        // code, which takes whatever is left.
        if (i + 1 >= argc || (arg != "--port" && arg != "--data" && arg != "--game-token" &&
                              arg != "--seed" && arg != "--record" && arg != "--lobby-rooms" &&
                              arg != "--reserve-port" && arg != "--server-id" &&
                              arg != "--daily-bonus")) {
            error = "unknown or incomplete argument: " + std::string(arg);
            return std::nullopt;
        }
        std::string_view value = argv[++i];
        if (arg == "--data") {
            options.dataDir = std::string(value);
            continue;
        }
        if (arg == "--record") {
            options.recordFile = std::string(value);
            continue;
        }
        if (arg == "--seed") {
            std::uint64_t seed = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // from_chars stops at the first character it can't use and still reports success, so
            // "12x" is caught only by comparing `end`. The type is unsigned, which makes "-1" an
            // error too.
            if (ec != std::errc{} || end != value.data() + value.size()) {
                error = "bad seed: " + std::string(value);
                return std::nullopt;
            }
            options.dealerSeed = seed;
            continue;
        }
        if (arg == "--lobby-rooms") {
            // Parsing straight into `options` is harmless on failure, because the whole object is
            // then dropped.
            auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), options.lobbyRooms);
            if (ec != std::errc{} || end != value.data() + value.size() || options.lobbyRooms < 0 ||
                options.lobbyRooms > dealer::kMaxLobbyRooms) {
                error = "bad room count (0 to " + std::to_string(dealer::kMaxLobbyRooms) +
                        "): " + std::string(value);
                return std::nullopt;
            }
            continue;
        }
        if (arg == "--daily-bonus") {
            if (value != "on" && value != "off") {
                error = "bad daily bonus (on or off): " + std::string(value);
                return std::nullopt;
            }
            options.dailyBonus = value == "on";
            continue;
        }
        if (arg == "--game-token") {
            options.gameToken = std::string(value);
            continue;
        }
        if (arg == "--server-id") {
            auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), options.serverId);
            if (ec != std::errc{} || end != value.data() + value.size() || options.serverId < 1) {
                error = "bad server id: " + std::string(value);
                return std::nullopt;
            }
            continue;
        }
        // Only --port and --reserve-port get here and share one check. 0 is accepted for both, and
        // 70000 fits an int but fails the range test.
        int& port = arg == "--port" ? options.port : options.reservePort;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
        if (ec != std::errc{} || end != value.data() + value.size() || port < 0 || port > 65535) {
            error = "bad port: " + std::string(value);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace devserver
