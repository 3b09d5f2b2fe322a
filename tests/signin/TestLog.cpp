/*
 * Sends the program's log lines to one file and the credential values handled by tests to another,
 * each path coming from an environment variable. A test environment adds the log sink before the
 * first test and removes it after the last. With its variable unset or empty, either half does
 * nothing.
 */
#include "TestLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

#include "engine/log/Log.h"

namespace signintest {
namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class TestLogFile final : public ::testing::Environment {
  public:
    void SetUp() override {
        const std::string path = FromEnvironment("POKER_TEST_LOG");
        if (path.empty()) return;
        file_.open(path, std::ios::app);
        engine::Log::SetConsoleEnabled(false);
        sink_ = engine::Log::AddSink(
            [this](engine::LogLevel, const std::string& place, const std::string& line) {
                std::lock_guard lock(mutex_);
                file_ << '[' << place << "] " << line << '\n';
                file_.flush();
            });
    }
    void TearDown() override {
        if (sink_ != 0) engine::Log::RemoveSink(sink_);
    }

  private:
    std::mutex mutex_;
    std::ofstream file_;
    int sink_ = 0;
};

// This initialiser registers the environment before the tests run. GoogleTest takes ownership of
// it, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kLogFile =
    ::testing::AddGlobalTestEnvironment(new TestLogFile);

}  // namespace

void RecordSecret(std::string_view value) {
    const std::string path = FromEnvironment("POKER_TEST_SECRETS");
    if (path.empty() || value.empty()) return;
    std::ofstream(path, std::ios::app) << value << '\n';
}

}  // namespace signintest
