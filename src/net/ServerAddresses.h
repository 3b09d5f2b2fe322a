#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the request clients talk to: the base addresses of the account server and of the game
// server, and the game server's port in force. One value is made by whoever builds the client (the
// application's main, or a test) and handed to ConnectionManager and SocketIOManager when they are
// added; the server pick, the fail-over and the server switch rewrite its game address.
struct ServerAddresses {
    // The account server's base; while none is set, the one the configuration load wrote
    // (BaseAddresses::CASINO_PATH).
    std::optional<std::string> account = std::nullopt;
    // The game server's base: the scheme and host, with ":" + port while a port is in force.
    std::string game = "https://localhost:8080";
    // The port in force; 0 for none.
    int gamePort = 0;
    // The scheme of every game-server address that the pick, the fail-over and the switch write:
    // "https://" for the real servers; the development server on the loopback speaks plain HTTP.
    std::string gameScheme = "https://";
    // The development server's base when the configuration comes from one on the loopback; its
    // store then stands in for the app store.
    std::optional<std::string> developmentServer = std::nullopt;

    const std::string& Account() const;
    // The game server at the host, on the port (0: none), which becomes the port in force.
    void UseGameServer(std::string_view host, int port);
    // The game server's host alone, without a port; the port in force stays.
    void UseGameHost(std::string_view host);
};
