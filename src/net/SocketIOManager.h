#pragma once

#include "engine/object/Component.h"

// The realtime channel to the game server, on the locator's object.
class SocketIOManager : public engine::Component {};
