#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/SourcePlace.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Each line is written with the place of the call that wrote it, in its short
// form ("[Class::Method] text", ShortPlace). Every line is masked before it leaves: registered
// secret values, escaped or not, and the values of fields named like credentials read as "***"
// (SecretMask says which).
class Log {
  public:
    // The message of a caught exception, for a log line ("unknown exception" when it has none).
    static std::string Describe(std::exception_ptr error);

    // The short place of the call, and the masked line.
    using Sink = std::function<void(LogLevel, const std::string& place, const std::string& line)>;

    static void Info(std::string_view line, SourcePlace where = SourcePlace::current());
    static void Warning(std::string_view line, SourcePlace where = SourcePlace::current());
    static void Error(std::string_view line, SourcePlace where = SourcePlace::current());
    static void Write(LogLevel level, std::string_view line,
                      SourcePlace where = SourcePlace::current());
    // As Write, with a line longer than `maxBytes` cut to its first `maxBytes` bytes (never
    // inside a UTF-8 sequence) and followed by its length: for lines that carry a whole frame or
    // body. A secret or value that starts before the cut is masked whole, so none shows in part.
    static void WriteShortened(LogLevel level, std::string_view line, std::size_t maxBytes,
                               SourcePlace where = SourcePlace::current());

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Turns standard error output on or off (on by default).
    static void SetConsoleEnabled(bool enabled);

    // A value that must never appear in a log line (a token, a password, a signature); values
    // shorter than SecretMask::kMinSecretBytes are not taken.
    static void AddSecret(std::string_view value);
    static void ForgetSecret(std::string_view value);

    static std::string Mask(std::string_view line);

  private:
    static void Emit(LogLevel level, const SourcePlace& where, std::string masked);
};

}  // namespace engine
