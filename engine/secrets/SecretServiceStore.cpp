#include "engine/secrets/SecretServiceStore.h"

#include <dlfcn.h>
#include <libsecret/secret.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

// libsecret, loaded when the store is opened rather than with the program: it brings about ten
// libraries (GIO, GObject, libgcrypt and theirs) that the first window has no use for.
constexpr const char* kSecretLibrary = SecretServiceStore::kLibrary;

// The functions of libsecret (and of the GLib under it) that the store calls.
struct Secret {
    decltype(&::secret_password_lookup_sync) lookup = nullptr;
    decltype(&::secret_password_store_sync) store = nullptr;
    decltype(&::secret_password_clear_sync) clear = nullptr;
    decltype(&::secret_password_free) free = nullptr;
    decltype(&::g_error_free) freeError = nullptr;
};

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept for the rest of the run; null (with a log line) when it cannot be.
const Secret* LoadSecret() {
    static const Secret* const loaded = []() -> const Secret* {
        void* library = dlopen(kSecretLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (!library) {
            Log::Info(std::string("no ") + kSecretLibrary + ": " + dlerror());
            return nullptr;
        }
        static Secret secret;
        if (Bind(library, "secret_password_lookup_sync", secret.lookup) &&
            Bind(library, "secret_password_store_sync", secret.store) &&
            Bind(library, "secret_password_clear_sync", secret.clear) &&
            Bind(library, "secret_password_free", secret.free) &&
            Bind(library, "g_error_free", secret.freeError))
            return &secret;
        Log::Info(std::string() + kSecretLibrary + " lacks a function");
        return nullptr;
    }();
    return loaded;
}

// Only a store that Connect made calls it, once the library is loaded.
const Secret& Lib() {
    return *LoadSecret();
}

const SecretSchema* Schema() {
    static const SecretSchema schema = {"poker-client.Credential",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Logs and frees a libsecret error; true when there was one.
bool Failed(GError* error, const char* method) {
    if (!error) return false;
    Log::Error(std::string("the keyring's ") + method + " failed: " + error->message);
    Lib().freeError(error);
    return true;
}

}  // namespace

std::string SecretServiceStore::ApplicationFor(std::string_view installation) {
    std::string application = kApplication;
    if (!installation.empty()) application.append(" ").append(installation);
    return application;
}

std::unique_ptr<SecretServiceStore> SecretServiceStore::Connect(std::string_view installation) {
    // A look-up needs the service itself: it fails without a session bus or without a Secret
    // Service on it.
    const Secret* secret = LoadSecret();
    if (!secret) return nullptr;
    GError* error = nullptr;
    gchar* found = secret->lookup(Schema(), nullptr, &error, "application", kApplication, "name",
                                  "-", nullptr);
    if (found) secret->free(found);
    if (error) {
        Log::Info(std::string("no Secret Service: ") + error->message);
        secret->freeError(error);
        return nullptr;
    }
    return std::unique_ptr<SecretServiceStore>(
        new SecretServiceStore(ApplicationFor(installation)));
}

bool SecretServiceStore::Write(std::string_view name, std::string_view value) {
    Log::AddSecret(value);
    if (!IsValidName(name) || value.size() > kMaxValueBytes) return false;
    // A credential that the keyring already holds is not stored again: a store makes the keyring
    // rewrite its file, a look-up does not, and each sign-in hands out the same ones as a rule.
    if (Read(name) == value) return true;
    const std::string key(name);
    const std::string text(value);
    const std::string label = application_ + " " + key;
    GError* error = nullptr;
    const gboolean stored =
        Lib().store(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr,
                    &error, "application", application_.c_str(), "name", key.c_str(), nullptr);
    return !Failed(error, "Write") && stored;
}

std::optional<std::string> SecretServiceStore::Read(std::string_view name) {
    if (!IsValidName(name)) return std::nullopt;
    const std::string key(name);
    GError* error = nullptr;
    gchar* found = Lib().lookup(Schema(), nullptr, &error, "application", application_.c_str(),
                                "name", key.c_str(), nullptr);
    if (Failed(error, "Read") || !found) return std::nullopt;
    std::string value(found);
    Lib().free(found);
    Log::AddSecret(value);
    if (value.size() > kMaxValueBytes) {
        Log::Error("the stored " + key + " is longer than " + std::to_string(kMaxValueBytes) +
                   " bytes; ignored");
        return std::nullopt;
    }
    return value;
}

void SecretServiceStore::Delete(std::string_view name) {
    if (!IsValidName(name)) return;
    const std::string key(name);
    GError* error = nullptr;
    Lib().clear(Schema(), nullptr, &error, "application", application_.c_str(), "name", key.c_str(),
                nullptr);
    Failed(error, "Delete");
}

void SecretServiceStore::DeleteAll() {
    GError* error = nullptr;
    Lib().clear(Schema(), nullptr, &error, "application", application_.c_str(), nullptr);
    Failed(error, "DeleteAll");
}

}  // namespace engine
