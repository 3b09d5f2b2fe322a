#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/platform/LibraryPreload.h"

namespace {

bool Loaded(const char* name) {
    void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The HTTP stack, which the client loads when its first request goes, and which nothing in this
// test program links.
constexpr const char* kLibrary = "libcurl.so.4";

TEST(LibraryPreloadTest, LoadsOnItsThreadAndPassesOverALibraryThatIsMissing) {
    ASSERT_FALSE(Loaded(kLibrary)) << "the test needs a library that is not loaded yet";
    engine::platform::LibraryPreload preload({"libno-such-library.so.0", kLibrary});
    preload.Wait();
    EXPECT_TRUE(Loaded(kLibrary));
    // Its user opens it as usual and finds it mapped.
    void* user = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(user, nullptr);
    EXPECT_NE(dlsym(user, "curl_version"), nullptr);
    dlclose(user);
}

}  // namespace
