#pragma once

// Registers the popup framework's components, shared popups, loaders and close controls with the
// layout component registry, so that layouts can name them. Start-up and tests call it once
// before any layout is loaded.
void RegisterUiComponents();
