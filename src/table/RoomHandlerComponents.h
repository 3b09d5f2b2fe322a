#pragma once

// Registers the room handler, the bet amount model with its step buttons and the pre-selection
// boxes with the layout component registry, so that the room layout can name them.
void RegisterRoomHandlerComponents();
