#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A value of a layout document as read from the file.
using LayoutValue = nlohmann::json;

// What fields see of the layout being built: its objects by path, its handlers by name.
class LayoutScope {
  public:
    virtual ~LayoutScope() = default;
    // The object at a path of the document: "" or "." is the root, "Panel/Close" the child
    // "Close" of the root's child "Panel". Null (and the reason in error) when there is none.
    virtual GameObject* FindObject(std::string_view path, std::string& error) const = 0;
    // A call of "Path:TypeName.Handler": the handler of that component type on that object. The
    // argument type is that of the wired event (null for an event without arguments); a handler
    // with an argument only takes an event of the same argument type.
    virtual std::function<void(const void* arg)> BindHandler(std::string_view spec,
                                                             const std::type_info* argType,
                                                             std::string& error) const = 0;
};

// Whether a member type holds references to objects of the layout.
template <class M>
struct IsReference : std::false_type {};
template <class X>
struct IsReference<Ref<X>> : std::true_type {};
template <class X>
struct IsReference<std::vector<Ref<X>>> : std::true_type {};

// Readers of field values. Each returns the error text, or empty when the value was stored.
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, bool& out);
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, std::string& out);
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, Color& out);
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, Vec2& out);
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, Rect& out);
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, SpritePtr& out);
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, Ref<GameObject>& out);
std::string ReadInteger(const LayoutValue& value, std::int64_t min, std::int64_t max,
                        std::int64_t& out);
std::string ReadNumber(const LayoutValue& value, double& out);
// The object of a reference; null with the error set, or null with no error for a JSON null.
GameObject* ReadObject(const LayoutValue& value, const LayoutScope& scope, std::string& error);
void LogUnregisteredBase(const std::string& type, const std::string& base);

template <class N>
requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) std::string
    ReadValue(const LayoutValue& value, const LayoutScope&, N& out) {
    if constexpr (std::is_integral_v<N>) {
        std::int64_t v = 0;
        auto error = ReadInteger(
            value, static_cast<std::int64_t>(std::numeric_limits<N>::min()),
            static_cast<std::int64_t>(std::min<std::uint64_t>(
                std::numeric_limits<N>::max(), std::numeric_limits<std::int64_t>::max())),
            v);
        if (error.empty()) out = static_cast<N>(v);
        return error;
    } else {
        double v = 0;
        auto error = ReadNumber(value, v);
        if (error.empty()) out = static_cast<N>(v);
        return error;
    }
}

template <class E>
requires std::is_enum_v<E> std::string ReadValue(const LayoutValue& value, const LayoutScope& scope,
                                                 E& out) {
    std::underlying_type_t<E> v{};
    auto error = ReadValue(value, scope, v);
    if (error.empty()) out = static_cast<E>(v);
    return error;
}

template <class C>
requires std::is_base_of_v<Component, C> std::string ReadValue(const LayoutValue& value,
                                                               const LayoutScope& scope,
                                                               Ref<C>& out) {
    std::string error;
    GameObject* object = ReadObject(value, scope, error);
    if (!object) {
        if (error.empty()) out.Reset();
        return error;
    }
    C* component = object->GetComponent<C>();
    if (!component) return "object '" + object->name() + "' has no " + TypeName<C>();
    out = component;
    return {};
}

template <class X>
std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, std::vector<X>& out) {
    if (!value.is_array()) return "expected a list";
    std::vector<X> items;
    for (std::size_t i = 0; i < value.size(); ++i) {
        X item{};
        auto error = ReadValue(value[i], scope, item);
        if (!error.empty()) return "item " + std::to_string(i) + ": " + error;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return {};
}

template <class E>
std::string ReadEnum(const LayoutValue& value, const std::vector<std::pair<std::string, E>>& names,
                     E& out) {
    if (value.is_string()) {
        for (const auto& [name, e] : names)
            if (name == value.get_ref<const std::string&>()) {
                out = e;
                return {};
            }
        return "unknown value '" + value.get<std::string>() + "'";
    }
    if (value.is_number_integer()) {
        out = static_cast<E>(value.get<std::int64_t>());
        return {};
    }
    return "expected a name";
}

template <class... A>
struct FirstArg {
    using type = void;
};
template <class A0>
struct FirstArg<A0> {
    using type = std::remove_cvref_t<A0>;
};

// Wires an event to the handlers a document names.
template <class... A>
std::string WireEvent(const LayoutValue& value, const LayoutScope& scope, Event<A...>& event) {
    static_assert(sizeof...(A) <= 1, "layouts wire events with at most one argument");
    const LayoutValue list = value.is_string() ? LayoutValue::array({value}) : value;
    if (!list.is_array()) return "expected a list of handlers";
    for (const auto& entry : list) {
        if (!entry.is_string()) return "a handler is written \"Path:TypeName.Handler\"";
        std::string error;
        const std::type_info* argType = nullptr;
        if constexpr (sizeof...(A) == 1) argType = &typeid(typename FirstArg<A...>::type);
        auto call = scope.BindHandler(entry.get<std::string>(), argType, error);
        if (!call) return error;
        event.Add([call](A... args) {
            if constexpr (sizeof...(A) == 1) {
                const typename FirstArg<A...>::type arg(args...);
                call(&arg);
            } else {
                call(nullptr);
            }
        });
    }
    return {};
}

}  // namespace engine::ui
