#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Stored settings: int, float and text values by key, kept in one file and written atomically
// (temporary file, then rename) on every change. A missing or corrupt file gives empty settings
// and a log line. Never holds a credential (those live in the credential store).
class Prefs {
  public:
    // The settings in use; opened from DefaultPath() on first use unless Open was called.
    static Prefs& Get();
    // $XDG_CONFIG_HOME/poker-client/settings.json, or ~/.config/poker-client/settings.json.
    static std::filesystem::path DefaultPath();

    // Reads the file (or starts empty) and writes there from now on.
    void Open(std::filesystem::path file);
    const std::filesystem::path& Path() const { return path_; }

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
    void Save() const;

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool opened_ = false;
};

}  // namespace engine
