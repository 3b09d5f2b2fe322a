#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the client's requests go: the configuration file, the feed texts, the account server and
// the game server. One value is made by whoever builds the client (the application's main, or a
// test) and handed to those that use it: the locator's configuration (which reads the
// configuration and feed addresses and writes the account and feed addresses at each load),
// ConnectionManager and SocketIOManager. The server pick, the fail-over and the server switch
// rewrite its game address.
struct ServerAddresses {
    // The configuration file's address: scheme, "://", host, "/", path.
    std::string config = "https://localhost/files/configs/poker.xml";
    // When set, the account server's base at every configuration load (the development server on
    // the loopback, which also serves the configuration file, or a test's server).
    std::optional<std::string> account = std::nullopt;
    // The account server's base that the configuration load derives: "https://" + the
    // configuration address's host.
    std::string configuredAccount = "https://localhost";
    // The feed-text file's address: the configuration's first "i18n" address + "en.xml".
    std::string feed;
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

    // The account server's base in force: the one set, else the configured one.
    const std::string& Account() const { return account ? *account : configuredAccount; }
    // The game server at the host, on the port (0: none), which becomes the port in force.
    void UseGameServer(std::string_view host, int port);
    // The game server's host alone, without a port; the port in force stays.
    void UseGameHost(std::string_view host);
};
