#pragma once

#include <optional>
#include <string>
#include <string_view>

// Addresses of pictures named by a server (club emblems, achievements): such a name may only
// name a file of the folder it is put after.
namespace pictures {

// prefix + pic when pic is a plain file name (gifts::IsPictureName); none, logged once per call,
// otherwise, so the caller keeps its default picture.
std::optional<std::string> Address(std::string_view prefix, std::string_view pic);

}  // namespace pictures
