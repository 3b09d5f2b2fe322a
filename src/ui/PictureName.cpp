/*
 * Joins a prefix and a server-given picture name once gifts::IsPictureName accepts the name; no
 * slash is added, so the prefix must end with one.
 */
#include "ui/PictureName.h"

#include "engine/log/Log.h"
#include "ui/GiftPictures.h"

namespace pictures {

std::optional<std::string> Address(std::string_view prefix, std::string_view pic) {
    if (!gifts::IsPictureName(pic)) {
        engine::Log::Warning("not a picture file name (" + std::to_string(pic.size()) +
                             " bytes): no picture shown");
        return std::nullopt;
    }
    std::string address(prefix);
    address.append(pic);
    return address;
}

}  // namespace pictures
