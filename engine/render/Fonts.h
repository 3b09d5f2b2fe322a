#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/FontMetrics.h"

namespace engine::render {

// The two fonts (regular and bold) opened once, at whatever size is asked for, and their
// metrics for text layout. One per process; every drawing target installs its metrics for the UI.
class FontLibrary : public ui::FontMetrics {
  public:
    static FontLibrary& Instance();

    // The font at a size, or null when no font could be opened (logged once).
    TTF_Font* Font(int size, bool bold) const;

    float Width(std::string_view utf8, int size, bool bold) const override;
    float LineHeight(int size) const override;

    // Makes these the metrics that texts are laid out with (when they are not already).
    void Install();
    // Opens the fonts again (after SetFontFiles).
    void Reload();

  private:
    FontLibrary() = default;
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    void Open() const;
    static TTF_Font* Sized(Face& face, int size);

    // Opened on first use and resized on demand, also from the const measuring calls.
    mutable bool opened_ = false;
    mutable bool reported_ = false;
    mutable Face regular_;
    mutable Face bold_;
    mutable std::map<std::tuple<std::string, int, bool>, float> widths_;
    mutable std::map<int, float> lineHeights_;
};

}  // namespace engine::render
