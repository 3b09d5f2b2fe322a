#pragma once

namespace engine::ui {

// Registers the engine's widgets with the component registry (it does so on first use).
void RegisterBuiltinTypes();

}  // namespace engine::ui
