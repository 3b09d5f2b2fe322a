/*
 * Finds response headers by name and words the error for an overlong reply.
 */
#include "engine/http/HttpTypes.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
    auto sameName = [name](const auto& header) {
        const std::string& key = header.first;
        // The sizes must match first, because std::equal reads as many characters of name as key
        // has.
        return key.size() == name.size() &&
               std::equal(key.begin(), key.end(), name.begin(), [](char x, char y) {
                   // std::tolower is undefined for negative values, hence the casts.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    auto it = std::find_if(headers.begin(), headers.end(), sameName);
    if (it == headers.end()) return std::nullopt;
    // The view points into headers and lasts only as long as that string.
    return std::string_view(it->second);
}

std::string ReplyTooLongError(std::size_t limit) {
    return "the reply is longer than " + std::to_string(limit) + " bytes";
}

}  // namespace engine
