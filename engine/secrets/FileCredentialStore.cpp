/*
 * Keeps the credentials in a map and mirrors it to a JSON file. The constructor loads the file
 * once; after that, reads use the map alone, and each change rewrites the whole file through Save.
 * A folder or file that fails the ownership, type or mode checks leads to Refuse, after which Save
 * reports success without touching the disk.
 */
#include "engine/secrets/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes.
struct Descriptor {
    // Negative means that opening failed and there is nothing to close.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Why a folder that is there cannot hold the credentials, or empty when it can: it must be a
// folder (not a link to one) of this user's own; a looser mode than 0700 is tightened.
std::string CheckFolder(const fs::path& folder) {
    // The owner and mode are checked and changed through the descriptor, so they concern the same
    // folder even if the path is changed meanwhile. O_NOFOLLOW refuses a link only in the last
    // part of the path.
    const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat info {};
    if (dir.fd < 0 || ::fstat(dir.fd, &info) != 0)
        return "the folder " + folder.string() +
               " cannot be opened as a folder: " + std::strerror(errno);
    if (info.st_uid != ::geteuid()) return "the folder " + folder.string() + " is another user's";
    // The mask takes in the set-id and sticky bits as well, so 02700 is reset to 0700 just as 0755
    // is.
    if ((info.st_mode & 07777) != 0700 && ::fchmod(dir.fd, 0700) != 0)
        return "the folder " + folder.string() +
               " cannot be restricted to its owner: " + std::strerror(errno);
    return {};
}

// Creates the folder (mode 0700), or checks the one that is there; why it cannot be used, or
// empty.
std::string PrepareFolder(const fs::path& folder) {
    std::error_code error;
    // An existing folder is no error here. A new one gets its mode from the process's umask, and
    // CheckFolder then tightens it.
    fs::create_directories(folder, error);
    if (error) return "the folder " + folder.string() + " cannot be made: " + error.message();
    return CheckFolder(folder);
}

// A write may take less than it was given: if 60 of 100 bytes go out, the next call starts at byte
// 60 with 40 left. An interrupted call is repeated; a result of zero counts as failure, so the
// loop cannot run forever.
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

std::optional<fs::path> FileCredentialStore::DataFolder(const char* xdgDataHome,
                                                        const char* home) {
    // A relative path is passed over, so XDG_DATA_HOME=data falls through to HOME.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "poker-client";
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "poker-client";
    return std::nullopt;
}

std::optional<fs::path> FileCredentialStore::DefaultPath() {
    const auto folder = DataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder) return std::nullopt;
    return *folder / "credentials.json";
}

FileCredentialStore::FileCredentialStore(fs::path file) : path_(std::move(file)) {
    Load();
}

// This is final for the object, as nothing sets trusted_ back. The values already in the map stay
// readable.
void FileCredentialStore::Refuse(const std::string& why) {
    trusted_ = false;
    Log::Error(why +
               ": the credential file is not used, and credentials are kept in memory for this "
               "run only");
}

// Failures come in two kinds. A wrong owner, type or mode refuses the file for good; content that
// is too large or corrupt only starts the map empty, and the next save replaces the file.
void FileCredentialStore::Load() {
    values_.clear();
    std::error_code error;
    const fs::path folder = path_.parent_path();
    // The status of the link itself is taken, so a dangling link counts as present and is refused
    // by CheckFolder.
    if (!fs::exists(fs::symlink_status(folder, error))) return;  // made by the first write
    if (std::string why = CheckFolder(folder); !why.empty()) return Refuse(why);
    // Not blocking: a pipe in the file's place must not hold the start.
    const Descriptor file{::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        // A missing file is the normal first run: the store stays usable and the first save
        // creates it.
        if (errno == ENOENT) return;
        return Refuse("the credential file cannot be opened as a plain file: " +
                      std::string(std::strerror(errno)));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Refuse("the credential file is not a plain file");
    if (info.st_uid != ::geteuid()) return Refuse("the credential file is another user's");
    if ((info.st_mode & 07777) != 0600) {
        if (::fchmod(file.fd, 0600) != 0)
            return Refuse("the credential file cannot be restricted to its owner: " +
                          std::string(std::strerror(errno)));
        Log::Warning(
            "the credential file was readable by others; "
            "restricted to its owner");
    }
    // Spares reading a file that is plainly too large. The loop below checks again, since the file
    // may grow while it is read.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        Log::Error("the credential file is unreadable or larger than " +
                   std::to_string(kMaxFileBytes) + " bytes; starting empty");
        return;
    }
    std::string text;
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(file.fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > kMaxFileBytes) {
            Log::Error(
                "the credential file is unreadable or larger than " +
                std::to_string(kMaxFileBytes) + " bytes; starting empty");
            return;
        }
        if (got == 0) break;
        text.append(block, static_cast<std::size_t>(got));
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("the credential file is corrupt; starting empty");
        return;
    }
    for (auto& [name, entry] : doc.items()) {
        // Entries that Write would refuse are skipped one by one, and the next save leaves them
        // out of the file.
        if (!entry.is_string() || !IsValidName(name)) continue;
        std::string value = entry.get<std::string>();
        if (value.size() > kMaxValueBytes) continue;
        // Must come before the move, after which value no longer holds the text.
        Log::AddSecret(value);
        values_[name] = std::move(value);
    }
}

// False means that the disk failed while the file was in use; the map keeps the change even then,
// so Read still returns it in this run.
bool FileCredentialStore::Save() {
    if (!trusted_) return true;  // kept in memory
    if (std::string why = PrepareFolder(path_.parent_path()); !why.empty()) {
        Refuse(why);
        return true;
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values_) doc[name] = value;
    const std::string text = doc.dump(2) + "\n";
    fs::path temporary = path_;
    temporary += ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL insists on a new file, so a leftover from a broken save has to be unlinked first. The
    // new file has its narrow mode from the start.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("cannot write " + temporary.string() + ": " +
                   std::strerror(errno));
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the final name on an
    // incomplete file. The rename swaps old for new in one step.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        Log::Error("cannot replace " + path_.string() + ": " +
                   std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool FileCredentialStore::Write(std::string_view name, std::string_view value) {
    // Masked before the checks, so that a refused value cannot show up in the log either.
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
    // An unknown name costs no rewrite of the file.
    if (found == values_.end()) return;
    values_.erase(found);
    Save();
}

// The file stays, holding an empty object.
void FileCredentialStore::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace engine
