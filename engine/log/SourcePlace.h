#pragma once

#include <string>
#include <string_view>
#include <version>

#ifdef __cpp_lib_source_location
#include <source_location>
#endif

namespace engine {

// Where a call was written: std::source_location where the standard library has it. The clang
// builds on the older library have only the compiler's builtins, whose function name is the bare
// name without its class.
#ifdef __cpp_lib_source_location
using SourcePlace = std::source_location;
#else
class SourcePlace {
  public:
    static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                         const char* function = __builtin_FUNCTION(),
                                         unsigned line = __builtin_LINE()) noexcept {
        SourcePlace place;
        place.file_ = file;
        place.function_ = function;
        place.line_ = line;
        return place;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr unsigned line() const noexcept { return line_; }

  private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
};
#endif

// The short form of a place for a log line: "Class::Method" for a member function (of a lambda
// or coroutine inside it too), else the file's base name and the function ("main.cpp:main").
// Namespaces, template arguments, parameters and the return type are left out; a namespace is
// told from a class by its lower-case first letter.
std::string ShortPlace(std::string_view function, std::string_view file);

inline std::string ShortPlace(const SourcePlace& place) {
    return ShortPlace(place.function_name(), place.file_name());
}

}  // namespace engine
