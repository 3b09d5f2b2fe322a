#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(PrefsTest, ValuesSurviveAReopenAndKindsStayApart) {
    engine::Prefs prefs;
    prefs.Open(file);
    prefs.SetInt("LoginType", 2);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("gameid", "poker");
    engine::Prefs again;
    again.Open(file);
    EXPECT_EQ(again.GetInt("LoginType"), 2);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.5f);
    EXPECT_EQ(again.GetString("gameid"), "poker");
    EXPECT_EQ(again.GetInt("gameid"), 0) << "a text key read as an int gives the fallback";
    EXPECT_EQ(again.GetString("absent"), "");
    EXPECT_TRUE(again.HasKey("volume"));
    again.DeleteKey("volume");
    EXPECT_FALSE(again.HasKey("volume"));
    again.DeleteAll();
    engine::Prefs third;
    third.Open(file);
    EXPECT_FALSE(third.HasKey("LoginType"));
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "no temporary file left behind";
}

TEST_F(PrefsTest, MissingOrCorruptFileGivesEmptySettings) {
    engine::Prefs missing;
    missing.Open(file);
    EXPECT_FALSE(missing.HasKey("LoginType"));
    fs::create_directories(dir);
    std::ofstream(file) << "{ not json";
    engine::Prefs corrupt;
    corrupt.Open(file);
    EXPECT_FALSE(corrupt.HasKey("LoginType"));
    corrupt.SetInt("LoginType", 1);  // and it recovers on the next write
    engine::Prefs reread;
    reread.Open(file);
    EXPECT_EQ(reread.GetInt("LoginType"), 1);
}

}  // namespace
