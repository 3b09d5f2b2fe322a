#include "SeatFixture.h"

#include "data/records/UserInfo.h"

namespace seat_test {

void SeatFixture::SetUp() {
    auto recording = std::make_unique<engine::audio::RecordingAudioBackend>();
    backend = recording.get();
    previousAudio = engine::audio::SetBackend(std::move(recording));
    engine::GameObject& main = world.CreateObject("Provider");
    main.AddComponent<Provider>();
    auto& audio = main.AddComponent<AudioManager>();
    audio.sfx = &main.AddComponent<engine::audio::AudioSource>();
    for (std::size_t i = 0; i < kAudioClipNames.size(); ++i)
        audio.audioClip[i] = backend->MakeClip(std::string(kAudioClipNames[i]), 0.1);
    Bus().OnSendChatMsg.Add(
        [this](const EventManager&, const ChatData& line) { chat.push_back(line); });

    engine::GameObject& room = world.CreateObject("Room");
    table = &room.AddComponent<RoomGameManager>();
    for (int i = 0; i < 3; ++i)
        table->Chips.push_back(
            engine::ui::Sprite::FromFile("chip" + std::to_string(i), "chip.png"));
    table->chipsMask = ChipStack::BuildDenominations();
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

void SeatFixture::TearDown() {
    engine::audio::SetBackend(std::move(previousAudio));
}

std::vector<std::string> SeatFixture::PileFor(const Decimal& amount) {
    engine::GameObject& scratch = world.CreateObject("Scratch");
    table->VievChips(scratch, amount);
    std::vector<std::string> pile = Pile(scratch);
    world.DestroyImmediate(scratch);
    return pile;
}

std::vector<std::string> SeatFixture::Pile(const engine::GameObject& holder) {
    std::vector<std::string> out;
    for (const engine::GameObject* chip : holder.children()) {
        if (chip->IsDestroyPending()) continue;
        const auto* image = chip->GetComponent<engine::ui::Image>();
        out.push_back(image && image->sprite ? image->sprite->name() : "?");
    }
    return out;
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
