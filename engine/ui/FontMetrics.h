#pragma once

#include <memory>
#include <string_view>

namespace engine::ui {

// Measures text for layout and automatic fitting. The drawing installs the font's real metrics;
// without a drawing (unit tests) an even-width approximation is used: every character is
// 0.6 × size wide and a line is 1.2 × size high.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float Width(std::string_view utf8, int size, bool bold) const = 0;
    virtual float LineHeight(int size) const = 0;
};

const FontMetrics& CurrentFontMetrics();
// Installs metrics (null restores the approximation). Texts measure again after a change.
void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);
// Grows by one on every SetFontMetrics; texts compare it to know when to measure again.
unsigned FontMetricsGeneration();

}  // namespace engine::ui
