// The debug console: its shared lines (masked, limited), their expiry one at a time while the
// console shows them, and their place on the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "ui/widgets/CustomConsole.h"

namespace {

class CustomConsoleTest : public ::testing::Test {
  protected:
    // The shared lines are static and outlive a test's world, so they are emptied here for the
    // next test to start without any.
    void TearDown() override { ConsoleLines::Shared().Clear(); }
    engine::World world;
};

TEST_F(CustomConsoleTest, ALineNeverShowsASecretAndTheListKeepsToItsLimits) {
    ConsoleLines lines;
    const std::string secret = "console-secret-token-1234";
    // Registered with the log before the line is appended, since the masking happens on the way
    // in. The registration is global, so the test takes it back at its end.
    engine::Log::AddSecret(secret);
    lines.Append("store: " + secret);
    EXPECT_EQ(lines.Lines()[0].find(secret), std::string::npos);
    lines.Append(std::string(kLongestConsoleLine + 10, 'x'));
    EXPECT_EQ(lines.Lines()[1].size(), kLongestConsoleLine);
    for (std::size_t i = 0; i < kMostConsoleLines + 5; ++i) lines.Append(std::to_string(i));
    EXPECT_EQ(lines.Lines().size(), kMostConsoleLines);
    // The numbers run from 0 to kMostConsoleLines + 4, and the newest must survive: it is the
    // oldest lines that give way.
    EXPECT_EQ(lines.Lines().back(), std::to_string(kMostConsoleLines + 4));
    engine::Log::ForgetSecret(secret);
}

// A line longer than the limit is cut after its masking, never inside a character.
TEST_F(CustomConsoleTest, ALongLineIsCutWithoutShowingPartOfASecretOrOfACharacter) {
    const std::string secret = "console-cut-secret-5678";
    engine::Log::AddSecret(secret);
    struct Case {
        const char* what;
        std::string line;
        std::string shown;
    };
    // Leaves 10 bytes before the limit, fewer than the 23 of the secret. Cutting first would leave
    // "console-cu" unmasked; masking first gives three stars and seven of the y.
    const std::string before(kLongestConsoleLine - 10, 'x');
    // One byte short of the limit: a two-byte character no longer fits and is dropped whole. With
    // one x less it ends exactly at the limit and stays.
    const std::string upTo(kLongestConsoleLine - 1, 'x');
    const Case cases[] = {
        {"a secret across the cut", before + secret + std::string(50, 'y'),
         (before + "***" + std::string(50, 'y')).substr(0, kLongestConsoleLine)},
        {"a character across the cut", upTo + "\xC3\xA9" + "zz", upTo},
        {"a character that ends at the cut", upTo.substr(1) + "\xC3\xA9" + "zz",
         upTo.substr(1) + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleLines lines;
        lines.Append(c.line);
        ASSERT_EQ(lines.Lines().size(), 1u);
        EXPECT_EQ(lines.Lines()[0], c.shown);
    }
    engine::Log::ForgetSecret(secret);
}

TEST_F(CustomConsoleTest, TheOldestLineGoesAfterItsDurationOneAtATime) {
    ConsoleLines lines;
    for (const char* line : {"a", "b", "c"}) lines.Append(line);
    for (int frame = 0; frame < 10; ++frame) lines.Step(0.25f, 2);  // 2.5 s
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"b", "c"}));
    // Now at 4.75 s in all: past the turn of "b", which starts when "a" goes, but short of that of
    // "c" at 6 s.
    for (int frame = 0; frame < 9; ++frame) lines.Step(0.25f, 2);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"c"}));
}

TEST_F(CustomConsoleTest, HiddenLinesDoNotExpireAndShownOnesSitDownTheTopLeftCorner) {
    auto& console = world.CreateObject("Console").AddComponent<CustomConsole>();
    console._duration = 1;
    world.RunFrame(0.1);
    for (int i = 0; i < 3; ++i) CustomConsole::ShowMessage("line " + std::to_string(i));
    // The cast picks the pointer overload; a null message is kept as the line "null".
    CustomConsole::ShowMessage(static_cast<const std::string*>(nullptr));
    for (int frame = 0; frame < 30; ++frame) world.RunFrame(0.1);
#ifdef NDEBUG
    EXPECT_TRUE(ConsoleLines::Shared().Lines().empty()) << "a release build keeps nothing";
#else
    EXPECT_EQ(ConsoleLines::Shared().Lines(),
              (std::vector<std::string>{"line 0", "line 1", "line 2", "null"}));
    console.showMessages = true;
    // 1.1 s is enough for one expiry at a duration of 1 s, so three of the four lines remain.
    for (int frame = 0; frame < 11; ++frame) world.RunFrame(0.1);
    EXPECT_EQ(ConsoleLines::Shared().Lines().size(), 3u) << "switched on, the oldest goes";
#endif
    EXPECT_EQ(CustomConsole::LineRect(39).y, 1175);
    EXPECT_EQ(CustomConsole::LineRect(0).x, 5);
}

}  // namespace
