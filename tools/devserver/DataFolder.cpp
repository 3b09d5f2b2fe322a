/*
 * Turns a request's relative path into a file under the root and reads it. Find takes the path
 * piece by piece, resolves links and then compares the result with root_, which the constructor
 * has resolved in the same way. ContentType and IsText judge by the extension alone, in lower
 * case.
 */
#include "tools/devserver/DataFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace devserver {
namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path root) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(root, ec);
    root_ = ec ? std::move(root) : std::move(canonical);
}

std::optional<fs::path> DataFolder::Find(std::string_view relative) const {
    if (relative.find('\0') != std::string_view::npos ||
        relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    fs::path path = root_;
    while (!relative.empty()) {
        size_t slash = relative.find('/');
        std::string_view segment = relative.substr(0, slash);
        relative =
            slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
        // "/clubs//./a.json" thus ends as "clubs/a.json" under the root.
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return std::nullopt;
        path /= std::string(segment);
    }
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec) return std::nullopt;
    // Whole path components are compared, so with the root "/srv/data" a file in "/srv/data2"
    // counts as outside.
    auto [rootEnd, unused] =
        std::mismatch(root_.begin(), root_.end(), resolved.begin(), resolved.end());
    if (rootEnd != root_.end()) return std::nullopt;
    // A folder ends here, the root itself for an empty path included.
    if (!fs::is_regular_file(resolved, ec)) return std::nullopt;
    return resolved;
}

std::optional<std::string> DataFolder::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is tested, not text: an empty file sets failbit on text, yet it is a valid
    // empty result.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::string DataFolder::ContentType(const fs::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".xml") return "application/xml; charset=utf-8";
    if (ext == ".json") return "application/json; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

bool DataFolder::IsText(const fs::path& file) {
    std::string ext = file.extension().string();
    return ext == ".xml" || ext == ".json" || ext == ".txt";
}

}  // namespace devserver
