#pragma once

#include "net/PlayerPopups.h"

// What the player channel shows, opened through the popup manager and the error mapping of the
// main scene (nothing while they are absent). One object for the whole run.
PlayerPopups& SharedPlayerPopups();
