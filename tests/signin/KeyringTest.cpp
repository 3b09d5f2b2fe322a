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

// Items kept by application and name under the schema of that name, as libsecret reads them.
SecretSchema ItemsNamed(const char* schemaName) {
    // The entry with the null name ends the attribute list. The schema keeps the pointer to its
    // name without copying it, so the name must outlive it; the callers pass literals. With no
    // flags set, libsecret also matches the schema name in a lookup.
    return {schemaName,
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
}

// An item of another application, written with libsecret directly.
const SecretSchema* OtherSchema() {
    // Static, so the pointer handed out stays valid after the return.
    static const SecretSchema schema = ItemsNamed("other.Application");
    return &schema;
}

// The items of this application as every install before kept them, read with libsecret directly.
std::string ReadAsBefore(const char* name) {
    static const SecretSchema schema = ItemsNamed("poker-client.Credential");
    // The attribute pairs end with a null. No error is asked for, so a failed lookup and a missing
    // item both come back as null and read as an empty string.
    gchar* found = secret_password_lookup_sync(&schema, nullptr, nullptr, "application",
                                               "poker-client", "name", name, nullptr);
    std::string value = found ? found : "";
    // The found text belongs to the caller and is freed with libsecret's own function, after it
    // has been copied.
    if (found) secret_password_free(found);
    return value;
}

class KeyringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = SecretServiceStore::Connect();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // store without checking it.
        ASSERT_TRUE(store) << "no Secret Service on the session bus";
        // The keyring outlives each test, so items left by an earlier one are removed first.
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
    // Writing the value already held must count as success, not as a failed change.
    EXPECT_TRUE(store->Write("gameToken", "keyring-token-32")) << "the value it holds already";
    EXPECT_EQ(store->ReadOr("gameToken"), "keyring-token-32");
    // A new connection has no memory of the writes above, so it shows that the item is in the
    // keyring itself.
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
    // Uses another name than the accepted value, so that Has answers for the refused write alone.
    EXPECT_FALSE(store->Write("XREF", atLimit + "k"));
    EXPECT_FALSE(store->Has("XREF"));
}

TEST_F(KeyringTest, DeleteAllTakesOnlyThisApplicationsItems) {
    store->Write("XREF", "ours-xref-1");
    signintest::RecordSecret("ours-xref-1");
    GError* error = nullptr;
    // The item has the same name, XREF, but another application and schema. A DeleteAll that went
    // by name alone would take it too.
    secret_password_store_sync(OtherSchema(), SECRET_COLLECTION_DEFAULT, "other", "theirs", nullptr,
                               &error, "application", "other", "name", "XREF", nullptr);
    ASSERT_EQ(error, nullptr);
    store->DeleteAll();
    EXPECT_FALSE(store->Has("XREF"));
    gchar* theirs = secret_password_lookup_sync(OtherSchema(), nullptr, &error, "application",
                                                "other", "name", "XREF", nullptr);
    // Null would mean that the item is gone, so this stops the test before the text is compared
    // and freed.
    ASSERT_NE(theirs, nullptr);
    EXPECT_STREQ(theirs, "theirs");
    secret_password_free(theirs);
}

}  // namespace

TEST_F(KeyringTest, EachInstallKeepsItemsOfItsOwnAndTheDefaultOneKeepsItsItems) {
    auto other = SecretServiceStore::Connect("/nonexistent/b/poker-client");
    ASSERT_TRUE(other);
    // SetUp clears the default install's items only; this install has its own, which an earlier
    // run may have left.
    other->DeleteAll();
    signintest::RecordSecret("keyring-token-41");
    signintest::RecordSecret("keyring-token-42");
    ASSERT_TRUE(store->Write("authToken", "keyring-token-41"));
    ASSERT_TRUE(other->Write("authToken", "keyring-token-42"));
    EXPECT_EQ(store->ReadOr("authToken"), "keyring-token-41");
    EXPECT_EQ(other->ReadOr("authToken"), "keyring-token-42") << "a second install's own";
    // The lookup uses nothing but the schema, application and name, so the default install must go
    // on storing its items in that form to find those written earlier.
    EXPECT_EQ(ReadAsBefore("authToken"), "keyring-token-41") << "the default install's as always";
    // Has to remove the second install's item and leave the one of the same name that belongs to
    // the default install.
    other->DeleteAll();
    EXPECT_FALSE(other->Has("authToken"));
    EXPECT_EQ(store->ReadOr("authToken"), "keyring-token-41") << "untouched by the other's";
    store->DeleteAll();
}
