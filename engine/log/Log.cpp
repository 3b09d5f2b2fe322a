/*
 * Masks log text, then writes it to standard error and to the registered sinks. The sinks, the
 * secrets and the console switch live in one shared state behind one mutex. Writing a line takes
 * that lock twice, once to mask the text and once to look up its place and copy the sinks, and the
 * output itself happens with the lock released.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log/SecretMask.h"

namespace engine {
namespace {

// A place's name and file as the compiler wrote them: static texts, so their addresses name
// the place (identical names of two files may share one text, hence the file too).
struct PlaceKey {
    const char* function;
    const char* file;
    bool operator==(const PlaceKey&) const = default;
};

struct PlaceKeyHash {
    std::size_t operator()(const PlaceKey& key) const noexcept {
        const std::hash<const void*> hash;
        // Hashes the two addresses, not the characters. Equal text at two addresses only makes a
        // second entry with its own short form.
        return hash(key.function) * 31 + hash(key.file);
    }
};

struct LogState {
    std::mutex mutex;
    // Ordered by token, so sinks are called in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool console = true;
    SecretMask mask;
    // The short form of each place that has logged, worked out once: a program has a bounded
    // number of places that log.
    std::unordered_map<PlaceKey, std::string, PlaceKeyHash> places;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string Log::Describe(std::exception_ptr error) {
    try {
        // Rethrowing is how the stored exception's type is recovered; `error` must not be null.
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Info(std::string_view line, SourcePlace where) {
    Write(LogLevel::Info, line, where);
}
void Log::Warning(std::string_view line, SourcePlace where) {
    Write(LogLevel::Warning, line, where);
}
void Log::Error(std::string_view line, SourcePlace where) {
    Write(LogLevel::Error, line, where);
}

void Log::Write(LogLevel level, std::string_view line, SourcePlace where) {
    // Mask releases the lock before Emit takes it again; the mutex is not recursive, so neither
    // may be called with it held.
    Emit(level, where, Mask(line));
}

void Log::WriteShortened(LogLevel level, std::string_view line, std::size_t maxBytes,
                         SourcePlace where) {
    if (line.size() <= maxBytes) return Write(level, line, where);
    std::string masked;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // Masking comes before the cut, because a secret cut in two would no longer match.
        masked = state.mask.ApplyToPrefix(line, maxBytes);
    }
    // The masked text can exceed the limit because the scan finishes the word it is in: "abcdefgh
    // ij" with a limit of 4 comes back as "abcdefgh" and ends as "abcd... (11 bytes)", counting
    // the original line.
    if (masked.size() > maxBytes) {
        std::size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(masked[cut]) & 0xC0) == 0x80) --cut;
        masked.resize(cut);
    }
    masked.append("... (").append(std::to_string(line.size())).append(" bytes)");
    Emit(level, where, std::move(masked));
}

void Log::Emit(LogLevel level, const SourcePlace& where, std::string masked) {
    // An entry of the places is never removed, and a node keeps its place in the table.
    const std::string* place = nullptr;
    // Copies, so that a sink may call back into Log, even to remove itself, without deadlock.
    std::vector<Sink> sinks;
    bool console;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        auto known = state.places.find(PlaceKey{where.function_name(), where.file_name()});
        if (known == state.places.end())
            known =
                state.places
                    .emplace(PlaceKey{where.function_name(), where.file_name()}, ShortPlace(where))
                    .first;
        place = &known->second;
        console = state.console;
        for (auto& [token, sink] : state.sinks) sinks.push_back(sink);
    }
    if (console) {
        const char* prefix = level == LogLevel::Error     ? "E "
                             : level == LogLevel::Warning ? "W "
                                                          : "I ";
        std::fprintf(stderr, "%s[%s] %s\n", prefix, place->c_str(), masked.c_str());
    }
    for (auto& sink : sinks) sink(level, *place, masked);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.sinks.emplace(token, std::move(sink));
    return token;
}

// A line being emitted on another thread may still reach the sink after this returns, so what the
// sink refers to must outlive that call. An unknown token is ignored.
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

// A value added twice is held once, so one call here undoes both.
void Log::ForgetSecret(std::string_view value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.mask.Forget(value);
}

std::string Log::Mask(std::string_view line) {
    auto& state = State();
    // Needed although Apply is const: the matcher keeps its scratch buffers in mutable members.
    std::lock_guard lock(state.mutex);
    return state.mask.Apply(line);
}

}  // namespace engine
