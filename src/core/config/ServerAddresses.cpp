/*
 * Builds the game server's base address from the scheme in force and a host, adding a positive
 * port.
 */
#include "core/config/ServerAddresses.h"

#include <string>

void ServerAddresses::UseGameServer(std::string_view host, int port) {
    UseGameHost(host);
    gamePort = port;
    if (port > 0) {
        game += ':';
        game += std::to_string(port);
    }
}

void ServerAddresses::UseGameHost(std::string_view host) {
    game = gameScheme;
    game.append(host);
}
