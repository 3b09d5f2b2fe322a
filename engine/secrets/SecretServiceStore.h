#pragma once

#include <memory>

#include "engine/secrets/CredentialStore.h"

namespace engine {

// Credentials in the Secret Service of the session bus (gnome-keyring and its peers), through
// libsecret. Each item carries the attributes "application" = kApplication and "name" = the
// credential's name, in the default collection.
class SecretServiceStore final : public CredentialStore {
  public:
    static constexpr const char* kApplication = "poker-client";
    // libsecret, loaded when the store is opened.
    static constexpr const char* kLibrary = "libsecret-1.so.0";

    // A store when a Secret Service answers on the session bus; nothing otherwise.
    static std::unique_ptr<SecretServiceStore> Connect();

    bool Write(std::string_view name, std::string_view value) override;
    std::optional<std::string> Read(std::string_view name) override;
    void Delete(std::string_view name) override;
    void DeleteAll() override;

  private:
    SecretServiceStore() = default;
};

}  // namespace engine
