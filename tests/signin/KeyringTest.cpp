// The credential store against a real gnome-keyring on a session bus of the test's own.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <filesystem>
#include <string>

#include "TestLog.h"
#include "engine/secrets/FileCredentialStore.h"
#include "engine/secrets/SecretServiceStore.h"

namespace {

using engine::SecretServiceStore;

// An item of another application, written with libsecret directly.
const SecretSchema* OtherSchema() {
    static const SecretSchema schema = {"other.Application",
                                        SECRET_SCHEMA_NONE,
                                        {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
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

class KeyringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = SecretServiceStore::Connect();
        ASSERT_TRUE(store) << "no Secret Service on the session bus";
        store->DeleteAll();
    }
    std::unique_ptr<SecretServiceStore> store;
};

TEST_F(KeyringTest, WritesReadsAndDeletesInTheKeyring) {
    signintest::RecordSecret("keyring-token-31");
    ASSERT_TRUE(store->Write("gameToken", "keyring-token-31"));
    ASSERT_TRUE(store->Write("gameToken", "keyring-token-32"));
    signintest::RecordSecret("keyring-token-32");
    EXPECT_EQ(store->ReadOr("gameToken"), "keyring-token-32");
    EXPECT_TRUE(store->Write("gameToken", "keyring-token-32")) << "the value it holds already";
    EXPECT_EQ(store->ReadOr("gameToken"), "keyring-token-32");
    EXPECT_EQ(SecretServiceStore::Connect()->ReadOr("gameToken"), "keyring-token-32")
        << "another connection reads the same item";
    store->Delete("gameToken");
    EXPECT_FALSE(store->Has("gameToken"));
    ASSERT_TRUE(engine::FileCredentialStore::DefaultPath());
    EXPECT_FALSE(std::filesystem::exists(*engine::FileCredentialStore::DefaultPath()))
        << "no fallback file beside a keyring";
}

TEST_F(KeyringTest, ValuesAtAndPastTheLimit) {
    const std::string atLimit(engine::CredentialStore::kMaxValueBytes, 'k');
    EXPECT_TRUE(store->Write("XSIG", atLimit));
    EXPECT_EQ(store->ReadOr("XSIG"), atLimit);
    EXPECT_FALSE(store->Write("XREF", atLimit + "k"));
    EXPECT_FALSE(store->Has("XREF"));
}

TEST_F(KeyringTest, DeleteAllTakesOnlyThisApplicationsItems) {
    store->Write("XREF", "ours-xref-1");
    signintest::RecordSecret("ours-xref-1");
    GError* error = nullptr;
    secret_password_store_sync(OtherSchema(), SECRET_COLLECTION_DEFAULT, "other", "theirs", nullptr,
                               &error, "application", "other", "name", "XREF", nullptr);
    ASSERT_EQ(error, nullptr);
    store->DeleteAll();
    EXPECT_FALSE(store->Has("XREF"));
    gchar* theirs = secret_password_lookup_sync(OtherSchema(), nullptr, &error, "application",
                                                "other", "name", "XREF", nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_STREQ(theirs, "theirs");
    secret_password_free(theirs);
}

}  // namespace
