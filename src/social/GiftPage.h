#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// One received gift of the profile's gifts tab: the gift's name and picture, the sender, the day.
class GiftFrame : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> my_name;
    engine::Ref<engine::ui::Text> from;
    engine::Ref<engine::ui::Text> date;
    engine::Ref<engine::ui::Image> photo;
    engine::ui::SpritePtr defaultPhoto;

    void SetDefaulImage();
};

// The gifts tab of the profile window: the shown player's received gifts (the viewed profile's
// `gifts`), eight to a page, each named and pictured from the configured gift catalogue. Each time
// the tab is shown it starts again from page 1.
class GiftPage : public engine::Component {
  public:
    std::vector<engine::Ref<GiftFrame>> gifts;

    std::string urlPath;
    int page = 1;

    void InitGifts(int first);
    void LeftClick();
    void RightClick();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    bool started_ = false;
};

void RegisterGiftPage();
