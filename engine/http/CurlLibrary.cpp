/*
 * Opens libcurl with dlopen on the first call of Get and fills a table of function pointers, one
 * dlsym lookup per entry. The table is handed out only after all lookups and the global start have
 * succeeded, so a non-null result means every entry can be called. The outcome is kept in a
 * static, failure included, so a failed load is not tried again.
 */
#include "engine/http/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kCurlLibrary = CurlLibrary::kName;

// F is deduced from the table's field, whose type comes from curl's own declaration, so the cast
// follows that signature.
template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function)
        Log::Error(std::string() + kCurlLibrary + " has no " + name +
                   ": HTTP is off");
    return function != nullptr;
}

const CurlLibrary* Load() {
    void* library = dlopen(kCurlLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        Log::Error(std::string("cannot load ") + kCurlLibrary +
                   ", HTTP is off: " + dlerror());
        return nullptr;
    }
    static CurlLibrary curl;
    // The chain stops at the first missing function, so the log names just that one and the later
    // entries stay null.
    const bool bound = Bind(library, "curl_global_init", curl.globalInit) &&
                       Bind(library, "curl_easy_init", curl.easyInit) &&
                       Bind(library, "curl_easy_cleanup", curl.easyCleanup) &&
                       Bind(library, "curl_easy_setopt", curl.easySetopt) &&
                       Bind(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                       Bind(library, "curl_easy_strerror", curl.easyStrerror) &&
                       Bind(library, "curl_multi_init", curl.multiInit) &&
                       Bind(library, "curl_multi_cleanup", curl.multiCleanup) &&
                       Bind(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                       Bind(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                       Bind(library, "curl_multi_perform", curl.multiPerform) &&
                       Bind(library, "curl_multi_info_read", curl.multiInfoRead) &&
                       Bind(library, "curl_multi_poll", curl.multiPoll) &&
                       Bind(library, "curl_multi_timeout", curl.multiTimeout) &&
                       Bind(library, "curl_multi_fdset", curl.multiFdset);
    if (!bound) return nullptr;
    // libcurl wants its global start before its other functions are used, so it happens before the
    // table is returned.
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("libcurl did not start: HTTP is off");
        return nullptr;
    }
    return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* const loaded = Load();
    return loaded;
}

}  // namespace engine
