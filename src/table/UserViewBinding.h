#pragma once

// Lets table layouts name the seat view ("UserViewController") and wire its scene objects.
// Start-up and tests call it once before a table layout is loaded.
void RegisterUserViewController();
