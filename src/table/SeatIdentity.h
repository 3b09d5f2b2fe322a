#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "table/UserImageState.h"

class UserViewController;

// Who sits at a seat: his name, his photo and its look, his VIP badge, his gift, and the
// take-this-seat button of a free seat. A part of the seat view, which owns it and whose player
// it shows.
class SeatIdentity {
  public:
    // How many VIP levels have no badge: levels below this show none.
    static constexpr int kFirstBadgeLevel = 3;

    explicit SeatIdentity(UserViewController& seat) : seat_(seat) {}
    SeatIdentity(const SeatIdentity&) = delete;
    SeatIdentity& operator=(const SeatIdentity&) = delete;

    // Set in the layout --------------------------------------------------------------------
    engine::Ref<engine::GameObject> userPhoto;   // the photo group of an occupied seat
    engine::Ref<engine::GameObject> photo;       // the photo image: download target, greyed look
    engine::ui::SpritePtr defaultPhoto;          // put on photo when the seat becomes free
    engine::Ref<engine::GameObject> photoBg;     // placeholder while no photo is loaded
    engine::Ref<engine::GameObject> buttonPlay;  // take-this-seat control of a free seat
    engine::Ref<engine::ui::Text> myName;
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> giftPlace;  // parent of the gift picture
    engine::Ref<engine::ui::Image> vipIcon;
    std::vector<engine::ui::SpritePtr> vipIcons;  // badge of VIP level n at index n - 2

    // Shows the first word of the name exactly as typed (never read as markup); an empty name
    // hides the label.
    void SetName(const std::string& data);
    // The name as the label shows it, before escaping; empty while no name is shown.
    const std::string& ShownName() const { return shownName_; }
    // Downloads the photo into `photo`; the placeholder goes when it has called back.
    void SetPhoto(const std::string& url);
    // Hides the placeholder (the photo is shown) or shows it.
    void SetPhoto(bool enable);
    // True once the photo download of the current player has called back.
    bool PhotoLoaded() const { return photoLoaded_; }
    // The photo's look is a state of the seat: every image under `photo` (inactive ones too)
    // takes it now, and again when a photo download calls back, whatever it replaced.
    void SetPhotoLook(UserImageState state);
    UserImageState PhotoLook() const { return photoLook_; }
    void SetVipIcon(int index);
    void HideVipIcon();
    // The free seat's look (its button, the default photo, no badge) or the occupied seat's.
    void SetFreeSeat(bool free);
    void AddGiftObj(engine::GameObject& giftObject);
    void SetGift(bool enable);
    void RemoveGifts();

  private:
    void ApplyPhotoLook();

    UserViewController& seat_;
    bool photoLoaded_ = false;
    UserImageState photoLook_ = UserImageState::Normal;
    std::string shownName_;
};
