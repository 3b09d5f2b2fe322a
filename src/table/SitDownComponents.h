#pragma once

// Registers the buy-in windows, the free seats' control and the side panel with the layout
// loader.
void RegisterSitDownComponents();
