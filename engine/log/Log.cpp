#include "engine/log/Log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool console = true;
    std::vector<std::string> secrets;
};

LogState& State() {
    static LogState state;
    return state;
}

// Field names whose value is masked wherever "name=value" or "name":"value" appears.
constexpr std::array<std::string_view, 9> kSecretFields = {
    "authtoken", "token", "password",  "pass",        "serverpass",
    "xref",      "xsig",  "signature", "access_token"};

bool IsFieldChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsSecretField(std::string_view name) {
    return std::any_of(kSecretFields.begin(), kSecretFields.end(),
                       [&](std::string_view f) { return EqualsIgnoreCase(f, name); });
}

// Masks the values of secret fields written as name=value (query strings, forms) or
// "name":"value" (JSON).
std::string MaskFields(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    size_t i = 0;
    while (i < line.size()) {
        if (!IsFieldChar(line[i]) || (i > 0 && IsFieldChar(line[i - 1]))) {
            out += line[i++];
            continue;
        }
        size_t end = i;
        while (end < line.size() && IsFieldChar(line[end])) ++end;
        std::string_view name = line.substr(i, end - i);
        out.append(name);
        i = end;
        if (!IsSecretField(name)) continue;
        size_t j = i;
        bool json = false;
        if (j < line.size() && line[j] == '"') {
            ++j;
            json = true;
        }
        while (j < line.size() && line[j] == ' ') ++j;
        if (j >= line.size() || (line[j] != '=' && line[j] != ':')) continue;
        ++j;
        while (j < line.size() && line[j] == ' ') ++j;
        bool quoted = j < line.size() && line[j] == '"';
        if (quoted) ++j;
        size_t valueEnd = j;
        if (quoted || json) {
            while (valueEnd < line.size() && line[valueEnd] != '"') ++valueEnd;
        } else {
            while (valueEnd < line.size() && line[valueEnd] != '&' && line[valueEnd] != ' ' &&
                   line[valueEnd] != ',' && line[valueEnd] != ';' && line[valueEnd] != '\n')
                ++valueEnd;
        }
        if (valueEnd == j) continue;
        out.append(line.substr(i, j - i));
        out += "***";
        i = valueEnd;
    }
    return out;
}

}  // namespace

std::string Log::Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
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
    std::string masked = Mask(line);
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
    if (value.size() < 4) return;  // too short to mask without hiding ordinary text
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (std::find(state.secrets.begin(), state.secrets.end(), value) == state.secrets.end())
        state.secrets.emplace_back(value);
    // Longest first, so a secret that contains another is masked whole.
    std::sort(state.secrets.begin(), state.secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void Log::ForgetSecret(std::string_view value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.secrets, std::string(value));
}

std::string Log::Mask(std::string_view line) {
    std::string out(line);
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        for (const auto& secret : state.secrets) {
            size_t pos = 0;
            while ((pos = out.find(secret, pos)) != std::string::npos) {
                out.replace(pos, secret.size(), "***");
                pos += 3;
            }
        }
    }
    return MaskFields(out);
}

namespace {

// Calls onTag(colour or "" for a closing tag) for each colour tag and onText for the rest.
template <class OnText, class OnTag>
void ScanColorTags(std::string_view line, OnText onText, OnTag onTag) {
    size_t i = 0;
    while (i < line.size()) {
        if (line.compare(i, 7, "<color=") == 0) {
            size_t close = line.find('>', i);
            if (close != std::string_view::npos) {
                onTag(line.substr(i + 7, close - i - 7));
                i = close + 1;
                continue;
            }
        } else if (line.compare(i, 8, "</color>") == 0) {
            onTag(std::string_view{});
            i += 8;
            continue;
        }
        onText(line[i]);
        ++i;
    }
}

}  // namespace

std::string Log::StripColorTags(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    ScanColorTags(
        line, [&](char c) { out += c; }, [](std::string_view) {});
    return out;
}

std::string Log::ColorTagsToAnsi(std::string_view line) {
    static const std::map<std::string, std::string, std::less<>> codes = {
        {"red", "31"},     {"green", "32"}, {"yellow", "33"}, {"blue", "34"},
        {"magenta", "35"}, {"cyan", "36"},  {"white", "37"},  {"orange", "33"}};
    std::string out;
    out.reserve(line.size() + 16);
    ScanColorTags(
        line, [&](char c) { out += c; },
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
