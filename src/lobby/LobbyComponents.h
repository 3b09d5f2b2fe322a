#pragma once

// Registers the lobby's components (room list, rows, sort headers, menus, tabs, the private-room
// popup) with the layout component registry. Start-up and tests call it before loading layouts.
void RegisterLobbyComponents();
