// The device's own id: derived from the machine id, or made once and kept in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/DeviceId.h"
#include "engine/secrets/Installation.h"
#include "engine/secrets/MemoryCredentialStore.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::DeviceId;

// The shape a machine id must have: 32 lower-case hex digits. Tests vary this value by one digit
// or one character to reach the edges.
const std::string kMachineId = "4f2a9c1e8b7d4e6fa1b2c3d4e5f60718";

// The derived and the random ids share the shape of a machine id, so this check cannot tell them
// from one; the tests compare the values for that.
bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Tests share the temporary folder, so each needs a name of its own here. Empty content still
// creates the file.
fs::path MachineIdFile(const std::string& name, const std::string& content) {
    fs::path file = fs::path(::testing::TempDir()) / ("machine-id-" + name);
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

TEST(DeviceIdTest, IsAKeyedHashOfTheMachineIdNotTheMachineId) {
    auto id = DeviceId::FromMachineId(kMachineId);
    ASSERT_TRUE(id);
    EXPECT_TRUE(IsHexId(*id));
    EXPECT_NE(*id, kMachineId);
    // A machine id file usually ends in a newline, which must not change the id.
    EXPECT_EQ(DeviceId::FromMachineId(kMachineId + "\n"), id) << "stable, white space ignored";
    // Differs from the first machine id in its last digit only.
    EXPECT_NE(DeviceId::FromMachineId("4f2a9c1e8b7d4e6fa1b2c3d4e5f60719"), id);
    // Nothing here registers the id, so deriving it must already have made the log mask it.
    EXPECT_EQ(engine::Log::Mask("uid " + *id), "uid ***") << "never readable in a log line";
}

TEST(DeviceIdTest, EachDataFolderIsADeviceOfItsOwnAndTheDefaultOneKeepsItsId) {
    // The id that an install in the default data folder has always had.
    const std::string kDefaultId = "0842ded83ed7dfb27d1b6a5eeba820ef";
    // None of these folders exists, so they can be compared by the text of their paths alone.
    const char* home = "/nonexistent/home/ann";
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        // Empty for the default folder, otherwise the data folder with "poker-client" added.
        std::string installation;
    };
    const Case cases[] = {
        {"no XDG_DATA_HOME", nullptr, home, ""},
        {"the default folder named", "/nonexistent/home/ann/.local/share", home, ""},
        {"the default folder spelled otherwise", "/nonexistent/home/ann/./.local/share/", home, ""},
        {"a relative XDG_DATA_HOME, which counts as none", "data", home, ""},
        {"neither variable", nullptr, nullptr, ""},
        {"another folder", "/nonexistent/b", home, "/nonexistent/b/poker-client"},
        {"another folder without a home", "/nonexistent/b", nullptr,
         "/nonexistent/b/poker-client"},
        {"a folder beside the default one", "/nonexistent/home/ann/.local/share2", home,
         "/nonexistent/home/ann/.local/share2/poker-client"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Different spellings of the default folder, with "/./" or a trailing slash, must come out
        // empty. Otherwise the same install would turn into a new device. "share2" shows that a
        // common beginning does not make two folders equal.
        const std::string installation = engine::Installation(c.xdgDataHome, c.home);
        EXPECT_EQ(installation, c.installation);
        const auto id = DeviceId::FromMachineId(kMachineId, installation);
        ASSERT_TRUE(id);
        EXPECT_TRUE(IsHexId(*id));
        if (c.installation.empty()) {
            EXPECT_EQ(*id, kDefaultId);
        } else {
            EXPECT_NE(*id, kDefaultId) << "a second device";
            EXPECT_EQ(DeviceId::FromMachineId(kMachineId, installation), id) << "stable";
        }
    }
    EXPECT_NE(DeviceId::FromMachineId(kMachineId, "/nonexistent/b/poker-client"),
              DeviceId::FromMachineId(kMachineId, "/nonexistent/c/poker-client"));
    engine::MemoryCredentialStore store;
    // Load has to pass the installation on to the hash; without it the result would be the default
    // folder's id.
    EXPECT_EQ(DeviceId::Load(MachineIdFile("for-a-folder", kMachineId), store, "/nonexistent/b"),
              DeviceId::FromMachineId(kMachineId, "/nonexistent/b"));
}

TEST(DeviceIdTest, ATextThatIsNoMachineIdGivesNone) {
    // In order: nothing, white space alone, 31 digits, 33 digits, 32 characters of which the last
    // is no hex digit, and 32 zeros, which have the right shape and are refused all the same.
    for (std::string text : {std::string(), std::string("\n"), kMachineId.substr(1),
                             kMachineId + "0", std::string(31, 'a') + "g", std::string(32, '0')}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DeviceId::FromMachineId(text));
    }
}

TEST(DeviceIdTest, WithoutAUsableMachineIdARandomIdIsKeptInTheStore) {
    struct Case {
        const char* name;
        fs::path file;
    };
    // The files are written while this table is built, so they exist before the loop. The long one
    // starts with a valid id and is refused for its size alone: 32 bytes plus the whole limit.
    const Case cases[] = {
        {"no file", fs::path(::testing::TempDir()) / "no-such-machine-id"},
        {"empty file", MachineIdFile("empty", "")},
        {"past the limit",
         MachineIdFile("long", kMachineId + std::string(DeviceId::kMaxMachineIdFileBytes, ' '))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryCredentialStore store;
        const std::string first = DeviceId::Load(c.file, store);
        EXPECT_TRUE(IsHexId(first));
        // Load itself puts the new id into the store, and the second call finds it there.
        EXPECT_EQ(store.ReadOr(std::string(DeviceId::kStoredName)), first);
        EXPECT_EQ(DeviceId::Load(c.file, store), first) << "the same id on the next start";
        // An empty store gives a different id, so the first one was not derived from the file or
        // the machine.
        engine::MemoryCredentialStore other;
        EXPECT_NE(DeviceId::Load(c.file, other), first) << "random, not fixed";
    }
}

TEST(DeviceIdTest, AMachineIdFileAtTheLimitIsUsedAndNothingIsStored) {
    std::string content = kMachineId + "\n";
    // Fills up to exactly the limit, counting the id and its newline, so the largest accepted file
    // is read and its padding ignored.
    content += std::string(DeviceId::kMaxMachineIdFileBytes - content.size(), ' ');
    engine::MemoryCredentialStore store;
    EXPECT_EQ(DeviceId::Load(MachineIdFile("at-limit", content), store),
              *DeviceId::FromMachineId(kMachineId));
    // An id derived from the machine can be worked out again at each start, so no copy is kept.
    EXPECT_TRUE(store.Values().empty());
}

}  // namespace
