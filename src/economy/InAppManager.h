#pragma once

#include "engine/object/Component.h"

// The app store's purchases, on the locator's object.
class InAppManager : public engine::Component {};
