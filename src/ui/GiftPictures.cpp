/*
 * Builds gift picture addresses from a base and a name: PictureUrl lets IsPictureName judge the
 * name before joining the parts, and ConfiguredAddress supplies a base from the loaded
 * configuration.
 */
#include "ui/GiftPictures.h"

#include <algorithm>

#include "core/config/ConfigurationData.h"
#include "engine/log/Log.h"

namespace gifts {

namespace {

// Plain ASCII ranges, so slashes, percent signs and bytes of other alphabets fail whatever the
// locale.
bool IsPictureNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

}  // namespace

bool IsPictureName(std::string_view pic) {
    // The empty name needs its own test, because all_of is true for an empty range.
    return !pic.empty() && pic.size() <= kMaxPictureName &&
           std::all_of(pic.begin(), pic.end(), IsPictureNameCharacter) &&
           pic.find("..") == std::string_view::npos;
}

std::optional<std::string> PictureUrl(std::string_view base, std::string_view pic) {
    if (!IsPictureName(pic)) {
        engine::Log::Warning("not a gift picture name (" + std::to_string(pic.size()) +
                             " bytes): no picture shown");
        return std::nullopt;
    }
    std::string url(base);
    // No slash is added after the base, so it must bring its own: "gifts/" and "rose.png" give
    // "gifts/160x160x3/rose.png".
    url.append(kImageSize).append(pic);
    return url;
}

std::optional<std::string> ConfiguredAddress() {
    const ConfigurationData* configuration = ConfigurationData::Instance();
    if (!configuration || !configuration->pokerConfiguration ||
        !configuration->pokerConfiguration->urls)
        return std::nullopt;
    std::optional<std::string> path;
    for (const auto& url : configuration->pokerConfiguration->urls->urls)
        if (url.type == "gifts") path = url.path;
    return path;
}

}  // namespace gifts
