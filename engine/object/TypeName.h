#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// A type's full name as the code spells it, with "." between namespaces
// ("PlayerHolder", "VelmoraPoker.LeaderboardFrame").
inline std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string_view full = status == 0 && demangled ? demangled : type.name();
    // Built by appending: g++ 12 warns falsely (-Wrestrict) on an inlined replace loop.
    std::string text;
    text.reserve(full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full.compare(i, 2, "::") == 0) {
            text += '.';
            ++i;
        } else {
            text += full[i];
        }
    }
    std::free(demangled);
    return text;
}

template <class T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T));
    return name;
}

// The name of an object's dynamic type.
template <class T>
std::string TypeNameOf(const T& object) {
    return Demangle(typeid(object));
}

}  // namespace engine
