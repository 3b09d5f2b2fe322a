#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace engine {

// The full name of a type as the code spells it, with "." between namespaces
// ("PlayerHolder", "VelmoraPoker.LeaderboardFrame").
template <class T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string text = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        for (std::size_t pos; (pos = text.find("::")) != std::string::npos;) text.replace(pos, 2, ".");
        return text;
    }();
    return name;
}

}  // namespace engine
