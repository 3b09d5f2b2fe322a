#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace testsupport {

// Collects the log lines written while it lives, from any thread, and keeps them off the
// console.
class LogCapture {
  public:
    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        token_ = engine::Log::AddSink(
            [this](engine::LogLevel, const std::string&, const std::string& line) {
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            });
    }
    ~LogCapture() {
        engine::Log::RemoveSink(token_);
        engine::Log::SetConsoleEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some line holds `text`.
    bool Contains(std::string_view text) const {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Every line, each ended by a newline: for a failure message.
    std::string All() const {
        std::lock_guard lock(mutex_);
        std::string all;
        for (const auto& line : lines_) all += line + "\n";
        return all;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int token_ = 0;
};

}  // namespace testsupport
