#pragma once

#include "core/Singleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// The top block of the older screens. Its pieces are set in the layout and nothing writes them;
// when it starts it only checks that every one is set.
class TopBlockManager : public Singleton<TopBlockManager> {
  public:
    // Layout-set.
    engine::Ref<engine::ui::Text> xpData;
    engine::Ref<engine::ui::Text> rightData;
    engine::Ref<engine::ui::Text> moneyData;
    engine::Ref<engine::GameObject> photo;
    engine::Ref<engine::ui::Image> progressBar;

  protected:
    void Start() override;
};
