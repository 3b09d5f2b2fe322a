#include "engine/secrets/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kFolderMode = fs::perms::owner_all;
constexpr fs::perms kFileMode = fs::perms::owner_read | fs::perms::owner_write;

// Creates the folder (mode 0700) or tightens the mode of one that is looser.
bool PrepareFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("[FileCredentialStore][PrepareFolder] cannot create " + folder.string() + ": " +
                   error.message());
        return false;
    }
    if (fs::status(folder, error).permissions() != kFolderMode)
        fs::permissions(folder, kFolderMode, fs::perm_options::replace, error);
    if (error) {
        Log::Error("[FileCredentialStore][PrepareFolder] cannot restrict " + folder.string() +
                   ": " + error.message());
        return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

fs::path FileCredentialStore::DefaultPath() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    return base / "poker-client" / "credentials.json";
}

FileCredentialStore::FileCredentialStore(fs::path file) : path_(std::move(file)) {
    Load();
}

void FileCredentialStore::Load() {
    values_.clear();
    std::error_code error;
    const auto status = fs::status(path_, error);
    if (error || !fs::is_regular_file(status)) return;
    if (status.permissions() != kFileMode) {
        Log::Warning(
            "[FileCredentialStore][Load] the credential file was readable by others; "
            "restricted to its owner");
        fs::permissions(path_, kFileMode, fs::perm_options::replace, error);
    }
    const auto size = fs::file_size(path_, error);
    if (error || size > kMaxFileBytes) {
        Log::Error("[FileCredentialStore][Load] the credential file is unreadable or larger than " +
                   std::to_string(kMaxFileBytes) + " bytes; starting empty");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[FileCredentialStore][Load] the credential file is corrupt; starting empty");
        return;
    }
    for (auto& [name, entry] : doc.items()) {
        if (!entry.is_string() || !IsValidName(name)) continue;
        std::string value = entry.get<std::string>();
        if (value.size() > kMaxValueBytes) continue;
        Log::AddSecret(value);
        values_[name] = std::move(value);
    }
}

bool FileCredentialStore::Save() const {
    if (!PrepareFolder(path_.parent_path())) return false;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values_) doc[name] = value;
    const std::string text = doc.dump(2) + "\n";
    fs::path temporary = path_;
    temporary += ".tmp";
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("[FileCredentialStore][Save] cannot write " + temporary.string() + ": " +
                   std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        Log::Error("[FileCredentialStore][Save] cannot replace " + path_.string() + ": " +
                   std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool FileCredentialStore::Write(std::string_view name, std::string_view value) {
    Log::AddSecret(value);
    if (!IsValidName(name) || value.size() > kMaxValueBytes) return false;
    values_[std::string(name)] = std::string(value);
    return Save();
}

std::optional<std::string> FileCredentialStore::Read(std::string_view name) {
    auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void FileCredentialStore::Delete(std::string_view name) {
    auto found = values_.find(name);
    if (found == values_.end()) return;
    values_.erase(found);
    Save();
}

void FileCredentialStore::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace engine
