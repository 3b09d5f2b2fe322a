#pragma once

#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// Gives a group of texts one font size: the smallest that their best fit chose.
class TextSizeCorrector : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ui::Text>> fields;  // layout-set

    void AddText(engine::ui::Text& text) { fields.emplace_back(&text); }
    // At the end of this frame, once the texts are fitted: every text gets the smallest fitted
    // size, with best fit off.
    void Correct();

  private:
    engine::Task CorrectAtEndOfFrame();
};
