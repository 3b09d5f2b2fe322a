/*
 * Holds the process's one credential store and chooses a default for it. Get and Set share a
 * single slot that is never left empty. OpenDefault only builds and returns a store; it comes into
 * use when it is passed to Set.
 */
#include "engine/secrets/CredentialStore.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/secrets/FileCredentialStore.h"
#include "engine/secrets/Installation.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/secrets/SecretServiceStore.h"

namespace engine {
namespace {

// Built on first use, so it also works for a caller that runs during static initialisation.
std::unique_ptr<CredentialStore>& Slot() {
    static std::unique_ptr<CredentialStore> store = std::make_unique<MemoryCredentialStore>();
    return store;
}

}  // namespace

bool CredentialStore::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    // Plain ASCII ranges, so the locale cannot widen what counts as a letter.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// The reference holds only until the next Set, which destroys the store before it.
CredentialStore& Secrets::Get() {
    return *Slot();
}

void Secrets::Set(std::unique_ptr<CredentialStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<MemoryCredentialStore>();
}

std::unique_ptr<CredentialStore> Secrets::OpenDefault() {
    if (auto keyring = SecretServiceStore::Connect(CurrentInstallation())) return keyring;
    const auto path = FileCredentialStore::DefaultPath();
    if (!path) {
        Log::Warning(
            "no keyring found on the session bus, and neither "
            "$XDG_DATA_HOME nor $HOME is set: credentials are kept in memory for this run only");
        return std::make_unique<MemoryCredentialStore>();
    }
    auto file = std::make_unique<FileCredentialStore>(*path);
    // The constructor has already tried to load the file, so a refusal is known here.
    if (!file->Trusted()) {
        Log::Warning("no keyring found on the session bus, and " +
                     path->string() +
                     " is not this user's own: credentials are kept in memory for this run only");
        return std::make_unique<MemoryCredentialStore>();
    }
    Log::Warning(
        "no keyring found on the session bus; credentials are kept "
        "in " +
        file->Path().string() + ", readable by this user only");
    return file;
}

}  // namespace engine
