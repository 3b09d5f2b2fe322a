/*
 * Keeps the opener in use in a static slot, where null restores the desktop one, and starts the
 * browser as a child process. Each started pid goes into running_ until ReapFinished has collected
 * its exit status, without which it would stay a zombie.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace engine::platform {
namespace {

std::unique_ptr<UrlOpener>& OpenerSlot() {
    static std::unique_ptr<UrlOpener> opener = std::make_unique<DesktopUrlOpener>();
    return opener;
}

}  // namespace

UrlOpener& UrlOpener::Current() {
    return *OpenerSlot();
}

void UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) {
    OpenerSlot() = opener ? std::move(opener) : std::make_unique<DesktopUrlOpener>();
}

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapFinished();
}

bool DesktopUrlOpener::Open(const std::string& url) {
    ReapFinished();
    std::string program = "xdg-open";
    // argv takes pointers to mutable characters, hence the copies of the program and the address.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning(std::string("could not start xdg-open: ") +
                     std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void DesktopUrlOpener::ReapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG a running child gives 0 and stays listed; ECHILD means there is no such
        // child left to wait for.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace engine::platform
