#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/json/JsonValue.h"
#include "engine/object/World.h"
#include "net/Hook.h"

// Reading an envelope's payload key by key, as the realtime handlers do: a key read "as text"
// gives a string as it stands, a number its decimal text and a nested object or array its JSON
// text; an absent key gives nothing.
namespace payload {

std::optional<std::string> Text(const core::json::JsonTable& data, std::string_view key);
// The integer written in the key's text (a number, or a string holding one); nothing when the
// key is absent or its text is no whole 32-bit number.
std::optional<int> Int(const core::json::JsonTable& data, std::string_view key);

}  // namespace payload

// The object of the loaded scenes that implements an interface of this layer, or null: from the
// interface's list of implementations when it keeps one, else by a look-up among the objects.
template <class T>
T* FindHook() {
    if constexpr (std::is_base_of_v<Hook<T>, T>) {
        return Hook<T>::Listed();
    } else {
        engine::World* world = engine::World::TryCurrent();
        return world ? world->FindObjectOfType<T>() : nullptr;
    }
}
