#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/secrets/CredentialStore.h"

namespace engine {

// Credentials in the Secret Service of the session bus (gnome-keyring and its peers), through
// libsecret. Each item carries the attributes "application" = the install's application name
// (ApplicationFor) and "name" = the credential's name, in the default collection, so that two
// installs of one user (two data folders) keep credentials of their own.
class SecretServiceStore final : public CredentialStore {
  public:
    static constexpr const char* kApplication = "poker-client";
    // libsecret, loaded when the store is opened.
    static constexpr const char* kLibrary = "libsecret-1.so.0";

    // The "application" attribute of an install's items (Installation.h): kApplication for the
    // default one, whose items keep the attribute they always had; kApplication, a blank and the
    // data folder's path for any other.
    static std::string ApplicationFor(std::string_view installation);

    // A store of the install's items when a Secret Service answers on the session bus; nothing
    // otherwise.
    static std::unique_ptr<SecretServiceStore> Connect(std::string_view installation = {});

    bool Write(std::string_view name, std::string_view value) override;
    std::optional<std::string> Read(std::string_view name) override;
    void Delete(std::string_view name) override;
    void DeleteAll() override;

  private:
    explicit SecretServiceStore(std::string application) : application_(std::move(application)) {}

    const std::string application_;
};

}  // namespace engine
