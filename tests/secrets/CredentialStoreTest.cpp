// The credential stores that run without a keyring: the in-memory one and the 0600 file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/FileCredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::CredentialStore;
using engine::FileCredentialStore;

// Removes what an earlier run left but does not create the folder, so a store opened below it has
// to make its own folders. Tests that share a name would delete each other's files.
fs::path FreshFolder(const std::string& name) {
    fs::path folder = fs::path(::testing::TempDir()) / ("secrets-" + name);
    fs::remove_all(folder);
    return folder;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t Mode(const fs::path& path) {
    // Zeroed first, so that a path that cannot be examined gives mode 0 and fails the comparison
    // instead of giving a random value.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the nine permission bits and drops the file type, so a plain file and a folder can
    // both be compared with a literal such as 0600.
    return info.st_mode & 0777;
}

// The rules every store keeps, run on each kind.
struct StoreKind {
    // Used in the folder name and as the suffix of the test name, so it has to be unique among the
    // kinds and made of letters, digits or underscores.
    const char* name;
    // Is given a folder that does not exist yet; a kind that needs no disk ignores it.
    std::function<std::unique_ptr<CredentialStore>(const fs::path& folder)> open;
};

class EveryStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        // The kind and the test name together keep the runs apart. For a parameterised test the
        // name holds a slash, as in "WritesReadsAndDeletes/memory", so this is a folder within a
        // folder.
        folder = FreshFolder(std::string(GetParam().name) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        store = GetParam().open(folder);
    }
    fs::path folder;
    std::unique_ptr<CredentialStore> store;
};

// A second write replaces the first, bytes outside ASCII come back unchanged, and deleting a name
// that was never written does no harm. ReadOr turns a missing value into an empty string, so Has
// is needed to tell a missing value from an empty one.
TEST_P(EveryStoreTest, WritesReadsAndDeletes) {
    EXPECT_FALSE(store->Read("gameToken"));
    EXPECT_TRUE(store->Write("gameToken", "first"));
    EXPECT_TRUE(store->Write("gameToken", "second"));
    EXPECT_TRUE(store->Write("XREF", "x-ref \xe2\x9c\x93"));
    EXPECT_EQ(store->Read("gameToken"), "second");
    EXPECT_EQ(store->ReadOr("XREF"), "x-ref \xe2\x9c\x93");
    EXPECT_TRUE(store->Has("XREF"));
    store->Delete("gameToken");
    store->Delete("never-written");
    EXPECT_FALSE(store->Has("gameToken"));
    EXPECT_EQ(store->ReadOr("gameToken"), "");
    store->DeleteAll();
    EXPECT_FALSE(store->Has("XREF"));
}

TEST_P(EveryStoreTest, RefusesBadNamesAndValuesPastTheLimit) {
    // The limits are inclusive: a value or name of exactly the limit is kept, and one byte more is
    // refused. A refused value must leave nothing behind, not even a shortened copy.
    const std::string atLimit(CredentialStore::kMaxValueBytes, 'v');
    EXPECT_TRUE(store->Write("big", atLimit));
    EXPECT_EQ(store->ReadOr("big"), atLimit);
    EXPECT_FALSE(store->Write("bigger", atLimit + "v"));
    EXPECT_FALSE(store->Has("bigger"));
    const std::string longestName(CredentialStore::kMaxNameBytes, 'n');
    EXPECT_TRUE(store->Write(longestName, "value"));
    // Refused names are the empty one, one byte over the limit, and names with a space, a dot path
    // or a slash. Has must answer false for them too.
    for (std::string name : {std::string(), longestName + "n", std::string("a b"),
                             std::string("../x"), std::string("a/b")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(store->Write(name, "value"));
        EXPECT_FALSE(store->Has(name));
    }
}

TEST_P(EveryStoreTest, EveryValueIsMaskedInTheLog) {
    // The result is ignored because the side effect is what counts: writing a value also registers
    // it with the log's mask. The words around the value stay readable.
    store->Write("gameToken", "token-written-77");
    EXPECT_EQ(engine::Log::Mask("is token-written-77"), "is ***");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, EveryStoreTest,
    ::testing::Values(StoreKind{"memory",
                                [](const fs::path&) {
                                    return std::make_unique<engine::MemoryCredentialStore>();
                                }},
                      StoreKind{"file",
                                [](const fs::path& folder) {
                                    // Neither the folder nor "app" below it exists yet, so the
                                    // first write succeeds only if the store creates both levels.
                                    return std::make_unique<FileCredentialStore>(folder / "app" /
                                                                                 "c.json");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileCredentialStoreTest, KeepsItsFileForItsOwnerOnlyAndReadsItBack) {
    const fs::path folder = FreshFolder("modes");
    const fs::path file = folder / "poker-client" / "credentials.json";
    {
        // The block ends this store before the next one opens the file, so the value read further
        // down comes from the disk and not from memory.
        FileCredentialStore store(file);
        ASSERT_TRUE(store.Write("gameToken", "kept-token-1"));
    }
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
    // Nothing may remain under the temporary name, which would be a second copy of the
    // credentials.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    FileCredentialStore again(file);
    EXPECT_EQ(again.ReadOr("gameToken"), "kept-token-1");
}

TEST(FileCredentialStoreTest, LooserModesAreTightened) {
    const fs::path folder = FreshFolder("loose");
    const fs::path file = folder / "app" / "credentials.json";
    // A temporary store creates the folder and the file and is gone by the end of the statement,
    // so the modes loosened next are not touched by a store that is still open.
    FileCredentialStore(file).Write("gameToken", "t-123");
    fs::permissions(file, fs::perms::all);
    fs::permissions(file.parent_path(), fs::perms::all);
    // Opened after the setup, so the message found below belongs to the reopening.
    testsupport::LogCapture log;
    FileCredentialStore reopened(file);
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_TRUE(log.Contains("restricted to its owner"));
    // The file's mode is already checked after opening alone; the folder's mode is checked after a
    // further write.
    reopened.Write("XREF", "r-123");
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
}

TEST(FileCredentialStoreTest, AnUnreadableFileReadsAsEmpty) {
    struct Case {
        const char* name;
        std::string content;
        std::string logged;
    };
    // As long as the whole limit, so the JSON in front of it pushes the file past the limit.
    // Trailing spaces are valid JSON, which leaves the size as the one reason to refuse that row.
    const std::string filler(FileCredentialStore::kMaxFileBytes, ' ');
    const Case cases[] = {
        {"corrupt", "{\"gameToken\": ", "corrupt"},
        {"not an object", "[\"gameToken\"]", "corrupt"},
        {"past the limit", "{\"gameToken\":\"t\"}" + filler, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = FreshFolder(c.name) / "credentials.json";
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the content is on
        // disk before the store opens the file.
        std::ofstream(file, std::ios::binary) << c.content;
        // Sets mode 0600 whatever the umask gave, so the row is about the content and not about
        // loose permissions.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        testsupport::LogCapture log;
        FileCredentialStore store(file);
        EXPECT_FALSE(store.Has("gameToken"));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    }
}

TEST(FileCredentialStoreTest, AFileAtTheLimitIsReadAndOddEntriesAreSkipped) {
    const fs::path file = FreshFolder("at-limit") / "credentials.json";
    fs::create_directories(file.parent_path());
    // Two good entries surround a number and a name with a space. The bad ones are passed over one
    // by one, without the whole file being given up.
    std::string content = R"({"gameToken":"t-1","count":3,"bad name":"x","XREF":"r-1"})";
    // Pads to exactly the limit, counting the JSON already there, to show that the limit itself is
    // still accepted.
    content += std::string(FileCredentialStore::kMaxFileBytes - content.size(), ' ');
    std::ofstream(file, std::ios::binary) << content;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    FileCredentialStore store(file);
    EXPECT_EQ(store.ReadOr("gameToken"), "t-1");
    EXPECT_EQ(store.ReadOr("XREF"), "r-1");
    EXPECT_FALSE(store.Has("count"));
    EXPECT_FALSE(store.Has("bad name"));
}

TEST(FileCredentialStoreTest, DeleteAllLeavesAnEmptyFile) {
    const fs::path file = FreshFolder("delete-all") / "credentials.json";
    FileCredentialStore store(file);
    store.Write("gameToken", "gone-token-9");
    store.DeleteAll();
    // Searches the raw bytes, because a value the store no longer reports could still be lying in
    // the file.
    EXPECT_EQ(ReadAll(file).find("gone-token-9"), std::string::npos);
    EXPECT_FALSE(FileCredentialStore(file).Has("gameToken"));
}

TEST(SecretsTest, WithoutASecretServiceTheFileIsUsedAndSaidOnce) {
    const fs::path data = FreshFolder("xdg-data");
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    testsupport::LogCapture log;
    // The bus address set above leads nowhere, so no keyring answers and the file store is chosen.
    // Its path follows from XDG_DATA_HOME.
    auto store = engine::Secrets::OpenDefault();
    ASSERT_NE(dynamic_cast<FileCredentialStore*>(store.get()), nullptr);
    EXPECT_EQ(FileCredentialStore::DefaultPath(), data / "poker-client" / "credentials.json");
    EXPECT_TRUE(log.Contains("no keyring found")) << log.All();
    store->Write("gameToken", "file-token-5");
    EXPECT_EQ(Mode(data / "poker-client" / "credentials.json"), 0600u);
}

// Environment variables set for one test and put back after it.
class Environment {
  public:
    // A null value removes the variable, which is not the same as setting it to an empty string.
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. The test below sets HOME twice, and
        // saving again would record the test's own change as the value to restore.
        if (!saved_.contains(name)) {
            const char* before = std::getenv(name);
            // The text is copied at once, since a later setenv or unsetenv may invalidate the
            // pointer from getenv.
            saved_[name] = before ? std::optional<std::string>(before) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Runs when a failed assertion leaves the test early as well, so later tests do not inherit
    // the changes.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    // The value from before the first Set, by variable name; nullopt means the variable was not
    // set and has to be removed again.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SecretsTest, WithoutAHomeOrDataFolderCredentialsStayInMemoryAndItIsSaid) {
    // Declared first and so destroyed last, after the store and the log capture.
    Environment environment;
    environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("HOME", nullptr);
    testsupport::LogCapture log;
    auto store = engine::Secrets::OpenDefault();
    ASSERT_NE(dynamic_cast<engine::MemoryCredentialStore*>(store.get()), nullptr);
    EXPECT_FALSE(FileCredentialStore::DefaultPath());
    EXPECT_TRUE(log.Contains("credentials are kept in memory for this run only")) << log.All();
    // No file is used here, so no message may speak of one.
    EXPECT_FALSE(log.Contains("readable by this user only"));
    environment.Set("HOME", "relative/home");
    EXPECT_FALSE(FileCredentialStore::DefaultPath()) << "a relative folder is no home";
}

// What another user may have put where the credentials go: a folder or a file of theirs, or a
// link to one. None is read or written, and the credentials stay in memory.
TEST(FileCredentialStoreTest, AFolderOrFileThatIsNotThisUsersOwnIsNeitherReadNorWritten) {
    struct Case {
        const char* name;
        // Sets up the bad folder or file and returns false if this process may not do so, in which
        // case the row is skipped.
        std::function<bool(const fs::path& folder, const fs::path& file)> plant;
        const char* logged;
    };
    const auto otherUser = [](const fs::path& path) {
        // lchown changes a link itself and not what it points to.
        return ::lchown(path.c_str(), 65534, 65534) == 0;  // "nobody"; only root may give it away
    };
    const auto plantedFile = [](const fs::path& file) {
        std::ofstream(file) << R"({"gameToken":"planted-token-7"})";
        // Mode 0600, so that the owner or the kind of file is the reason for the refusal, not
        // loose permissions.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    };
    const Case cases[] = {
        {"the folder is another user's",
         [&](const fs::path& folder, const fs::path& file) {
             // The file is planted first and stays this user's own; only the folder changes hands.
             plantedFile(file);
             return otherUser(folder);
         },
         "is another user's"},
        {"the file is another user's",
         [&](const fs::path&, const fs::path& file) {
             plantedFile(file);
             return otherUser(file);
         },
         "the credential file is another user's"},
        {"the file is a link",
         [&](const fs::path& folder, const fs::path& file) {
             // The link leads to a file that would be accepted under its own name, so the link
             // alone must cause the refusal.
             plantedFile(folder / "elsewhere.json");
             fs::create_symlink(folder / "elsewhere.json", file);
             return true;
         },
         "cannot be opened as a plain file"},
        {"the folder is a link",
         [&](const fs::path& folder, const fs::path& file) {
             const fs::path real = folder.parent_path() / "real";
             fs::create_directories(real);
             fs::permissions(real, fs::perms::owner_all);
             plantedFile(real / file.filename());
             // This removes an empty folder only, which holds here because the file was planted in
             // "real" and not in this one.
             fs::remove(folder);
             fs::create_directory_symlink(real, folder);
             return true;
         },
         "cannot be opened as a folder"},
        {"the file is a pipe",
         [&](const fs::path&, const fs::path& file) { return ::mkfifo(file.c_str(), 0600) == 0; },
         "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One level below the fresh folder, so that "real" can lie beside it and the clean-up at
        // the end of the row removes both.
        const fs::path folder = FreshFolder(std::string("planted-") + c.name) / "poker-client";
        const fs::path file = folder / "credentials.json";
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        if (!c.plant(folder, file)) {
            std::printf("skipped \"%s\": only root can plant another user's folder or file\n",
                        c.name);
            continue;
        }
        // symlink_status does not follow a link in the last part of the path. The check also keeps
        // ReadAll away from the pipe, where opening for reading would wait for a writer.
        const auto before = fs::symlink_status(file).type() == fs::file_type::regular
                                ? ReadAll(file)
                                : std::string();
        testsupport::LogCapture log;
        FileCredentialStore store(file);
        EXPECT_FALSE(store.Trusted());
        EXPECT_FALSE(store.Has("gameToken")) << "nothing is read";
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(log.Contains("credentials are kept in memory for this run only"));
        // The write still succeeds, into memory. The checks after it show that the planted file
        // keeps its bytes and no temporary file appears.
        EXPECT_TRUE(store.Write("gameToken", "own-token-8"));
        EXPECT_EQ(store.ReadOr("gameToken"), "own-token-8") << "kept in memory";
        if (fs::symlink_status(file).type() == fs::file_type::regular) {
            EXPECT_EQ(ReadAll(file), before) << "nothing is written";
        }
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        fs::remove_all(folder.parent_path());
    }
}

TEST(SecretsTest, UntilOneIsInstalledAnInMemoryStoreStandsIn) {
    // Takes out whatever an earlier test installed. Get returns a reference, so there has to be a
    // store behind it even then.
    engine::Secrets::Set(nullptr);
    ASSERT_NE(dynamic_cast<engine::MemoryCredentialStore*>(&engine::Secrets::Get()), nullptr);
}

}  // namespace
