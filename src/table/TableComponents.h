#pragma once

// Registers the table's components with the layout loader.
void RegisterTableComponents();
