/*
 * Registers a sink with the engine's log for the object's lifetime and keeps each line it
 * receives, so that a test can search them afterwards. Destruction turns the console on, whatever
 * its state was before.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

// Collects the log lines written while it lives (and keeps them off the console).
class LogCapture {
  public:
    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        token_ = engine::Log::AddSink(
            [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() {
        engine::Log::RemoveSink(token_);
        engine::Log::SetConsoleEnabled(true);
    }
    // The sink holds this object's address and the destructor removes its token, so a copy would
    // remove the same sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const {
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    int token_ = 0;
    std::vector<std::string> lines_;
};
