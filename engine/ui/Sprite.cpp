/*
 * Makes sprites from files or pixels and keeps them in a registry by name. Both factories give
 * each sprite a fresh id. The registry shares ownership, so a sprite that a caller holds outlives
 * Clear() or a replacement of the same name.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::ui {
namespace {

// Starts at 1, so 0, the default of id_, is not handed out. The atomic counter keeps ids distinct
// across threads.
std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

bool IsPictureFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Lower-cased so that "A.PNG" matches too. std::tolower needs a non-negative value, hence the
    // unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::FromFile(std::string name, std::filesystem::path file) {
    // std::make_shared cannot reach the private constructor.
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->name_ = std::move(name);
    sprite->file_ = std::move(file);
    sprite->id_ = NextSpriteId();
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromPixels(std::string name,
                                                 std::shared_ptr<const Pixels> pixels) {
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->name_ = std::move(name);
    sprite->pixels_ = std::move(pixels);
    sprite->id_ = NextSpriteId();
    return sprite;
}

SpriteRegistry& SpriteRegistry::Instance() {
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::ScanFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, ec), end;
    if (ec) {
        Log::Warning("cannot read the sprite folder " +
                     folder.string() + ": " + ec.message());
        return;
    }
    // The iterator reports a failed step through ec instead of throwing. The scan then ends, and
    // the sprites found so far stay registered.
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file() || !IsPictureFile(it->path())) continue;
        // For the folder "art", "art/table/chip.png" becomes "table/chip". Files that differ only
        // in extension share a name, and the one visited later wins.
        std::filesystem::path relative = it->path().lexically_relative(folder);
        relative.replace_extension();
        Register(relative.generic_string(), it->path());
    }
}

void SpriteRegistry::Register(std::string name, std::filesystem::path file) {
    Register(Sprite::FromFile(std::move(name), std::move(file)));
}

void SpriteRegistry::Register(SpritePtr sprite) {
    if (!sprite) return;
    // Copied out first, because the sprite that owns the name is moved in the next statement.
    std::string name = sprite->name();
    sprites_[std::move(name)] = std::move(sprite);
}

void SpriteRegistry::Clear() {
    sprites_.clear();
}

// std::less<> in the map allows the search by string_view without building a string. Use
// Contains() to test a name without the warning.
SpritePtr SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    Log::Warning("no sprite named '" + std::string(name) + "'");
    return nullptr;
}

bool SpriteRegistry::Contains(std::string_view name) const {
    return sprites_.find(name) != sprites_.end();
}

}  // namespace engine::ui
