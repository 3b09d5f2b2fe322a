#pragma once

#include "engine/object/Component.h"

// Social-network posts and invites, on the locator's object.
class FacebookPost : public engine::Component {};
