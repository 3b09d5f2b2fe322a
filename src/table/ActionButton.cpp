/*
 * Turns a tap into the request that matches the button's kind, fetching the connection anew each
 * time; without a connection the tap is logged as an error and dropped.
 */
#include "table/ActionButton.h"

#include "engine/log/Log.h"
#include "net/ConnectionManager.h"

void ActionButton::Click() {
    ConnectionManager* connection = context().Requests();
    if (!connection) {
        engine::Log::Error("no connection manager: nothing is sent");
        return;
    }
    switch (kind) {
        case Kind::Check:
            connection->Check();
            break;
        case Kind::Fold:
            connection->Fold();
            break;
        case Kind::AllIn:
            connection->AllIn();
            break;
        case Kind::Call:
            connection->Call();
            break;
    }
}
