#include "table/RoomContext.h"

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "net/ApplicationControl.h"
#include "net/Payload.h"
#include "table/RoomGameManager.h"

namespace room {

PlayerHolder* Holder() {
    return PlayerHolder::Instance();
}

GameInfo* Game() {
    PlayerHolder* holder = Holder();
    if (!holder) return nullptr;
    if (!holder->gameInfo) holder->gameInfo.emplace();
    return &*holder->gameInfo;
}

const RoomInfo* Room() {
    PlayerHolder* holder = Holder();
    return holder && holder->roomInfo ? &*holder->roomInfo : nullptr;
}

RoomGameManager* Table() {
    return RoomGameManager::Instance();
}

const EventManager* Bus() {
    const Provider* provider = Provider::Instance();
    return provider ? provider->EventManager() : nullptr;
}

int OwnId() {
    PlayerHolder* holder = Holder();
    return holder && holder->info ? holder->info->id : 0;
}

UserState OwnState() {
    PlayerHolder* holder = Holder();
    return holder ? holder->userState : UserState::None;
}

void SetOwnState(UserState state) {
    if (PlayerHolder* holder = Holder()) holder->userState = state;
}

ApplicationState AppState() {
    ApplicationControl* application = FindHook<ApplicationControl>();
    return application ? application->State() : ApplicationState::None;
}

CurrentRoom RoomKind() {
    ApplicationControl* application = FindHook<ApplicationControl>();
    return application ? application->GetCurrentRoom() : CurrentRoom::Public;
}

bool IsSitAndGo() {
    const CurrentRoom kind = RoomKind();
    return kind == CurrentRoom::SitnGo || kind == CurrentRoom::SpinNGo;
}

bool IsSitnGo() {
    return RoomKind() == CurrentRoom::SitnGo;
}

bool IsAllInRoom() {
    ApplicationControl* application = FindHook<ApplicationControl>();
    return application && application->IsAllInRoom();
}

void Message(const MessageData& message) {
    if (const EventManager* bus = Bus()) bus->SendIncomingMessage(message);
}

void Chat(const ChatData& line) {
    if (const EventManager* bus = Bus()) bus->SendChatMsg(line);
}

void PlayStep(::PlayStep step) {
    if (const EventManager* bus = Bus()) bus->SendPlayStep(step);
}

void Play(AudioClipName clip, float delay) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX_WithoutStop(clip, delay);
}

void SetOwnBalance(std::string_view balanceText, std::string_view eventName) {
    const std::optional<Decimal> balance = Decimal::TryParse(balanceText);
    if (!balance) {
        engine::Log::Warning("[" + std::string(eventName) + "] balance \"" +
                             std::string(balanceText) +
                             "\" is missing or no number: the balance stays as it was");
        return;
    }
    if (const EventManager* bus = Bus()) bus->UpdateBalance(*balance);
    PlayerHolder* holder = Holder();
    if (holder && holder->info) holder->info->balance = *balance;
}

}  // namespace room
