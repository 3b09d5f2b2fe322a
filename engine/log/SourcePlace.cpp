#include "engine/log/SourcePlace.h"

#include <cctype>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kOperator = "operator";

// The end of the function's qualified name: its parameter list, the first '(' outside template
// brackets (an operator's own symbol is stepped over).
std::size_t NameEnd(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, kOperator.size(), kOperator) == 0) {
            std::size_t symbol = i + kOperator.size();
            if (text.compare(symbol, 2, "()") == 0) symbol += 2;
            const std::size_t open = text.find('(', symbol);
            return open == std::string_view::npos ? text.size() : open;
        }
        const char c = text[i];
        if (c == '<') ++depth;
        if (c == '>' && depth > 0) --depth;
        if (c == '(' && depth == 0) return i;
    }
    return text.size();
}

// The qualified name before `end`: what follows the last blank outside template brackets (the
// return type and specifiers go).
std::string_view QualifiedName(std::string_view text, std::size_t end) {
    int depth = 0;
    for (std::size_t i = end; i > 0; --i) {
        const char c = text[i - 1];
        if (c == '>') ++depth;
        if (c == '<' && depth > 0) --depth;
        if (c == ' ' && depth == 0) return text.substr(i, end - i);
    }
    return text.substr(0, end);
}

// The parts between "::" outside template brackets, each without its template arguments.
std::vector<std::string_view> Parts(std::string_view name) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        if (c == '>' && depth > 0) --depth;
        if (depth == 0 && name.compare(i, 2, "::") == 0) {
            parts.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    parts.push_back(name.substr(start));
    for (auto& part : parts)
        if (part.substr(0, kOperator.size()) != kOperator) part = part.substr(0, part.find('<'));
    return parts;
}

bool IsClassName(std::string_view part) {
    return !part.empty() && std::isupper(static_cast<unsigned char>(part.front()));
}

}  // namespace

std::string ShortPlace(std::string_view function, std::string_view file) {
    std::string text(function);
    for (std::size_t at; (at = text.find("(anonymous namespace)::")) != std::string::npos;)
        text.erase(at, 23);
    const std::vector<std::string_view> parts = Parts(QualifiedName(text, NameEnd(text)));
    const std::string_view name = parts.back();
    for (std::size_t i = parts.size() - 1; i > 0; --i)
        if (IsClassName(parts[i - 1])) return std::string(parts[i - 1]) + "::" + std::string(name);
    const std::size_t slash = file.find_last_of('/');
    std::string place(slash == std::string_view::npos ? file : file.substr(slash + 1));
    if (!name.empty()) place.append(":").append(name);
    return place;
}

}  // namespace engine
