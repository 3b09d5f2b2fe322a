#pragma once

// Registers the application controller's screen components (the login and start screens' buttons
// and the restart and sign-out controls) for the layouts, after the framework's own.
void RegisterApplicationComponents();
