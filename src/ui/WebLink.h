#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest address a link opens.
inline constexpr std::size_t kMaxWebLinkBytes = 2048;

// Whether a link may be opened in the browser: an "http://" or "https://" address (the scheme in
// any case) with a host, no longer than kMaxWebLinkBytes, made only of the characters an address
// may hold (letters, digits and -._~:/?#[]@!$&'()*+,;=%); blanks, quotes, angle brackets,
// backslashes and control characters are refused.
bool IsWebLink(std::string_view link);

// Opens the link in the browser, the address handed over as one argument (never through a
// shell); a link that is no web link is logged and not opened. False when nothing was opened.
bool OpenWebLink(const std::string& link);
