#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/secrets/CredentialStore.h"

namespace engine {

// Credentials in a plain file, for a desktop without a Secret Service. The file is readable by
// its owner only (mode 0600, in a folder of mode 0700) and written atomically; its content is
// not encrypted, as a key kept beside it would protect nothing. A file that is missing, too
// large or not a JSON object of texts reads as empty (with a log line); looser modes found on
// the folder or the file are tightened.
class FileCredentialStore final : public CredentialStore {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

    // $XDG_DATA_HOME/poker-client/credentials.json, or ~/.local/share/poker-client/...
    static std::filesystem::path DefaultPath();

    explicit FileCredentialStore(std::filesystem::path file);

    bool Write(std::string_view name, std::string_view value) override;
    std::optional<std::string> Read(std::string_view name) override;
    void Delete(std::string_view name) override;
    void DeleteAll() override;

    const std::filesystem::path& Path() const { return path_; }

  private:
    void Load();
    bool Save() const;

    std::filesystem::path path_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
