#include "engine/log/Log.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log/SecretMask.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool console = true;
    SecretMask mask;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string Log::Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    Emit(level, Mask(line));
}

void Log::WriteShortened(LogLevel level, std::string_view line, std::size_t maxBytes) {
    if (line.size() <= maxBytes) return Write(level, line);
    std::string masked;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        masked = state.mask.ApplyToPrefix(line, maxBytes);
    }
    if (masked.size() > maxBytes) {
        std::size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(masked[cut]) & 0xC0) == 0x80) --cut;
        masked.resize(cut);
    }
    masked.append("... (").append(std::to_string(line.size())).append(" bytes)");
    Emit(level, std::move(masked));
}

void Log::Emit(LogLevel level, std::string masked) {
    std::string plain = StripColorTags(masked);
    std::vector<Sink> sinks;
    bool console;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        console = state.console;
        for (auto& [token, sink] : state.sinks) sinks.push_back(sink);
    }
    if (console) {
        static const bool tty = isatty(STDERR_FILENO) != 0;
        const char* prefix = level == LogLevel::Error     ? "E "
                             : level == LogLevel::Warning ? "W "
                                                          : "I ";
        std::string text = tty ? ColorTagsToAnsi(masked) : plain;
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    for (auto& sink : sinks) sink(level, plain);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(token);
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

void Log::AddSecret(std::string_view value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.mask.Add(value);
}

void Log::ForgetSecret(std::string_view value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.mask.Forget(value);
}

std::string Log::Mask(std::string_view line) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.mask.Apply(line);
}

namespace {

// Calls onTag(colour or "" for a closing tag) for each colour tag and onText for the text
// between them.
template <class OnText, class OnTag>
void ScanColorTags(std::string_view line, OnText onText, OnTag onTag) {
    size_t text = 0;  // start of the text not handed on yet
    for (size_t i = line.find('<'); i != std::string_view::npos; i = line.find('<', i)) {
        size_t tagEnd = std::string_view::npos;
        std::string_view colour;
        if (line.compare(i, 7, "<color=") == 0) {
            size_t close = line.find('>', i);
            if (close != std::string_view::npos) {
                colour = line.substr(i + 7, close - i - 7);
                tagEnd = close + 1;
            }
        } else if (line.compare(i, 8, "</color>") == 0) {
            tagEnd = i + 8;
        }
        if (tagEnd == std::string_view::npos) {
            ++i;
            continue;
        }
        if (i > text) onText(line.substr(text, i - text));
        onTag(colour);
        text = i = tagEnd;
    }
    if (text < line.size()) onText(line.substr(text));
}

}  // namespace

std::string Log::StripColorTags(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    ScanColorTags(
        line, [&](std::string_view text) { out += text; }, [](std::string_view) {});
    return out;
}

std::string Log::ColorTagsToAnsi(std::string_view line) {
    static const std::map<std::string, std::string, std::less<>> codes = {
        {"red", "31"},     {"green", "32"}, {"yellow", "33"}, {"blue", "34"},
        {"magenta", "35"}, {"cyan", "36"},  {"white", "37"},  {"orange", "33"}};
    std::string out;
    out.reserve(line.size() + 16);
    ScanColorTags(
        line, [&](std::string_view text) { out += text; },
        [&](std::string_view colour) {
            if (colour.empty()) {
                out += "\x1b[0m";
                return;
            }
            std::string key(colour);
            if (!key.empty() && key.front() == '"') key = key.substr(1, key.size() - 2);
            auto it = codes.find(key);
            out += "\x1b[" + (it == codes.end() ? std::string("1") : it->second) + "m";
        });
    return out;
}

}  // namespace engine
