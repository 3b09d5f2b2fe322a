/*
 * Checks a settings store backed by one JSON file, mostly by changing it through one Prefs object
 * and reading it through another opened on the same path, so the compared values have been through
 * the disk. The tests cover typed reads, delayed writing, damaged, out-of-range and oversized
 * files, permissions, text encoding and the default place. Each test works in a folder of its own
 * that is removed before and after it. Several tests list that folder at the end, where a leftover
 * temporary file would show.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/prefs/Prefs.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel out of each other's folder.
        dir = fs::temp_directory_path() /
              ("prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run may have left a folder of the same name. It is not created again
        // here: tests that need a file beforehand make it, and otherwise the store's first write
        // has to.
        fs::remove_all(dir);
        file = dir / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& path) {
        // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty
        // string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir, file;
};

TEST_F(PrefsTest, ValuesSurviveAReopenAndKindsStayApart) {
    engine::Prefs prefs;
    prefs.Open(file);
    prefs.SetInt("LoginType", 2);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("gameid", "poker");
    // Opened while prefs still exists and without a flush: by default a change is in the file when
    // the setter returns.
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
    // A further object reads the file again, which shows that DeleteAll was stored and not just
    // applied in memory.
    engine::Prefs third;
    third.Open(file);
    EXPECT_FALSE(third.HasKey("LoginType"));
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "no temporary file left behind";
}

// Written behind, the file holds the last of a run of changes once flushed, once the object
// reopens it, and once the object ends; switching it off writes what is queued first.
TEST_F(PrefsTest, WrittenBehindTheFileCatchesUpAtFlushReopenEndAndSwitchOff) {
    // Reads through a fresh object, so only what is in the file counts. An absent key gives -1,
    // which no value stored in this test equals.
    const auto stored = [this](const char* key) {
        engine::Prefs reread;
        reread.Open(file);
        return reread.GetInt(key, -1);
    };
    {
        engine::Prefs prefs;
        prefs.Open(file);
        prefs.WriteBehind(true);
        // A run of changes to one key: the file has to end with the last, 200, whatever was
        // written in between.
        for (int i = 1; i <= 200; ++i) prefs.SetInt("counter", i);
        prefs.Flush();
        EXPECT_EQ(stored("counter"), 200);

        prefs.SetInt("reopened", 1);
        // The queue has to be written before the file is read, or the reopened settings would lack
        // this change.
        prefs.Open(file);
        EXPECT_EQ(prefs.GetInt("reopened"), 1) << "a reopen reads what was queued";

        prefs.SetInt("switchedOff", 1);
        prefs.WriteBehind(false);
        EXPECT_EQ(stored("switchedOff"), 1);
        prefs.SetInt("atOnce", 1);
        EXPECT_EQ(stored("atOnce"), 1) << "switched off, a change is written at once";

        prefs.WriteBehind(true);
        prefs.SetInt("ended", 1);
    }
    EXPECT_EQ(stored("ended"), 1) << "the end of the object writes what was queued";
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "no temporary file left behind";
}

TEST_F(PrefsTest, MissingOrCorruptFileGivesEmptySettings) {
    engine::Prefs missing;
    // Neither the file nor its folder exists yet; opening still succeeds, with no keys.
    missing.Open(file);
    EXPECT_FALSE(missing.HasKey("LoginType"));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it.
    std::ofstream(file) << "{ not json";
    engine::Prefs corrupt;
    corrupt.Open(file);
    EXPECT_FALSE(corrupt.HasKey("LoginType"));
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt")) << "only a write moves it aside";
    corrupt.SetInt("LoginType", 1);  // and it recovers on the next write
    engine::Prefs reread;
    reread.Open(file);
    EXPECT_EQ(reread.GetInt("LoginType"), 1);
    EXPECT_EQ(Read(dir / "settings.json.corrupt"), "{ not json") << "kept aside, not replaced";
}

TEST_F(PrefsTest, AValueOutOfRangeForItsKindDropsThatKeyAlone) {
    fs::create_directories(dir);
    // "wrapped" is 2^32 + 5, which cut to 32 bits would pass for a plain 5. "over" and "under" lie
    // one beyond the int limits. 1e39 exceeds the largest float, about 3.4028235e38, while
    // "largest" just fits. "list" is dropped for its kind, not its range.
    std::ofstream(file) << R"({"wrapped": 4294967301, "max": 2147483647, "min": -2147483648,
        "over": 2147483648, "under": -2147483649, "huge": 1e39, "tiny": -1e39,
        "largest": 3.4028234e38, "list": [1], "name": "kept"})";
    // Capturing starts before Open, since dropped keys are reported while the file is read.
    testsupport::LogCapture log;
    engine::Prefs prefs;
    prefs.Open(file);
    EXPECT_EQ(prefs.GetInt("max"), 2147483647);
    EXPECT_EQ(prefs.GetInt("min"), -2147483648);
    EXPECT_FLOAT_EQ(prefs.GetFloat("largest"), 3.4028234e38f);
    EXPECT_EQ(prefs.GetString("name"), "kept");
    for (const char* dropped : {"wrapped", "over", "under", "huge", "tiny", "list"}) {
        EXPECT_FALSE(prefs.HasKey(dropped)) << dropped;
        EXPECT_TRUE(log.Contains(std::string("setting '") + dropped + "'")) << dropped;
    }
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
}

TEST_F(PrefsTest, AFileUpToTheSizeLimitIsReadAndALargerOneIsKeptAside) {
    fs::create_directories(dir);
    const std::string frame = R"({"name": ""})";
    // The smaller size has to come first: the .corrupt file left by the larger one would fail the
    // check that none exists.
    for (std::size_t size : {engine::Prefs::kMaxFileBytes, engine::Prefs::kMaxFileBytes + 1}) {
        SCOPED_TRACE(size);
        // The frame is 12 bytes, so size - 12 letters make a text of exactly size bytes: one at
        // the limit, one a single byte above.
        const std::string text = R"({"name": ")" + std::string(size - frame.size(), 'x') + R"("})";
        ASSERT_EQ(text.size(), size);
        std::ofstream(file, std::ios::trunc) << text;
        testsupport::LogCapture log;
        engine::Prefs prefs;
        prefs.Open(file);
        EXPECT_EQ(prefs.HasKey("name"), size <= engine::Prefs::kMaxFileBytes);
        // The write is what moves an unread file aside, so the check for the .corrupt file has to
        // follow it.
        prefs.SetInt("LoginType", 1);
        EXPECT_EQ(fs::exists(dir / "settings.json.corrupt"), size > engine::Prefs::kMaxFileBytes);
    }
}

TEST_F(PrefsTest, TheFileIsTheOwnersAloneInAFolderOfItsOwn) {
    engine::Prefs prefs;
    prefs.Open(file);
    prefs.SetInt("LoginType", 2);
    // The store created the folder itself. Both comparisons are exact, 0700 for the folder and
    // 0600 for the file, so any group or other bit fails.
    EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsStoredWithReplacementsAndLeavesNoTemporaryFile) {
    testsupport::LogCapture log;
    engine::Prefs prefs;
    prefs.Open(file);
    prefs.SetInt("LoginType", 2);
    // FF cannot occur in UTF-8, and C3 opens a two-byte sequence that the string ends without
    // completing. Each becomes one U+FFFD, stored as EF BF BD.
    EXPECT_NO_THROW(prefs.SetString("name", "ab\xFF\xC3"));
    engine::Prefs reread;
    reread.Open(file);
    EXPECT_EQ(reread.GetString("name"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(reread.GetInt("LoginType"), 2);
    EXPECT_TRUE(log.Contains("not UTF-8")) << log.All();
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "no temporary file left behind";
}

// Sets or clears an environment variable for the life of the object.
class ScopedVariable {
  public:
    // A null value clears the variable. The old value is copied because a later setenv may
    // invalidate the pointer from getenv; the name is kept as a pointer and must outlive the
    // object.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        // An empty optional means the variable was not set, which differs from set to empty text,
        // so it is removed again.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PrefsTest, TheDefaultPlaceFollowsTheUsersFoldersAndWithoutOneTheSettingsStayInMemory) {
    {
        // setenv copies the text, so the temporary path behind c_str() may go at the end of the
        // statement.
        ScopedVariable xdg("XDG_CONFIG_HOME", (dir / "xdg").c_str());
        ScopedVariable home("HOME", (dir / "home").c_str());
        EXPECT_EQ(engine::Prefs::DefaultPath(), dir / "xdg/poker-client/settings.json");
    }
    {
        // A relative XDG_CONFIG_HOME is passed over, and the place falls back to .config under
        // HOME.
        ScopedVariable xdg("XDG_CONFIG_HOME", "relative");
        ScopedVariable home("HOME", (dir / "home").c_str());
        EXPECT_EQ(engine::Prefs::DefaultPath(), dir / "home/.config/poker-client/settings.json");
    }
    // Both stay cleared to the end of the test, because OpenDefault looks the place up again.
    ScopedVariable xdg("XDG_CONFIG_HOME", nullptr);
    ScopedVariable home("HOME", nullptr);
    EXPECT_EQ(engine::Prefs::DefaultPath(), std::nullopt);
    testsupport::LogCapture log;
    engine::Prefs prefs;
    prefs.OpenDefault();
    EXPECT_TRUE(prefs.Path().empty());
    EXPECT_TRUE(log.Contains("settings are kept in memory for this run only")) << log.All();
    prefs.SetInt("LoginType", 2);
    EXPECT_EQ(prefs.GetInt("LoginType"), 2);
}

}  // namespace
