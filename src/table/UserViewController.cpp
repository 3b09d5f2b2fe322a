#include "table/UserViewController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "net/ConnectionManager.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/SeatObjects.h"
#include "table/UserMenuController.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

using table_seat::SetShown;

bool UserViewController::IsOwnSeat() const {
    return userId != 0 && context().OwnId() == userId;
}

void UserViewController::Awake() {
    // The clock fills up round its centre (a layout names the picture, not how it is cut).
    if (timer) timer->type = engine::ui::Image::Type::Filled;
}

void UserViewController::OnEnable() {
    playerState = PlayerState::None;
    SetShown(UIElements, true);
    if (timerParticle && photo) {
        auto* particle = engine::ui::RectOf(*timerParticle);
        auto* photoRect = engine::ui::RectOf(*photo);
        if (particle && photoRect) {
            const engine::ui::Vec2 size = photoRect->Size();
            engine::ui::Vec2 position = particle->LocalPosition();
            position.y = (size.y + size.x) * 0.5f * 0.00725f;
            particle->SetLocalPosition(position);
        }
    }
    shown_ = true;
    Subscribe(true);
    FollowPlace();
}

void UserViewController::OnDisable() {
    shown_ = false;
    Subscribe(false);
    StopFollowingPlace();
    SetShown(UIElements, false);
}

void UserViewController::SetName(const std::string& data) {
    if (!myName) return;
    shownName_.clear();
    if (data.empty()) {
        myName->SetText("");
        SetShown(myName, false);
    } else {
        const std::string firstWord = data.substr(0, data.find(' '));
        shownName_ = firstWord;
        SetShown(myName, true);
        myName->SetText(myName->richText ? engine::ui::EscapeRichText(firstWord) : firstWord);
    }
    // The seat menu shows whether the player's gifts are blocked.
    if (ConnectionManager* connection = context().Requests())
        connection->GetGiftsIgnored([context = sharedContext()](const std::string& reply) {
            engine::Log::Info("gift blocks: " + reply);
            UserMenuController::Response(context->Table(), reply);
        });
}

void UserViewController::OpenUserMenu() {
    const RoomGameManager* table = context().Table();
    if (!table) return;
    if (const RoomButtonsController* bar = context().Bar(); bar && bar->blockClick) return;
    if (IsOwnSeat()) {
        if (context().OwnState() == UserState::Play && table->isGameUIActive()) return;
        OpenProfile();
        return;
    }
    UserMenuController* menu = userMenu ? userMenu->GetComponent<UserMenuController>() : nullptr;
    if (!menu) return;
    if (table->playerController) {
        if (userId != 0) menu->SetActiveMenu();
        return;
    }
    OpenProfile();
}

void UserViewController::OpenProfile() const {
    if (PopupViewManager* popups = context().Popups()) popups->profilePage = ProfilePage::Profile;
    if (ConnectionManager* connection = context().Requests()) connection->GetUserProfile(userId);
}

void UserViewController::SetPhoto(const std::string& url) {
    photoLoaded_ = false;
    DataLoadManager* loader = context().Loader();
    if (!loader) return;
    StopCoroutine("LoadPhoto");
    engine::Ref<UserViewController> self(this);
    StartCoroutine(loader->LoadPhoto(url, photo,
                                     [self] {
                                         if (!self) return;
                                         SetShown(self->photoBg, false);
                                         self->photoLoaded_ = true;
                                         self->ApplyPhotoLook();
                                     }),
                   "LoadPhoto");
}

void UserViewController::SetPhotoLook(UserImageState state) {
    photoLook_ = state;
    ApplyPhotoLook();
}

void UserViewController::ApplyPhotoLook() {
    if (!photo) return;
    const auto material = photoLook_ == UserImageState::Grayscale ? engine::ui::Material::Greyscale
                                                                  : engine::ui::Material::Default;
    for (engine::ui::Image* image : photo->GetComponentsInChildren<engine::ui::Image>(true))
        image->material = material;
}

void UserViewController::SetPhoto(bool enable) {
    SetShown(photoBg, !enable);
}

void UserViewController::SetVipIcon(int index) {
    if (!vipIcon) return;
    if (index < kFirstBadgeLevel) {
        SetShown(vipIcon, false);
        return;
    }
    const auto badge = static_cast<std::size_t>(index - 2);
    if (badge >= vipIcons.size()) {
        engine::Log::Error("no badge for VIP level " +
                           std::to_string(index));
        SetShown(vipIcon, false);
        return;
    }
    vipIcon->SetSprite(vipIcons[badge]);
    SetShown(vipIcon, true);
}

void UserViewController::SetButtonPlayState(bool enable) {
    SetShown(buttonPlay, enable);
    SetShown(userPhoto, !enable);
    if (!enable) return;
    if (chatField) SetShown(chatField->chatField, false);
    SetShown(userMenu, false);
    if (photo) {
        if (auto* image = photo->GetComponent<engine::ui::Image>()) image->SetSprite(defaultPhoto);
    }
    SetShown(money, false);
    SetCards(false, 0);
    HideGameKindCards();
    SetShown(vipIcon, false);
}

void UserViewController::SetCards(bool enable, int cardCount) {
    if (!enable) {
        for (auto& card : movingCards) SetShown(card, false);
        return;
    }
    if (cardCount < 0 || static_cast<std::size_t>(cardCount) > movingCards.size()) {
        engine::Log::Error("Wrong card count");
        return;
    }
    for (int i = 0; i < cardCount; ++i) SetShown(movingCards[static_cast<std::size_t>(i)], true);
}

void UserViewController::EnableCards(std::vector<engine::Ref<engine::GameObject>>& cards,
                                     bool enable, int cardIndex) {
    if (cardIndex < 0) {
        for (auto& card : cards) SetShown(card, enable);
        return;
    }
    if (static_cast<std::size_t>(cardIndex) >= cards.size()) {
        engine::Log::Error("Wrong index");
        return;
    }
    SetShown(cards[static_cast<std::size_t>(cardIndex)], enable);
}

void UserViewController::EnableTexasCards(bool enable, int cardIndex) {
    EnableCards(texasCards, enable, cardIndex);
}

void UserViewController::EnableOmahaCards(bool enable, int cardIndex) {
    EnableCards(omahaCards, enable, cardIndex);
}

void UserViewController::HideGameKindCards() {
    const std::string kind = table_seat::GameKind(context());
    if (kind == "texas") EnableTexasCards(false, -1);
    if (kind == "omaha") EnableOmahaCards(false, -1);
}

void UserViewController::SetDealer(bool enable) {
    SetShown(dealer, enable);
}

void UserViewController::AddGiftObj(engine::GameObject& giftObject) {
    if (!giftPlace) return;
    table_seat::DestroyChildren(*giftPlace);
    auto* rect = engine::ui::RectOf(giftObject);
    const engine::ui::Vec2 onScreen = rect ? rect->Position() : engine::ui::Vec2{};
    giftObject.SetParent(giftPlace.Get());
    if (rect) rect->SetPosition(onScreen);
}

void UserViewController::SetGift(bool enable) {
    SetShown(gift, enable);
}

void UserViewController::SetPlaceToDefault() {
    userId = 0;
    SetName("");
    if (money) money->SetText(" ");
    SetShown(money, false);
    shapeMoney = 0;
    SetPhoto(false);
    SetStaticWheel(false);
    SetShown(dealer, false);
    DisableUserShape();
    SetCards(false, 0);
    DisableUserChips();
    SetShown(afkState, false);
    SetButtonPlayState(!table_seat::TournamentTableIsFull(context()));
    SetShown(movingText, false);
    HideResult();
    if (giftPlace) table_seat::DestroyChildren(*giftPlace);
    SetShown(sbIcon, false);
    SetShown(bBIcon, false);
}

void UserViewController::ResetPlace() {
    SetPlaceToDefault();
    SetButtonPlayState(false);
    SetShown(vipIcon, false);
}

void UserViewController::ShowResult(const std::string& line) {
    if (!result || !resultText) return;
    // A player paid from several pots reads a line for each.
    if (result->activeSelf() && !resultText->text.empty()) {
        resultText->text += '\n';
        resultText->text += line;
    } else {
        resultText->SetText(line);
    }
    result->SetActive(true);
}

void UserViewController::HideResult() {
    SetShown(result, false);
    if (resultText) resultText->SetText("");
}

void UserViewController::SendChatLine(const std::string& text) const {
    if (EventManager* bus = context().Bus())
        bus->SendChatMsg(ChatData(shownName_, text, TextColor::empty));
}
