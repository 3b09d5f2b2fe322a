#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Stored settings: int, float and text values by key, kept in one file and written atomically
// (a temporary file of mode 0600, flushed to disk, then renamed) on every change, in a folder of
// mode 0700. With write-behind on, the writing is done on a thread of the object's own, the latest
// state each time, so that a change does not wait for the disk; reopening, Flush and the end of
// the object wait for it. A missing file gives empty settings; a corrupt one gives empty settings and is moved
// aside to "<file>.corrupt" before the first write replaces it; a value that does not fit its
// kind drops that key alone. Each case has a log line. Never holds a credential (those live in the
// credential store).
class Prefs {
  public:
    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A settings file larger than this is taken as corrupt.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // The settings in use; opened with OpenDefault() on first use unless Open was called.
    static Prefs& Get();
    // $XDG_CONFIG_HOME/poker-client/settings.json, or ~/.config/poker-client/settings.json; none
    // when neither variable holds an absolute path.
    static std::optional<std::filesystem::path> DefaultPath();

    // Reads the file (or starts empty) and writes there from now on.
    void Open(std::filesystem::path file);
    // Opens DefaultPath(); without one the settings live in memory for this run only.
    void OpenDefault();
    // Empty while the settings live in memory only.
    const std::filesystem::path& Path() const { return path_; }
    // Writes the file on a thread of its own from now on (on), or at each change again (off,
    // once what is queued is written).
    void WriteBehind(bool on);
    // Waits until the file holds every change made so far.
    void Flush();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

  private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void KeepAside();
    void Save();
    class Writer;

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool opened_ = false;
    // The file could not be read; the first write moves it aside before replacing it.
    bool unreadable_ = false;
    std::unique_ptr<Writer> writer_;  // while writing behind
};

}  // namespace engine
