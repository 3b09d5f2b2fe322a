#pragma once

// Registers the table's chat panels and result popups with the layout component registry.
void RegisterTableOverlayComponents();
