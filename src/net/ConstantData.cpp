/*
 * Builds request addresses by filling the placeholders of a path and joining it to a base, and
 * looks up error texts. Url only concatenates, so a placeholder not filled in the path beforehand
 * stays in the address.
 */
#include "net/ConstantData.h"

#include "engine/http/UrlEncoding.h"

namespace {

// Replaces every occurrence from left to right. The search goes on behind each match in the source
// text, so inserted text is never searched again. The text sought must not be empty, or the
// position would never advance.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0;;) {
        std::size_t found = text.find(what, pos);
        if (found == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        out.append(text.substr(pos, found - pos));
        out.append(with);
        pos = found + what.size();
    }
}

}  // namespace

std::string ConstantData::WithGame(std::string_view path, std::string_view game) {
    return ReplaceAll(path, "{game}", game);
}

// The id is escaped for use in a URL, while WithGame inserts its text as it is.
std::string ConstantData::WithId(std::string_view path, std::string_view id) {
    return ReplaceAll(path, "{ID}", engine::UrlEscape(id));
}

std::string ConstantData::Url(std::string_view base, std::string_view path) {
    std::string url(base);
    url.append(path);
    return url;
}

// The empty text is static because a reference is returned, which must outlive the call even for
// an unknown error.
const std::string& ErrorMsg::GetError(Error error) {
    static const std::string unknown;
    auto found = errorHolder.find(error);
    return found == errorHolder.end() ? unknown : found->second;
}
