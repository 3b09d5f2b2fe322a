#pragma once

// Registers the profile window's components: the window and its tab buttons, the profile page,
// the older profile panel, the settings window and the buttons that open them.
void RegisterProfileComponents();
