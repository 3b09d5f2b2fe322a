/*
 * Works out the next login from a stored position and a server list passed in on each call,
 * without connecting itself. Each call moves the position on, so the caller repeats it after a
 * failed login. A returned step points into the caller's list and is valid only while that list is
 * unchanged.
 */
#include "net/GameServerWalk.h"

#include <charconv>

namespace {

GameServerWalk::Step End(std::string why, const GameServerWalk::Server* last = nullptr) {
    return {GameServerWalk::Step::Kind::End, last, std::nullopt, std::move(why)};
}

std::string NotANumber(const std::string& entry, int serverId) {
    return "the port \"" + entry + "\" of server " + std::to_string(serverId) + " is not a number";
}

}  // namespace

std::vector<std::string> GameServerWalk::Ports(const std::string& sports) {
    std::vector<std::string> ports;
    if (sports.empty()) return ports;
    for (std::size_t start = 0;;) {
        const std::size_t comma = sports.find(',', start);
        // Without a further comma the count is huge and substr stops at the end of the text.
        // "80,81," gives "80", "81" and an empty entry.
        ports.push_back(sports.substr(start, comma - start));
        if (comma == std::string::npos) return ports;
        start = comma + 1;
    }
}

std::optional<int> GameServerWalk::PortNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: in "80, 81" the second entry starts with a space and is
    // refused.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > 65535)
        return std::nullopt;
    return value;
}

GameServerWalk::Step GameServerWalk::NextAutomatic(const std::vector<Server>* servers) {
    if (!servers || servers->empty()) return End("no game server is configured");
    const int count = static_cast<int>(servers->size());
    const Server* last = nullptr;
    for (; position.host >= 1 && position.host <= count; ++position.host) {
        const Server& server = (*servers)[static_cast<std::size_t>(position.host - 1)];
        if (server.active != 1) continue;
        last = &server;
        const std::vector<std::string> ports = Ports(server.sports);
        // With "80,81" the port index goes 0, 1, 2; at 2 the loop moves to the next server.
        if (position.port >= 0 && position.port < static_cast<int>(ports.size())) {
            const std::string& entry = ports[static_cast<std::size_t>(position.port)];
            auto port = PortNumber(entry);
            // The position stays here, so another call ends at the same entry until Restart.
            if (!port) return End(NotANumber(entry, server.id), last);
            // A server of one port is done with it; of more, its next port comes next.
            if (ports.size() >= 2)
                ++position.port;
            else
                ++position.host;
            return {Step::Kind::Attempt, &server, port};
        }
        // The next server must start at its own first port.
        position.port = 0;
    }
    return End("every game server has been tried", last);
}

GameServerWalk::Step GameServerWalk::NextManual(const std::vector<Server>* servers) {
    const Server* chosen = nullptr;
    if (servers)
        for (const Server& server : *servers)
            if (server.id == position.chosen) {
                chosen = &server;
                break;
            }
    if (!chosen)
        return End("the chosen game server " + std::to_string(position.chosen) +
                   " is not configured");
    const std::vector<std::string> ports = Ports(chosen->sports);
    // Moved on before use, because the first port is already in force: "80,81,82" tries 81, then
    // 82, then reports Spent.
    ++position.port;
    if (position.port >= static_cast<int>(ports.size())) {
        position.port = 0;
        return {Step::Kind::Spent, chosen};
    }
    const std::string& entry = ports[static_cast<std::size_t>(position.port)];
    // An empty entry keeps the port in force, whereas the automatic walk ends on one.
    if (entry.empty()) return {Step::Kind::Attempt, chosen};
    auto port = PortNumber(entry);
    if (!port) return End(NotANumber(entry, chosen->id));
    return {Step::Kind::Attempt, chosen, port};
}
