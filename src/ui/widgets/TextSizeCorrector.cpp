/*
 * Works in two passes, first finding the smallest fitted size and then writing it, so no text is
 * changed before all are measured.
 */
#include "ui/widgets/TextSizeCorrector.h"

#include <algorithm>
#include <optional>

void TextSizeCorrector::Correct() {
    StartCoroutine(CorrectAtEndOfFrame(), "CorrectAtEndOfFrame");
}

engine::Task TextSizeCorrector::CorrectAtEndOfFrame() {
    co_await engine::EndOfFrame();
    // Stays empty when no field is set; sizes 30, 24 and 28 give 24.
    std::optional<int> smallest;
    for (const auto& field : fields)
        if (field)
            smallest =
                std::min(smallest.value_or(field->FittedFontSize()), field->FittedFontSize());
    if (!smallest) co_return;
    for (const auto& field : fields) {
        if (!field) continue;
        field->bestFit = false;
        field->fontSize = *smallest;
    }
}
