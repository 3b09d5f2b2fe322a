#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The folder the server answers from. Every lookup stays inside it: a path with "..", a
// back-slash or a NUL, or one that leads outside through a link, finds nothing.
class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // The regular file at `relative` (a "/"-separated, already decoded path), if there is one.
    std::optional<std::filesystem::path> Find(std::string_view relative) const;

    static std::optional<std::string> Read(const std::filesystem::path& file);
    static std::string ContentType(const std::filesystem::path& file);
    // Files whose placeholders are filled in before they are served.
    static bool IsText(const std::filesystem::path& file);

  private:
    std::filesystem::path root_;
};

}  // namespace devserver
