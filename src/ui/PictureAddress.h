#pragma once

#include <string_view>

#include "core/config/PokerConfiguration.h"

// Where a picture may be downloaded from: over HTTPS from any host, or over HTTP or HTTPS from a
// host of the configuration's picture addresses (its "urls" entries but the "i18n" texts).
// Anything else is refused: plain HTTP from another host, another scheme, an address without a
// host. Host names are compared without regard to letter case; ports are not compared.
bool IsAllowedPictureAddress(std::string_view url, const config::Urls* configured);
