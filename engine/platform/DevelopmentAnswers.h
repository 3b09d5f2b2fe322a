#pragma once

// The development server's platform answers (its store, its social network): one line per item,
// tab-separated fields.
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

inline std::vector<std::string> SplitAnswer(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The lines of a text that hold anything, without a carriage return, cut into their fields.
inline std::vector<std::vector<std::string>> AnswerRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (std::string& line : SplitAnswer(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) rows.push_back(SplitAnswer(line, '\t'));
    }
    return rows;
}

}  // namespace engine::platform
