#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Decoded RGBA pixels, rows top to bottom, 4 bytes a pixel.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A picture that images and sprite renderers show: either a file (decoded by the drawing when it
// is first drawn) or pixels already in memory (a downloaded picture).
class Sprite {
  public:
    static std::shared_ptr<const Sprite> FromFile(std::string name, std::filesystem::path file);
    static std::shared_ptr<const Sprite> FromPixels(std::string name,
                                                    std::shared_ptr<const Pixels> pixels);

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    const std::shared_ptr<const Pixels>& pixels() const { return pixels_; }
    // A number unique to this sprite for the whole run (the drawing caches textures by it).
    std::uint64_t id() const { return id_; }

  private:
    Sprite() = default;
    std::string name_;
    std::filesystem::path file_;
    std::shared_ptr<const Pixels> pixels_;
    std::uint64_t id_ = 0;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites by name. The names are the paths of the picture files below the sprite folder, without
// the extension and with "/" between folders ("table/chip_red"). An unknown name gives none and a
// log line.
class SpriteRegistry {
  public:
    static SpriteRegistry& Instance();

    // Registers every .png, .jpg and .jpeg file below the folder.
    void ScanFolder(const std::filesystem::path& folder);
    void Register(std::string name, std::filesystem::path file);
    void Register(SpritePtr sprite);
    void Clear();

    SpritePtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::size_t Count() const { return sprites_.size(); }

  private:
    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

}  // namespace engine::ui
