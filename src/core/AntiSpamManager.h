#pragma once

#include "engine/object/Component.h"

// The anti-spam timers' manager on the locator's object; its timers come with the anti-spam
// feature.
class AntiSpamManager : public engine::Component {};
