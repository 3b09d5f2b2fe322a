#pragma once

#include <string>
#include <string_view>

#include "engine/http/HttpTypes.h"

namespace engine {

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string UrlEscape(std::string_view text);

// "name=value&name=value" with names and values escaped, in the fields' order.
std::string EncodeFields(const HttpFields& fields);

// The request's URL with its query fields appended.
std::string RequestUrl(const HttpRequest& request);

// The URL as it may be logged: scheme, host, port and path; no user info, query or fragment.
std::string UrlForLog(std::string_view url);

std::string_view MethodName(HttpMethod method);

}  // namespace engine
