#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/secrets/CredentialStore.h"

namespace engine {

// Credentials in a plain file, for a desktop without a Secret Service. The file is readable by
// its owner only (mode 0600, in a folder of mode 0700) and written atomically; its content is
// not encrypted, as a key kept beside it would protect nothing. A file that is missing, too
// large or not a JSON object of texts reads as empty (with a log line); looser modes found on
// the folder or the file are tightened. Only a folder and a file of this user's own are used: one
// that another user owns, a link in their place, or a mode that cannot be tightened makes the
// store refuse them (with a log line): it reads nothing from them, writes nothing there, and keeps
// its credentials in memory for this run only.
class FileCredentialStore final : public CredentialStore {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

    // $XDG_DATA_HOME/poker-client/credentials.json, or ~/.local/share/poker-client/...; none
    // when neither variable holds an absolute path.
    static std::optional<std::filesystem::path> DefaultPath();
    // The application's data folder for these values of XDG_DATA_HOME and HOME (either may be
    // null): $XDG_DATA_HOME/poker-client, else ~/.local/share/poker-client; none when neither
    // holds an absolute path.
    static std::optional<std::filesystem::path> DataFolder(const char* xdgDataHome,
                                                           const char* home);

    explicit FileCredentialStore(std::filesystem::path file);

    // False once the folder or the file has been refused: the credentials live in memory only.
    bool Trusted() const { return trusted_; }

    bool Write(std::string_view name, std::string_view value) override;
    std::optional<std::string> Read(std::string_view name) override;
    void Delete(std::string_view name) override;
    void DeleteAll() override;

    const std::filesystem::path& Path() const { return path_; }

  private:
    void Load();
    bool Save();
    // Refuses the folder and the file from now on, saying why.
    void Refuse(const std::string& why);

    std::filesystem::path path_;
    bool trusted_ = true;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
