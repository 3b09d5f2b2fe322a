/*
 * Shows who sits at a seat by switching and filling the scene objects set in the layout. Name,
 * badge and gift change at once, while a photo arrives later through a download callback. The
 * photo's look is therefore stored in photoLook_ and applied both when it is set and when a
 * download calls back.
 */
#include "table/SeatIdentity.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "table/SeatObjects.h"
#include "table/UserViewController.h"
#include "ui/DataLoadManager.h"

using table_seat::SetShown;

void SeatIdentity::SetName(const std::string& data) {
    if (!myName) return;
    shownName_.clear();
    if (data.empty()) {
        myName->SetText("");
        SetShown(myName, false);
        return;
    }
    // "Anna Maria" gives "Anna"; without a space, find returns npos and substr takes the whole
    // name.
    const std::string firstWord = data.substr(0, data.find(' '));
    shownName_ = firstWord;
    SetShown(myName, true);
    myName->SetWrittenText(firstWord);
}

void SeatIdentity::SetPhoto(const std::string& url) {
    // Cleared before the loader is looked up, so the flag does not speak for an earlier photo even
    // when no download can start.
    photoLoaded_ = false;
    DataLoadManager* loader = seat_.context().Loader();
    if (!loader) return;
    // An earlier download is stopped first, so that it does not compete with the new one for the
    // same photo object.
    seat_.StopCoroutine("LoadPhoto");
    // The download may outlive the seat: its callback finds the seat by its handle.
    engine::Ref<UserViewController> self(&seat_);
    seat_.StartCoroutine(loader->LoadPhoto(url, photo,
                                           [self] {
                                               if (!self) return;
                                               SeatIdentity& identity = self->identity;
                                               SetShown(identity.photoBg, false);
                                               identity.photoLoaded_ = true;
                                               identity.ApplyPhotoLook();
                                           }),
                         "LoadPhoto");
}

void SeatIdentity::SetPhoto(bool enable) {
    SetShown(photoBg, !enable);
}

void SeatIdentity::SetPhotoLook(UserImageState state) {
    photoLook_ = state;
    ApplyPhotoLook();
}

void SeatIdentity::ApplyPhotoLook() {
    if (!photo) return;
    const auto material = photoLook_ == UserImageState::Grayscale ? engine::ui::Material::Greyscale
                                                                  : engine::ui::Material::Default;
    for (engine::ui::Image* image : photo->GetComponentsInChildren<engine::ui::Image>(true))
        image->material = material;
}

void SeatIdentity::SetVipIcon(int index) {
    if (!vipIcon) return;
    if (index < kFirstBadgeLevel) {
        SetShown(vipIcon, false);
        return;
    }
    // The check above leaves index at 3 or more, so the subtraction cannot go negative and wrap in
    // the cast. Level 3 takes vipIcons[1]; with five icons, level 6 takes the last and level 7 is
    // logged and shows no badge.
    const auto badge = static_cast<std::size_t>(index - 2);
    if (badge >= vipIcons.size()) {
        engine::Log::Error("no badge for VIP level " + std::to_string(index));
        SetShown(vipIcon, false);
        return;
    }
    vipIcon->SetSprite(vipIcons[badge]);
    SetShown(vipIcon, true);
}

void SeatIdentity::HideVipIcon() {
    SetShown(vipIcon, false);
}

void SeatIdentity::SetFreeSeat(bool free) {
    SetShown(buttonPlay, free);
    SetShown(userPhoto, !free);
    // An occupied seat's photo and badge are left to SetPhoto and SetVipIcon.
    if (!free) return;
    if (photo) {
        if (auto* image = photo->GetComponent<engine::ui::Image>()) image->SetSprite(defaultPhoto);
    }
    HideVipIcon();
}

void SeatIdentity::AddGiftObj(engine::GameObject& giftObject) {
    if (!giftPlace) return;
    // Clearing comes before the new gift is put under giftPlace, or it would be destroyed with the
    // old one.
    table_seat::DestroyChildren(*giftPlace);
    auto* rect = engine::ui::RectOf(giftObject);
    // The position is read before the parent changes and written back afterwards, so the gift
    // stays where it was on the screen.
    const engine::ui::Vec2 onScreen = rect ? rect->Position() : engine::ui::Vec2{};
    giftObject.SetParent(giftPlace.Get());
    if (rect) rect->SetPosition(onScreen);
}

void SeatIdentity::SetGift(bool enable) {
    SetShown(gift, enable);
}

void SeatIdentity::RemoveGifts() {
    if (giftPlace) table_seat::DestroyChildren(*giftPlace);
}
