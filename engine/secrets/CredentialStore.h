#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The credential store: named texts (tokens, signature strings, the device's own id) kept apart
// from the stored settings. Every value that goes in or comes out is registered with the log's
// masking at once, so that no log line can carry it. Names are short ASCII words.
class CredentialStore {
  public:
    // Bounds on what the store accepts and reads back: a longer name or value is refused.
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr std::size_t kMaxValueBytes = 8 * 1024;

    virtual ~CredentialStore() = default;

    // False when the name or the value is refused or the store could not keep it.
    virtual bool Write(std::string_view name, std::string_view value) = 0;
    // The value kept under the name; nothing when there is none.
    virtual std::optional<std::string> Read(std::string_view name) = 0;
    virtual void Delete(std::string_view name) = 0;
    // Deletes every credential of this application.
    virtual void DeleteAll() = 0;

    bool Has(std::string_view name) { return Read(name).has_value(); }
    // The value, or "" when there is none.
    std::string ReadOr(std::string_view name) { return Read(name).value_or(std::string()); }

    // A name the store takes: 1 to kMaxNameBytes of letters, digits, '_', '-' and '.'.
    static bool IsValidName(std::string_view name);
};

// The store in use. The application installs one at start-up; until then (and in unit tests
// that install none) an in-memory store stands in, so that nothing reaches the user's keyring by
// accident.
class Secrets {
  public:
    static CredentialStore& Get();
    static void Set(std::unique_ptr<CredentialStore> store);

    // The Secret Service on the session bus when one answers, else the plain file of
    // FileCredentialStore::DefaultPath() (with one log line saying so); without that path, or
    // when its folder or file is not this user's own, an in-memory store for this run only
    // (said so too).
    static std::unique_ptr<CredentialStore> OpenDefault();
};

}  // namespace engine
