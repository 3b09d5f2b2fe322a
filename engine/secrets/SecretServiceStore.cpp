#include "engine/secrets/SecretServiceStore.h"

#include <libsecret/secret.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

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
    Log::Error(std::string("[SecretServiceStore][") + method + "] " + error->message);
    g_error_free(error);
    return true;
}

}  // namespace

std::unique_ptr<SecretServiceStore> SecretServiceStore::Connect() {
    // A look-up needs the service itself: it fails without a session bus or without a Secret
    // Service on it.
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "application",
                                               kApplication, "name", "-", nullptr);
    if (found) secret_password_free(found);
    if (error) {
        Log::Info(std::string("[SecretServiceStore][Connect] no Secret Service: ") +
                  error->message);
        g_error_free(error);
        return nullptr;
    }
    return std::unique_ptr<SecretServiceStore>(new SecretServiceStore());
}

bool SecretServiceStore::Write(std::string_view name, std::string_view value) {
    Log::AddSecret(value);
    if (!IsValidName(name) || value.size() > kMaxValueBytes) return false;
    // A credential that the keyring already holds is not stored again: a store makes the keyring
    // rewrite its file, a look-up does not, and each sign-in hands out the same ones as a rule.
    if (Read(name) == value) return true;
    const std::string key(name);
    const std::string text(value);
    const std::string label = std::string(kApplication) + " " + key;
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr, &error,
        "application", kApplication, "name", key.c_str(), nullptr);
    return !Failed(error, "Write") && stored;
}

std::optional<std::string> SecretServiceStore::Read(std::string_view name) {
    if (!IsValidName(name)) return std::nullopt;
    const std::string key(name);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "application",
                                               kApplication, "name", key.c_str(), nullptr);
    if (Failed(error, "Read") || !found) return std::nullopt;
    std::string value(found);
    secret_password_free(found);
    Log::AddSecret(value);
    if (value.size() > kMaxValueBytes) {
        Log::Error("[SecretServiceStore][Read] the stored " + key + " is longer than " +
                   std::to_string(kMaxValueBytes) + " bytes; ignored");
        return std::nullopt;
    }
    return value;
}

void SecretServiceStore::Delete(std::string_view name) {
    if (!IsValidName(name)) return;
    const std::string key(name);
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "application", kApplication, "name",
                               key.c_str(), nullptr);
    Failed(error, "Delete");
}

void SecretServiceStore::DeleteAll() {
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "application", kApplication, nullptr);
    Failed(error, "DeleteAll");
}

}  // namespace engine
