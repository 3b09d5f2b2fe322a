#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Where gift pictures are found. A gift's picture name comes from another player's gift or from
// the catalogue of the server, so it may only name a file of the gift folder.
namespace gifts {

// The folder of the picture size every gift screen shows, between the base and the name.
inline constexpr std::string_view kImageSize = "160x160x3/";
// The longest gift picture name taken.
inline constexpr std::size_t kMaxPictureName = 128;

// A plain file name: letters, digits, '.', '-' and '_', no "..", 1 to kMaxPictureName bytes.
bool IsPictureName(std::string_view pic);

// base + kImageSize + pic; none (logged) for a name that is not a plain file name.
std::optional<std::string> PictureUrl(std::string_view base, std::string_view pic);

// The path of the last configured address of type "gifts"; none when there is none.
std::optional<std::string> ConfiguredAddress();

}  // namespace gifts
