/*
 * A worker thread fills handles_ from libraries_ without a lock: the constructor starts it, and
 * the destructor joins it through Wait before it reads handles_ to close them.
 */
#include "engine/platform/LibraryPreload.h"

#include <dlfcn.h>

#include "engine/log/Log.h"

namespace engine::platform {

LibraryPreload::LibraryPreload(std::vector<std::string> libraries)
    : libraries_(std::move(libraries)) {
    thread_ = std::thread([this] {
        for (const std::string& name : libraries_) {
            // Functions are bound when first called, as their users open them too.
            if (void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
                handles_.push_back(handle);
            } else {
                // dlerror clears the message as it returns it, so the single result is kept; the
                // name stands in for a null one.
                const char* error = dlerror();
                Log::Info("not preloaded: " + std::string(error ? error : name));
            }
        }
    });
}

LibraryPreload::~LibraryPreload() {
    Wait();
    for (void* handle : handles_) dlclose(handle);
}

void LibraryPreload::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine::platform
