/*
 * Converts JSON values into typed fields, testing the JSON type before each conversion so that a
 * mismatch comes back as text and not as an exception of the library. A field keeps its earlier
 * value when its reader reports an error. The templates in the header build on ReadInteger,
 * ReadNumber and ReadObject for numbers, enums and component references.
 */
#include "engine/ui/LayoutValues.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine::ui {
namespace {

// May have filled the first elements of out when a later one fails, so callers pass a local array
// and copy it only on success.
std::string ReadFloats(const LayoutValue& value, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count)
        return "expected a list of " + std::to_string(count) + " numbers";
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number())
            return "expected a list of " + std::to_string(count) + " numbers";
        out[i] = value[i].get<float>();
    }
    return {};
}

}  // namespace

std::string ReadValue(const LayoutValue& value, const LayoutScope&, bool& out) {
    if (!value.is_boolean()) return "expected true or false";
    out = value.get<bool>();
    return {};
}

std::string ReadValue(const LayoutValue& value, const LayoutScope&, std::string& out) {
    if (!value.is_string()) return "expected a text";
    out = value.get<std::string>();
    return {};
}

std::string ReadValue(const LayoutValue& value, const LayoutScope&, Color& out) {
    if (value.is_string()) {
        auto color = ParseColor(value.get_ref<const std::string&>());
        if (!color) return "unknown colour '" + value.get<std::string>() + "'";
        out = *color;
        return {};
    }
    float c[4] = {1, 1, 1, 1};
    // Three numbers leave alpha at its preset 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Anything else
    // is checked against four and fails there if it does not fit.
    const std::size_t count = value.is_array() && value.size() == 3 ? 3 : 4;
    auto error = ReadFloats(value, count, c);
    if (!error.empty()) return "expected \"#RRGGBB\", \"#RRGGBBAA\", a colour name or [r, g, b, a]";
    out = Color{c[0], c[1], c[2], c[3]};
    return {};
}

std::string ReadValue(const LayoutValue& value, const LayoutScope&, Vec2& out) {
    float v[2];
    auto error = ReadFloats(value, 2, v);
    if (error.empty()) out = Vec2{v[0], v[1]};
    return error;
}

std::string ReadValue(const LayoutValue& value, const LayoutScope&, Rect& out) {
    float v[4];
    auto error = ReadFloats(value, 4, v);
    if (error.empty()) out = Rect{v[0], v[1], v[2], v[3]};
    return error;
}

std::string ReadValue(const LayoutValue& value, const LayoutScope&, SpritePtr& out) {
    if (value.is_null()) {
        out = nullptr;
        return {};
    }
    if (!value.is_string()) return "expected a sprite name";
    const auto& name = value.get_ref<const std::string&>();
    // An empty name clears the sprite just as a JSON null does.
    out = name.empty() ? nullptr : SpriteRegistry::Instance().Find(name);
    return {};
}

std::string ReadValue(const LayoutValue& value, const LayoutScope& scope, Ref<GameObject>& out) {
    std::string error;
    GameObject* object = ReadObject(value, scope, error);
    // A null object without an error text stands for a JSON null and is stored as an empty
    // reference.
    if (!object && !error.empty()) return error;
    out = object;
    return {};
}

std::string ReadInteger(const LayoutValue& value, std::int64_t min, std::int64_t max,
                        std::int64_t& out) {
    std::int64_t v = 0;
    // Must be tested first, since the library's is_number_integer() also holds for unsigned
    // values, and one above the signed maximum would turn negative in the signed branch.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return "number out of range";
        v = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        v = value.get<std::int64_t>();
    } else if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>() &&
               std::fabs(value.get<double>()) < 9e15) {
        // Takes 3.0 as 3, while 3.5 ends in the error below. The 9e15 limit lies under 2^53, up to
        // which a double holds whole numbers exactly, and keeps the cast within 64 bits.
        v = static_cast<std::int64_t>(value.get<double>());
    } else {
        return "expected a whole number";
    }
    // The numeric template passes the limits of its own type here, so its narrowing cast cannot
    // wrap: 300 for an 8-bit unsigned field is refused.
    if (v < min || v > max) return "number out of range";
    out = v;
    return {};
}

std::string ReadNumber(const LayoutValue& value, double& out) {
    if (!value.is_number()) return "expected a number";
    out = value.get<double>();
    return {};
}

GameObject* ReadObject(const LayoutValue& value, const LayoutScope& scope, std::string& error) {
    // Callers tell a JSON null from a failure by this text alone, so nothing may be left over from
    // an earlier call.
    error.clear();
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        error = "expected an object path";
        return nullptr;
    }
    return scope.FindObject(value.get_ref<const std::string&>(), error);
}

void LogUnregisteredBase(const std::string& type, const std::string& base) {
    Log::Error("'" + type +
               "' inherits from a type that is not registered: " + base);
}

}  // namespace engine::ui
