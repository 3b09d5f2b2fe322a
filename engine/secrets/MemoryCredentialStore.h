#pragma once

#include <map>
#include <string>

#include "engine/secrets/CredentialStore.h"

namespace engine {

// Credentials kept in memory only: the store of unit tests, and the one in use before the
// application installs its own. Tests may set `failWrites` to see a store that refuses.
class MemoryCredentialStore final : public CredentialStore {
  public:
    bool Write(std::string_view name, std::string_view value) override;
    std::optional<std::string> Read(std::string_view name) override;
    void Delete(std::string_view name) override;
    void DeleteAll() override;

    const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }
    bool failWrites = false;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
