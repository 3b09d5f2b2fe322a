/*
 * Holds the component types that layouts name, in one state shared by the whole program and found
 * by name or by C++ type. Every access but the built-in set-up itself goes through Ready, which
 * registers the engine's widgets first, so they are there before any other type is added.
 */
#include "engine/ui/ComponentRegistry.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/ui/BuiltinTypes.h"

namespace engine::ui {
namespace {

struct RegistryState {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byType;
    // Replaced types stay alive: documents read earlier point at their fields.
    std::vector<std::unique_ptr<ComponentType>> retired;
    bool builtinsRegistered = false;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

RegistryState& Ready() {
    RegistryState& state = State();
    if (!state.builtinsRegistered) {
        // Set before the call, because each registration comes back here through Add; set
        // afterwards, the two would call each other without end.
        state.builtinsRegistered = true;
        RegisterBuiltinTypes();
    }
    return state;
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

const HandlerInfo* ComponentType::FindHandler(std::string_view handler) const {
    for (const auto& h : handlers_)
        if (h.name == handler) return &h;
    return nullptr;
}

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    RegistryState& state = Ready();
    // The widgets are already in by now, so a different type that asks for the name "Button" is
    // refused.
    auto it = state.byName.find(type->name());
    if (it != state.byName.end()) {
        if (it->second->type() != type->type()) {
            Log::Error("the name '" + type->name() +
                       "' is taken by another type");
            return;
        }
        state.retired.push_back(std::move(it->second));
        it->second = std::move(type);
    } else {
        it = state.byName.emplace(type->name(), std::move(type)).first;
    }
    // Repoints the type at its new entry after a replacement. A type registered under two names is
    // found here by the later registration.
    state.byType.insert_or_assign(it->second->type(), it->second.get());
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    RegistryState& state = Ready();
    auto it = state.byName.find(name);
    return it == state.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
    RegistryState& state = Ready();
    auto it = state.byType.find(type);
    return it == state.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Ready().byName) names.push_back(name);
    return names;
}

}  // namespace engine::ui
