#include "SeatFixture.h"

#include "data/records/UserInfo.h"

namespace seat_test {

void SeatFixture::SetUp() {
    world.CreateObject("Provider").AddComponent<Provider>();
    UserInfo own;
    own.id = kOwnId;
    Holder().SetUserInfo(own);
    Holder().SetPokerType("texas");

    seatObject = &world.CreateObject("Place0");
    seat = &seatObject->AddComponent<UserViewController>();
    seat->userPhoto = &Child("UserPhoto");
    seat->photo = &ImageChild("Photo").gameObject();
    seat->UIElements = &Child("UIElements");
    seat->photoBg = &Child("PhotoBg");
    seat->buttonPlay = &Child("ButtonPlay");
    seat->myName = &TextChild("Name");
    seat->money = &TextChild("Money");
    seat->gift = &Child("Gift");
    seat->chips = &Child("Chips");
    seat->dealer = &Child("Dealer");
    seat->shape = &Child("Shape");
    seat->shapeData = &TextChild("ShapeData");
    for (int i = 0; i < 4; ++i) seat->movingCards.push_back(&Child("Back" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) seat->texasCards.push_back(&Child("Texas" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) seat->omahaCards.push_back(&Child("Omaha" + std::to_string(i)));
    seat->targetChips = &Child("TargetChips");
    seat->movingText = &TextChild("MovingText");
    seat->timer = &ImageChild("Timer");
    seat->afkState = &Child("AfkState");
    seat->giftPlace = &Child("GiftPlace");
    seat->vipIcon = &ImageChild("VipIcon");
    seat->userMenu = &Child("UserMenu");
    seat->sbIcon = &Child("SbIcon");
    seat->bBIcon = &Child("BbIcon");
    seat->winnerAnimator = &Child("WinnerAnimator");
    seat->startStep = &Child("StartStep");
    // The bus subscription is made when the seat is shown, with its objects in place.
    seatObject->SetActive(false);
    seatObject->SetActive(true);
}

engine::GameObject& SeatFixture::Child(const std::string& name) {
    return world.CreateObject(name, seatObject);
}

engine::ui::Text& SeatFixture::TextChild(const std::string& name) {
    return Child(name).AddComponent<engine::ui::Text>();
}

engine::ui::Image& SeatFixture::ImageChild(const std::string& name) {
    return Child(name).AddComponent<engine::ui::Image>();
}

void SeatFixture::Occupy(int id, const Decimal& stack) {
    seat->SetButtonPlayState(false);
    seat->userId = id;
    seat->SetName("Player" + std::to_string(id));
    seat->SetMoney(stack);
}

}  // namespace seat_test
