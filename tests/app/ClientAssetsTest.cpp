/*
 * Checks which assets folder AssetsFolderFor picks for a given executable path. An empty path
 * gives the source tree, which the tests use as the yardstick; a path in a prefix's bin gives that
 * prefix's share/poker-client once layouts exists there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClientAssets.h"

namespace fs = std::filesystem;

namespace {

// An installation prefix in the temporary folder: bin/ and, when asked, share/poker-client/layouts.
class ClientAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix = fs::temp_directory_path() /
                 (std::string("client-assets-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run cut short skips TearDown, so leftovers go first; a stale layouts folder would
        // break the first comparison with the source tree.
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin");
    }
    void TearDown() override { fs::remove_all(prefix); }

    fs::path prefix;
};

TEST_F(ClientAssetsTest, AnInstalledClientUsesTheAssetsOfItsPrefixElseTheSourceTree) {
    const fs::path source = AssetsFolderFor({});
    EXPECT_TRUE(fs::is_directory(source / "layouts")) << source;

    EXPECT_EQ(AssetsFolderFor(prefix / "bin" / "poker-client"), source);
    fs::create_directories(prefix / "share" / "poker-client");  // no layouts: not the assets
    EXPECT_EQ(AssetsFolderFor(prefix / "bin" / "poker-client"), source);
    fs::create_directories(prefix / "share" / "poker-client" / "layouts");
    EXPECT_EQ(AssetsFolderFor(prefix / "bin" / "poker-client"), prefix / "share" / "poker-client");
}

TEST(ClientAssets, TheClientRunFromTheBuildTreeUsesTheSourceTreesAssets) {
    EXPECT_EQ(DefaultAssetsFolder(), AssetsFolderFor({}));
}

}  // namespace
