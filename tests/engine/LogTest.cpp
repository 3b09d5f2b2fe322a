#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

TEST(LogTest, MasksSecretsAndTokenFieldsAndStripsColourTags) {
    std::vector<std::string> lines;
    int sink =
        engine::Log::AddSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSecret("s3cr3t-value");
    engine::Log::Info(
        "[A][B] <color=red>url</color> ws://h/sockets?authToken=abc123&x=1 s3cr3t-value");
    engine::Log::Info(R"([A][B] {"password":"hunter22","name":"bob"})");
    engine::Log::ForgetSecret("s3cr3t-value");
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[A][B] url ws://h/sockets?authToken=***&x=1 ***");
    EXPECT_EQ(lines[1], R"([A][B] {"password":"***","name":"bob"})");
    EXPECT_EQ(engine::Log::ColorTagsToAnsi("<color=green>ok</color>"), "\x1b[32mok\x1b[0m");
}

}  // namespace
