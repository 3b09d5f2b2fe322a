#pragma once

#include <curl/curl.h>

namespace engine {

// The functions of libcurl that the HTTP client calls, loaded the first time a client is made
// rather than with the program: libcurl brings some twenty-five libraries (its protocols, name
// and Kerberos support) that the first window has no use for.
struct CurlLibrary {
    static constexpr const char* kName = "libcurl.so.4";

    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_timeout) multiTimeout = nullptr;
    decltype(&::curl_multi_fdset) multiFdset = nullptr;

    // Loaded and initialised once, then kept for the rest of the run; null (with a log line)
    // when the library or one of its functions cannot be found.
    static const CurlLibrary* Get();
};

}  // namespace engine
