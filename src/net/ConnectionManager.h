#pragma once

#include "engine/object/Component.h"

// The REST client of the account and game servers, on the locator's object.
class ConnectionManager : public engine::Component {};
