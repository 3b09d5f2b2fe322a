#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/PokerConfiguration.h"

// The fail-over over the configured game servers and their ports: where it stands, and which
// login comes next. Two walks share the position. The automatic one goes through the active
// servers in list order and through each one's ports ("sports", comma-separated); the manual one
// goes through the ports of the server the player chose. A successful login starts the next walk
// at the top (Restart).
class GameServerWalk {
  public:
    using Server = config::Servers::Server;

    struct Position {
        // The automatic walk's next server, counted from 1.
        int host = 1;
        // The next port of that server, or the last one tried on the chosen server.
        int port = 0;
        // The id of the server the player chose; -1 before any choice.
        int chosen = -1;
    };

    struct Step {
        enum class Kind {
            Attempt,  // log in on `server`, on `port` (none: the port in force)
            End,      // the walk cannot go on (`why`); `server`, if any, is the last one tried
            Spent,    // the chosen server's ports are used up; `server` is that server
        };
        Kind kind;
        const Server* server = nullptr;
        std::optional<int> port = std::nullopt;
        std::string why = {};
    };

    // The automatic walk's next login from the position, which moves on.
    Step NextAutomatic(const std::vector<Server>* servers);
    // The manual walk's next port of the chosen server, from the position, which moves on.
    Step NextManual(const std::vector<Server>* servers);
    // The first port of the chosen server is the one in force; the manual walk goes on after it.
    void Choose(int serverId) { position.chosen = serverId; }
    // Back to the first server and port.
    void Restart() {
        position.host = 1;
        position.port = 0;
    }

    // The entries of `sports` split on ","; none for an empty text.
    static std::vector<std::string> Ports(const std::string& sports);
    // A port number 0 to 65535, or none.
    static std::optional<int> PortNumber(std::string_view text);

    Position position;
};
