// ConnectionManager: the game-server pick and the two fail-over walks over the configured
// servers and their ports.
#include <charconv>
#include <vector>

#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/LoginSocket.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/ServerSwitch.h"

using engine::Log;

namespace {

using Server = config::Servers::Server;

const std::vector<Server>* ServerList() {
    ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration || !config->pokerConfiguration->servers)
        return nullptr;
    return &config->pokerConfiguration->servers->servers;
}

// The entries of `sports` split on ","; none for an empty text.
std::vector<std::string> Ports(const std::string& sports) {
    std::vector<std::string> ports;
    if (sports.empty()) return ports;
    for (std::size_t start = 0;;) {
        const std::size_t comma = sports.find(',', start);
        ports.push_back(sports.substr(start, comma - start));
        if (comma == std::string::npos) return ports;
        start = comma + 1;
    }
}

std::optional<int> PortNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > 65535)
        return std::nullopt;
    return value;
}

void EmptyGameToken() {
    if (DirectoryHolder* directory = DirectoryHolder::Instance();
        directory && directory->pockerUser)
        directory->pockerUser->authToken.clear();
}

}  // namespace

void ConnectionManager::UseGameServer(const std::string& host, int port) {
    ConstantData::POCKER_PATH = ConstantData::GAME_SERVER_SCHEME + host;
    ConstantData::CASINO_PORT = port;
    if (port > 0) {
        ConstantData::POCKER_PATH += ':';
        ConstantData::POCKER_PATH += std::to_string(port);
    }
}

void ConnectionManager::EndWalk(const std::string& why) {
    Log::Error("[ConnectionManager][ReconnectToServer] <color=red>" + why + "</color>");
    blockViewConnectionError = false;
    popups_.OpenConnectionError();
}

void ConnectionManager::PickGameServer() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    const std::vector<Server>* servers = ServerList();
    if (!directory || !directory->user || !servers) return;
    for (const Server& server : *servers) {
        if (server.active != 1 || server.id != directory->user->serverId) continue;
        int port = ConstantData::CASINO_PORT;
        if (!server.sports.empty()) {
            const std::string first = server.sports.substr(0, server.sports.find(','));
            if (auto number = PortNumber(first))
                port = *number;
            else
                Log::Error("[ConnectionManager][PickGameServer] the port \"" + first +
                           "\" is not a number; the port in force stays");
        }
        UseGameServer(server.host, port);
        Log::Info("[ConnectionManager][PickGameServer] game server: " + ConstantData::POCKER_PATH);
        return;
    }
}

void ConnectionManager::ReconnectToServer() {
    blockViewConnectionError = true;
    const std::vector<Server>* servers = ServerList();
    if (!servers || servers->empty()) {
        EndWalk("no game server is configured");
        return;
    }
    const int count = static_cast<int>(servers->size());
    if (hostIndex > count) {
        EndWalk("every game server has been tried");
        return;
    }
    while (hostIndex >= 1 && hostIndex <= count) {
        const Server& server = (*servers)[static_cast<std::size_t>(hostIndex - 1)];
        if (server.active != 1) {
            ++hostIndex;
        } else {
            // The server's address comes first, without a port: it stays so when the server has
            // no port left to try.
            ConstantData::POCKER_PATH = ConstantData::GAME_SERVER_SCHEME + server.host;
            const std::vector<std::string> ports = Ports(server.sports);
            if (portIndex >= 0 && portIndex < static_cast<int>(ports.size())) {
                auto port = PortNumber(ports[static_cast<std::size_t>(portIndex)]);
                if (!port) {
                    EndWalk("the port \"" + ports[static_cast<std::size_t>(portIndex)] +
                            "\" of server " + std::to_string(server.id) + " is not a number");
                    return;
                }
                if (ports.size() >= 2)
                    ++portIndex;
                else
                    ++hostIndex;
                UseGameServer(server.host, *port);
                popups_.ShowLoader();
                EmptyGameToken();
                Login_Socket();
                return;
            }
            portIndex = 0;
            ++hostIndex;
        }
        if (hostIndex > count) {
            EndWalk("every game server has been tried");
            return;
        }
    }
}

void ConnectionManager::Login_SocketReconnect(int serverId) {
    manualReconnectServerId = serverId;
    DirectoryHolder* directory = DirectoryHolder::Instance();
    if (directory && directory->user) directory->user->serverId = serverId;
    EmptyGameToken();
    SendGameLogin(&ConnectionManager::Login_SocketReconnectResponce);
}

void ConnectionManager::Login_SocketReconnectResponce(const std::string& reply) {
    auto login = core::json::Read<LoginSocket>(reply);
    if (login) Log::AddSecret(login->authToken);
    Log::Info(
        "[ConnectionManager][Login_SocketReconnectResponce] Login_SocketReconnectResponce "
        "responce: " +
        reply);
    if (reply.empty()) {
        popups_.RemoveConnectionError();
        ManualReconnecToServer();
        return;
    }
    if (login && login->IsLogin()) {
        popups_.RemoveCantLoginToServer();
        if (!AcceptGameLogin(*login)) EndUnusableLogin("Login_SocketReconnectResponce");
        return;
    }
    if (login && login->IsRefusal()) {
        GameLoginRefused.Raise();
        ManualReconnecToServer();
        if (blockViewConnectionError) return;
        // The chosen server refused on its last port: no failed request follows to tell the
        // player, so the switch's own popup opens here.
        if (auto text = EndServerSwitch(world()))
            popups_.OpenCantLoginToServer(*text);
        else
            popups_.OpenConnectionError();
        return;
    }
    EndUnusableLogin("Login_SocketReconnectResponce");
}

void ConnectionManager::ManualReconnecToServer() {
    blockViewConnectionError = true;
    Log::Error("[ConnectionManager][ManualReconnecToServer] ports[portIndex]: " +
               std::to_string(portIndex));
    const std::vector<Server>* servers = ServerList();
    const Server* chosen = nullptr;
    if (servers)
        for (const Server& server : *servers)
            if (server.id == manualReconnectServerId) {
                chosen = &server;
                break;
            }
    if (!chosen) {
        EndWalk("the chosen game server " + std::to_string(manualReconnectServerId) +
                " is not configured");
        return;
    }
    const std::vector<std::string> ports = Ports(chosen->sports);
    ++portIndex;
    if (portIndex >= static_cast<int>(ports.size())) {
        blockViewConnectionError = false;
        portIndex = 0;
        ConstantData::POCKER_PATH = ConstantData::GAME_SERVER_SCHEME + chosen->host;
        return;
    }
    int port = ConstantData::CASINO_PORT;
    const std::string& entry = ports[static_cast<std::size_t>(portIndex)];
    if (!entry.empty()) {
        Log::Error("[ConnectionManager][ManualReconnecToServer] ports[portIndex]: " + entry);
        auto number = PortNumber(entry);
        if (!number) {
            EndWalk("the port \"" + entry + "\" of server " + std::to_string(chosen->id) +
                    " is not a number");
            return;
        }
        port = *number;
    }
    UseGameServer(chosen->host, port);
    popups_.ShowLoader();
    EmptyGameToken();
    Login_SocketReconnect(manualReconnectServerId);
}
