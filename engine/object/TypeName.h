#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace engine {

// A type's full name as the code spells it, with "." between namespaces
// ("PlayerHolder", "VelmoraPoker.LeaderboardFrame").
inline std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    for (std::size_t pos; (pos = text.find("::")) != std::string::npos;) text.replace(pos, 2, ".");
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
