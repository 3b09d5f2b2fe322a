#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/IPopUpMsg.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

// The popup of a received gift (NewGift): who sent which gift, to accept or refuse. Either
// answer takes the gift's pending event off the account data and closes the popup. The layout
// has the objects it shows; the popup fills whichever exist.
class NewGiftPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Image> photo;
    engine::Ref<engine::ui::Image> senderPhoto;
    engine::Ref<engine::ui::Image> recipientPhoto;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> senderName;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Text> gift;

    std::string urlPath;
    std::string giftId;

    // [sender photo address, sender name, gift picture name, gift name, gift id].
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void Accept();
    void Refuse();

  private:
    void Answered();
};

// The sender's answer popup (Notification): the player who accepted or refused his gift, the
// gift and a sign by the answer (state Gift_Accepted or Gift_Declined). The layout has the
// objects it shows; the popup fills whichever exist.
class NotificationPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Text> nameHolder;
    engine::Ref<engine::ui::Text> giftName;
    engine::Ref<engine::ui::Image> playerPhoto;
    engine::Ref<engine::ui::Image> giftImage;
    engine::Ref<engine::ui::Image> sign;
    engine::ui::SpritePtr acceptedSprite;
    engine::ui::SpritePtr declinedSprite;

    std::string urlPath;

    // [player name, photo address, gift name, gift picture name].
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

void RegisterGiftPopupComponents();
