#include "engine/render/Fonts.h"

#include "engine/log/Log.h"
#include "engine/render/Draw.h"

namespace engine::render {
namespace {

FontFiles& Files() {
    static FontFiles files;
    return files;
}

// The measured widths kept before the cache starts again.
constexpr std::size_t kWidthCacheLimit = 20000;
// Longer texts are measured each time, never kept: the cache is for the words and short lines
// that labels measure again and again, and a long text would hold its bytes in every key.
constexpr std::size_t kWidthCacheTextBytes = 256;
// The size fonts are opened at; they are resized as asked.
constexpr int kOpenSize = 24;

TTF_Font* OpenFont(const std::filesystem::path& file, const char* what) {
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), kOpenSize);
    if (!font)
        Log::Warning(std::string("cannot open the ") + what + " font " +
                     file.string() + ": " + TTF_GetError());
    return font;
}

}  // namespace

void SetFontFiles(FontFiles files) {
    Files() = std::move(files);
    FontLibrary::Instance().Reload();
}

const FontFiles& CurrentFontFiles() {
    return Files();
}

FontLibrary& FontLibrary::Instance() {
    // Never destroyed: texts may measure until the very end of the process.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

void FontLibrary::Install() {
    if (&ui::CurrentFontMetrics() == this) return;
    ui::SetFontMetrics(std::shared_ptr<const ui::FontMetrics>(this, [](const ui::FontMetrics*) {}));
}

void FontLibrary::Open() const {
    opened_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") +
                   TTF_GetError());
        return;
    }
    const FontFiles defaults;
    regular_.font = OpenFont(Files().regular, "regular");
    if (!regular_.font && Files().regular != defaults.regular)
        regular_.font = OpenFont(defaults.regular, "default");
    bold_.font = OpenFont(Files().bold, "bold");
    if (!bold_.font && Files().bold != defaults.bold)
        bold_.font = OpenFont(defaults.bold, "default bold");
    regular_.size = bold_.size = kOpenSize;
    if (!regular_.font && !reported_) {
        reported_ = true;
        Log::Error("no font could be opened: texts are not drawn");
    }
}

void FontLibrary::Reload() {
    if (regular_.font) TTF_CloseFont(regular_.font);
    if (bold_.font) TTF_CloseFont(bold_.font);
    regular_ = {};
    bold_ = {};
    widths_.clear();
    lineHeights_.clear();
    opened_ = false;
    // Texts measured with the old fonts are laid out again.
    if (&ui::CurrentFontMetrics() == this)
        ui::SetFontMetrics(
            std::shared_ptr<const ui::FontMetrics>(this, [](const ui::FontMetrics*) {}));
}

TTF_Font* FontLibrary::Sized(Face& face, int size) {
    if (!face.font) return nullptr;
    if (face.size != size) {
        TTF_SetFontSize(face.font, size);
        face.size = size;
    }
    return face.font;
}

TTF_Font* FontLibrary::Font(int size, bool bold) const {
    if (!opened_) Open();
    size = std::max(1, size);
    if (bold && bold_.font) return Sized(bold_, size);
    return Sized(regular_, size);
}

float FontLibrary::Width(std::string_view utf8, int size, bool bold) const {
    auto key = std::make_tuple(std::string(utf8), size, bold);
    const bool kept = utf8.size() <= kWidthCacheTextBytes;
    if (kept)
        if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* font = Font(size, bold);
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font, std::get<0>(key).c_str(), &w, &h) != 0) w = 0;
    if (!kept) return static_cast<float>(w);
    if (widths_.size() > kWidthCacheLimit) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

float FontLibrary::LineHeight(int size) const {
    if (auto it = lineHeights_.find(size); it != lineHeights_.end()) return it->second;
    TTF_Font* font = Font(size, false);
    const float height =
        font ? static_cast<float>(TTF_FontLineSkip(font)) : 1.2f * static_cast<float>(size);
    lineHeights_.emplace(size, height);
    return height;
}

}  // namespace engine::render
