#pragma once

// Registers the table's button bar, its waiting-list labels and the waiting panel's all-in part
// with the layout component registry.
void RegisterTableBarComponents();
