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
#include "net/SignInRequests.h"

using engine::Log;

namespace {

using Server = config::Servers::Server;

// Gives a pointer into the configuration's own list, or null when a level above it is not there
// yet. Callers use it at once and do not keep it.
const std::vector<Server>* ServerList() {
    ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration || !config->pokerConfiguration->servers)
        return nullptr;
    return &config->pokerConfiguration->servers->servers;
}

// The token belongs to the login on the server being left, so it is emptied before a login
// elsewhere. The rest of the game user's record stays.
void EmptyGameToken() {
    if (DirectoryHolder* directory = DirectoryHolder::Instance();
        directory && directory->pokerUser)
        directory->pokerUser->authToken.clear();
}

}  // namespace

// Both walks set the flag when they start; it is released here before the popup is asked for.
void ConnectionManager::EndWalk(const std::string& why) {
    Log::Error(why);
    blockViewConnectionError = false;
    popups_.OpenConnectionError();
}

// Takes the first active server whose id equals the user's serverId. Without a match, the address
// in force stays as it is.
void ConnectionManager::PickGameServer() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    const std::vector<Server>* servers = ServerList();
    if (!directory || !directory->user || !servers) return;
    for (const Server& server : *servers) {
        if (server.active != 1 || server.id != directory->user->serverId) continue;
        int port = addresses_.gamePort;
        if (!server.sports.empty()) {
            // "9001,9002" gives "9001". Without a comma, find returns npos and substr takes the
            // whole text, so a single port works too.
            const std::string first = server.sports.substr(0, server.sports.find(','));
            if (auto number = GameServerWalk::PortNumber(first))
                port = *number;
            else
                Log::Error("the port \"" + first +
                           "\" is not a number; the port in force stays");
        }
        addresses_.UseGameServer(server.host, port);
        Log::Info("game server: " + addresses_.game);
        return;
    }
}

// True means that address, loader and token are ready and the caller must now start the login.
// False means the walk is over and no login may follow. An End is reported to the player here; a
// Spent walk just releases the flag, which leaves the message to others.
bool ConnectionManager::TakeWalkStep(const GameServerWalk::Step& step) {
    using Kind = GameServerWalk::Step::Kind;
    // A server that was reached but gives no login stays as its address without a port.
    if (step.server && step.kind != Kind::Attempt) addresses_.UseGameHost(step.server->host);
    switch (step.kind) {
        case Kind::End:
            EndWalk(step.why);
            return false;
        case Kind::Spent:
            blockViewConnectionError = false;
            return false;
        case Kind::Attempt:
            // A step without a port of its own keeps the port in force.
            addresses_.UseGameServer(step.server->host, step.port.value_or(addresses_.gamePort));
            popups_.ShowLoader();
            EmptyGameToken();
            return true;
    }
    return false;
}

void ConnectionManager::ReconnectToServer() {
    // Set before the step is taken, because a step that ends the walk clears the flag; set
    // afterwards, it would stay on with no walk running.
    blockViewConnectionError = true;
    if (TakeWalkStep(failOver_.NextAutomatic(ServerList()))) Login_Socket();
}

void ConnectionManager::Login_SocketReconnect(int serverId) {
    failOver_.Choose(serverId);
    DirectoryHolder* directory = DirectoryHolder::Instance();
    // The user's record follows the choice, so that a later PickGameServer, which matches by this
    // id, stays with the chosen server.
    if (directory && directory->user) directory->user->serverId = serverId;
    EmptyGameToken();
    SendGameLogin(requests::signin::kGameLoginReconnect);
}

void ConnectionManager::Login_SocketReconnectResponse(const std::string& reply) {
    auto login = core::json::Read<LoginSocket>(reply);
    // The token is made known to the log before the next line writes the reply that contains it.
    if (login) Log::AddSecret(login->authToken);
    Log::Info("game-server login reply after a switch: " + reply);
    // An empty reply counts as a failed attempt, and the walk moves on to its next step.
    if (reply.empty()) {
        popups_.RemoveConnectionError();
        ManualReconnectToServer();
        return;
    }
    if (login && login->IsLogin()) {
        popups_.RemoveCantLoginToServer();
        if (!AcceptGameLogin(*login)) EndUnusableLogin("Login_SocketReconnectResponse");
        return;
    }
    if (login && login->IsRefusal()) {
        GameLoginRefused.Raise();
        ManualReconnectToServer();
        // TakeWalkStep clears the flag when the walk is over, so a flag still set here means
        // another login has been started and the player needs no popup yet.
        if (blockViewConnectionError) return;
        // The chosen server refused on its last port: no failed request follows to tell the
        // player, so the switch's own popup opens here.
        if (auto text = EndServerSwitch(world()))
            popups_.OpenCantLoginToServer(*text);
        else
            popups_.OpenConnectionError();
        return;
    }
    EndUnusableLogin("Login_SocketReconnectResponse");
}

void ConnectionManager::ManualReconnectToServer() {
    blockViewConnectionError = true;
    Log::Error("ports[portIndex]: " +
               std::to_string(failOver_.position.port));
    // The old position is logged before this call and the step's own port after it, so the log
    // shows both sides of the move.
    const GameServerWalk::Step step = failOver_.NextManual(ServerList());
    if (step.kind == GameServerWalk::Step::Kind::Attempt && step.port)
        Log::Error("ports[portIndex]: " +
                   std::to_string(*step.port));
    if (TakeWalkStep(step)) Login_SocketReconnect(failOver_.position.chosen);
}
