#pragma once

#include <string>
#include <vector>

#include "data/records/GiftsHolder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/IPopUpMsg.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class GiftShop;

// One gift of a shop page: a tap sends it to the shop's receiver.
class GiftShopFrame : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> photo;
    engine::Ref<engine::ui::Text> my_name;
    engine::Ref<engine::ui::Text> price;
    engine::ui::SpritePtr defaultSprite;
    // The gift shown.
    std::string id;

    // The gift control's handler.
    void Click();
    void SetDefault();
};

// A category tab of the gift shop, made from the layout's template: a tap shows its category.
class TandrelGiftShopButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> categoryName;
    engine::Ref<engine::GameObject> selected;  // shown while its category is shown
    std::string category;

    void InitButton(const std::string& category);
    void Choose(bool chosen);
    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The category tabs: one copy of the template per category, under the tabs' parent.
class TandrelGiftShopController : public engine::Component {
  public:
    engine::Ref<TandrelGiftShopButton> targetButton;
    engine::Ref<engine::GameObject> tabsContent;
    std::vector<engine::Ref<TandrelGiftShopButton>> buttons;

    void InitButtons(const std::vector<std::string>& categories);
    void InitPage(const std::string& category);
};

// The gift shop popup (GiftsShop): the table gifts of the catalogue by category tabs, ten to a
// page with their prices and pictures; a tap on one sends it to the player the shop was opened
// for and closes the shop. The catalogue is asked for once per opening.
class GiftShop : public engine::Component, public IPopUpMsg {
  public:
    std::vector<engine::Ref<GiftShopFrame>> giftFrames;
    engine::Ref<TandrelGiftShopController> tabs;

    std::string playerId;  // the receiver
    std::string urlPath;   // the gift pictures' base address
    std::vector<GiftsHolder::Gift> holder;
    std::vector<std::string> categories;
    std::string category;  // the one shown
    std::vector<GiftsHolder::Gift> currenCategoryGifts;
    int page = 0;
    bool loaded = false;  // the catalogue's answer has come

    // [receiver id].
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void GetGifts(const std::string& answer);
    void SetGifts(const std::string& category);
    void ChangePage(int newPage);
    void LeftButtonClick();
    void RightButtonClick();
    // Sends a gift of the catalogue to the receiver and closes the shop.
    void Send(const std::string& giftId);

  protected:
    void Start() override;

  private:
    void Show(GiftShopFrame& frame, const GiftsHolder::Gift& gift);
};

// An opener of the gift shop for a player (the profile's gift button).
class OpenGiftShopButton : public engine::Component {
  public:
    std::string playerId;

    void OnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterGiftComponents();

namespace gifts {
// Opens the gift shop for the player `playerId`.
void OpenShop(const std::string& playerId);
}  // namespace gifts
