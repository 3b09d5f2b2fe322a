#pragma once

#include <functional>

#include "core/Provider.h"
#include "engine/http/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/ws/WebSocketClient.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/NetServices.h"
#include "net/SocketIOManager.h"

// The locator's wiring of the network share as the tests build it: the connection and channel
// managers, both showing their popups through `popups`. Header only: the test executables that
// include it link the network library, the support library does not. A fixture adds what else
// it needs to the wiring it gets and installs it with Provider::SetWiring.
namespace testsupport {

// Over clients of the test's own (fakes that it pumps), the same for every locator; the
// requests go to the test's own addresses.
inline Provider::Wiring NetWiring(engine::HttpClient& http, engine::ws::WebSocketClient& webSocket,
                                  ConnectionPopups& popups, ServerAddresses& addresses) {
    Provider::Wiring wiring;
    wiring.addConnectionManager = [&http, &popups, &addresses](engine::GameObject& o) {
        return &o.AddComponent<ConnectionManager>(http, popups, addresses);
    };
    wiring.addSocketIOManager = [&webSocket, &popups, &addresses](engine::GameObject& o) {
        return &o.AddComponent<SocketIOManager>(webSocket, popups, addresses);
    };
    wiring.addresses = &addresses;
    return wiring;
}

// Over the clients of the locator object's NetServices, as `services` finds or adds them (the
// real clients of NetServices::On unless a test hands its own).
inline Provider::Wiring NetWiring(
    ConnectionPopups& popups, ServerAddresses& addresses,
    std::function<NetServices&(engine::GameObject&)> services = &NetServices::On) {
    Provider::Wiring wiring;
    wiring.addConnectionManager = [services, &popups, &addresses](engine::GameObject& o) {
        return &o.AddComponent<ConnectionManager>(services(o).Http(), popups, addresses);
    };
    wiring.addSocketIOManager = [services, &popups, &addresses](engine::GameObject& o) {
        return &o.AddComponent<SocketIOManager>(services(o).WebSocket(), popups, addresses);
    };
    wiring.addresses = &addresses;
    return wiring;
}

}  // namespace testsupport
