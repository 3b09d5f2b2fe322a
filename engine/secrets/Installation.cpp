/*
 * Derives an install's identity by comparing its normalised data folder with the one HOME alone
 * would give.
 */
#include "engine/secrets/Installation.h"

#include <cstdlib>
#include <filesystem>

#include "engine/secrets/FileCredentialStore.h"

namespace engine {

std::string Installation(const char* xdgDataHome, const char* home) {
    const auto folder = FileCredentialStore::DataFolder(xdgDataHome, home);
    if (!folder) return {};
    auto normal = [](const std::filesystem::path& path) {
        std::error_code error;
        // Resolves links in the part of the path that exists and accepts a missing rest; on an
        // error the path is tidied as text only.
        std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        return (error ? path : resolved).lexically_normal();
    };
    const std::filesystem::path own = normal(*folder);
    const auto standard = FileCredentialStore::DataFolder(nullptr, home);
    if (standard && normal(*standard) == own) return {};
    return own.string();
}

std::string CurrentInstallation() {
    return Installation(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
