/*
 * Keeps the one set of text metrics in use, with a built-in fallback, and a counter that tells
 * callers when their measurements are out of date.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

class EvenWidthMetrics : public FontMetrics {
  public:
    float Width(std::string_view utf8, int size, bool) const override {
        // Bold makes no difference here: five characters at size 20 measure 0.6 × 20 × 5 = 60.
        return 0.6f * static_cast<float>(size) * static_cast<float>(CountCodePoints(utf8));
    }
    float LineHeight(int size) const override { return 1.2f * static_cast<float>(size); }
};

struct MetricsState {
    std::shared_ptr<const FontMetrics> installed;
    EvenWidthMetrics fallback;
    unsigned generation = 1;
};

MetricsState& State() {
    static MetricsState state;
    return state;
}

}  // namespace

const FontMetrics& CurrentFontMetrics() {
    auto& state = State();
    // The reference should not be kept across SetFontMetrics, which may release the installed
    // object.
    return state.installed ? *state.installed : state.fallback;
}

void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
    auto& state = State();
    state.installed = std::move(metrics);
    // Counts every call, even one that installs the same metrics again.
    ++state.generation;
}

unsigned FontMetricsGeneration() {
    return State().generation;
}

}  // namespace engine::ui
