/*
 * Keeps settings in memory as int, float or text and mirrors them to a JSON file. Open or
 * OpenDefault picks the file; the getters read only values_, while a change to it goes through
 * Save, which turns the whole map into JSON. Save calls WriteFile itself or, with WriteBehind on,
 * queues the text for the Writer's thread. The Writer's mutex guards its job and flags only;
 * values_ has no lock.
 */
#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Call this right after the failed system call, before another one changes errno.
std::string SystemError() {
    return std::strerror(errno);
}

// The value of a stored number if it fits an int.
std::optional<int> AsInt(const nlohmann::json& entry) {
    // The parser stores non-negative integers as unsigned, and a huge one would turn negative if
    // read as signed. 3000000000 is above 2147483647 and gives no value.
    if (entry.is_number_unsigned()) {
        const auto value = entry.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return {};
        return static_cast<int>(value);
    }
    const auto value = entry.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return {};
    return static_cast<int>(value);
}

// The value of a stored number if it is a finite float.
std::optional<float> AsFloat(const nlohmann::json& entry) {
    const auto value = entry.get<double>();
    // 1e300 is finite as a double but beyond a float's range, so the check has to come before the
    // cast.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return {};
    return static_cast<float>(value);
}

// Reads at most `limit` + 1 bytes, a block at a time: enough to tell a file that is too large.
std::optional<std::string> ReadAtMost(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    constexpr std::size_t kBlock = 64 * 1024;
    std::string text;
    while (in && text.size() <= limit) {
        const std::size_t at = text.size();
        // With a limit of 100000 the first block is 65536 bytes and the second at most 34465,
        // which makes 100001: one over the limit, and the loop ends.
        text.resize(at + std::min(kBlock, limit + 1 - at));
        in.read(text.data() + at, static_cast<std::streamsize>(text.size() - at));
        text.resize(at + static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

// Creates the folder with mode 0700 (its parents as the user's defaults make them).
bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists keeps its mode.
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder.parent_path(), error);
    // EEXIST covers a folder that appeared since the check above. A failure to make the parents
    // shows up here too, as mkdir then fails.
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
    Log::Error("cannot create " + folder.string() + ": " + SystemError());
    return false;
}

// Writes the whole text and flushes it to the disk.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        // A signal can interrupt the write before any byte is taken, so it is tried again; a
        // partial write goes on with the rest of the text.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // The data must be on the disk before the caller renames the file, or a crash could leave the
    // new name with incomplete content.
    return ::fsync(fd) == 0;
}

// The rename is an entry in the folder, so the folder is flushed as well to make it last through a
// crash. This is best effort: a failure is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces the file with the text, atomically.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path folder = file.parent_path();
    if (!MakeFolder(folder)) return;
    auto temp = file;
    // The temporary file lies in the same folder because rename cannot cross file systems; the
    // process id keeps two running clients apart.
    temp += ".tmp" + std::to_string(::getpid());
    ::unlink(temp.c_str());  // a stale one from a crashed run; O_EXCL below wants it gone
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("cannot create " + temp.string() + ": " + SystemError());
        return;
    }
    const bool written = WriteAll(fd, text);
    // The text is taken before close, which may change errno.
    const std::string writeError = written ? std::string() : SystemError();
    if (::close(fd) != 0 || !written) {
        Log::Error("cannot write " + temp.string() + ": " + writeError);
        ::unlink(temp.c_str());
        return;
    }
    // Up to this step the old file is untouched, so the failures above leave the previous settings
    // in place.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Error("cannot replace " + file.string() + ": " + SystemError());
        ::unlink(temp.c_str());
        return;
    }
    SyncFolder(folder);
}

}  // namespace

// Writes the latest state handed to it on a thread of its own; a state not yet started when a
// newer one comes is never written.
class Prefs::Writer {
  public:
    Writer() : thread_([this] { Run(); }) {}
    // A job still waiting is written before the join returns, because Run ends only when none is
    // left.
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Queue(std::filesystem::path file, std::string text) {
        {
            std::lock_guard lock(mutex_);
            // This overwrites a waiting job: if A is being written while B, C and D are queued,
            // only A and D reach the disk.
            next_ = Job{std::move(file), std::move(text)};
        }
        wake_.notify_all();
    }
    void Flush() {
        std::unique_lock lock(mutex_);
        // Both conditions count: next_ is already empty while its job is being written, and busy_
        // covers that time.
        idle_.wait(lock, [this] { return !next_ && !busy_; });
    }

  private:
    struct Job {
        std::filesystem::path file;
        std::string text;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return next_ || quit_; });
            // Reached without a job only when quit_ is set.
            if (!next_) return;
            Job job = std::move(*next_);
            next_.reset();
            busy_ = true;
            // The lock is released during the disk work, so that Queue does not wait for it.
            lock.unlock();
            WriteFile(job.file, job.text);
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> next_;
    bool busy_ = false;
    bool quit_ = false;
    // Declared last, since members are initialised in this order and the thread uses all the
    // others as soon as it starts.
    std::thread thread_;
};

Prefs::Prefs() = default;
// Defined here because destroying writer_ needs the complete Writer.
Prefs::~Prefs() = default;

void Prefs::WriteBehind(bool on) {
    if (on && !writer_) writer_ = std::make_unique<Writer>();
    // Destroying the writer finishes its queued write, so later saves made directly cannot be
    // overtaken by an older text.
    if (!on) writer_.reset();
}

void Prefs::Flush() {
    if (writer_) writer_->Flush();
}

Prefs& Prefs::Get() {
    static Prefs prefs;
    if (!prefs.opened_) prefs.OpenDefault();
    return prefs;
}

// A variable that is empty or holds a relative path counts as unset. With only HOME set to
// /home/player the file is /home/player/.config/poker-client/settings.json.
std::optional<std::filesystem::path> Prefs::DefaultPath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (home && std::filesystem::path(home).is_absolute()) {
        base = std::filesystem::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return base / "poker-client" / "settings.json";
}

void Prefs::Open(std::filesystem::path file) {
    // A queued text may belong to the file about to be read, so it has to land first.
    Flush();
    path_ = std::move(file);
    opened_ = true;
    Load();
}

void Prefs::OpenDefault() {
    if (auto file = DefaultPath()) return Open(std::move(*file));
    Flush();
    // An empty path_ marks settings kept in memory: Save returns at once.
    path_.clear();
    values_.clear();
    opened_ = true;
    Log::Warning(
        "neither $XDG_CONFIG_HOME nor $HOME is set: settings are kept in memory "
        "for this run only");
}

void Prefs::Load() {
    values_.clear();
    unreadable_ = false;
    const std::optional<std::string> text = ReadAtMost(path_, kMaxFileBytes);
    if (!text) {
        Log::Info("no stored settings at " + path_.string() + ", starting empty");
        return;
    }
    nlohmann::json doc;
    // The last argument makes parse return a discarded value instead of throwing. A text over the
    // limit is not parsed and doc stays null, which is no object, so both cases take the branch
    // below.
    if (text->size() <= kMaxFileBytes) doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("stored settings at " + path_.string() +
                   " are corrupt or larger than " + std::to_string(kMaxFileBytes) +
                   " bytes; starting empty");
        unreadable_ = true;
        return;
    }
    for (auto& [key, entry] : doc.items()) {
        // Booleans, nulls, arrays and objects leave this empty, as do numbers out of range; a
        // dropped entry is gone from the file after the next Save.
        std::optional<Value> value;
        if (entry.is_number_integer()) {
            if (auto number = AsInt(entry)) value = *number;
        } else if (entry.is_number_float()) {
            if (auto number = AsFloat(entry)) value = *number;
        } else if (entry.is_string()) {
            value = entry.get<std::string>();
        }
        if (value)
            values_[key] = std::move(*value);
        else
            Log::Warning("setting '" + key +
                         "' is not an int, a float or a text in range; dropped");
    }
}

// The file that could not be read stays beside the new one, for a person to look at.
void Prefs::KeepAside() {
    // Cleared first, so the move is tried once per Load, just before the first save.
    unreadable_ = false;
    auto aside = path_;
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error)
        Log::Error("cannot move " + path_.string() + " aside: " + error.message());
    else
        Log::Info("the unreadable settings were moved to " + aside.string());
}

void Prefs::Save() {
    if (path_.empty()) return;
    if (unreadable_) KeepAside();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : values_) {
        // The JSON number keeps the stored type: a float 2 is written as 2.0 and loads as a float
        // again.
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    }
    std::string text;
    try {
        // dump throws on text that is not UTF-8. Only the written copy gets the replacements;
        // values_ keeps the original bytes.
        text = doc.dump(2);
    } catch (const nlohmann::json::type_error&) {
        Log::Warning(
            "a setting holds text that is not UTF-8; its bad bytes are stored as "
            "U+FFFD");
        text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (writer_)
        writer_->Queue(path_, std::move(text));
    else
        WriteFile(path_, text);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key set as a float gives the fallback here, even when its value
    // is whole.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) const {
    // True for a value of whichever type, so a getter of another type can still return its
    // fallback.
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    // The new value replaces one of another type too, after which that type's getter returns its
    // fallback.
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void Prefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // A missing key changes nothing, so no write is made.
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

void Prefs::DeleteAll() {
    // The file is not removed: the save replaces it with an empty object.
    values_.clear();
    Save();
}

}  // namespace engine
