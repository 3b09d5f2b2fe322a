/*
 * Keeps credentials in a map, with the file store's limits on names and values.
 */
#include "engine/secrets/MemoryCredentialStore.h"

#include "engine/log/Log.h"

namespace engine {

bool MemoryCredentialStore::Write(std::string_view name, std::string_view value) {
    // Comes before the checks, so a refused value is masked too.
    Log::AddSecret(value);
    if (failWrites || !IsValidName(name) || value.size() > kMaxValueBytes) return false;
    values_[std::string(name)] = std::string(value);
    return true;
}

std::optional<std::string> MemoryCredentialStore::Read(std::string_view name) {
    auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    Log::AddSecret(found->second);
    return found->second;
}

void MemoryCredentialStore::Delete(std::string_view name) {
    // An unknown name is passed over, since erasing the end iterator would be undefined.
    if (auto found = values_.find(name); found != values_.end()) values_.erase(found);
}

void MemoryCredentialStore::DeleteAll() {
    values_.clear();
}

}  // namespace engine
