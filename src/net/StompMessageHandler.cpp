#include "net/StompMessageHandler.h"

#include <array>
#include <utility>
#include <variant>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/SceneMarkers.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/GetXP.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/LobbyEvents.h"
#include "net/Payload.h"
#include "net/PlayerHandler.h"
#include "net/PlayerPopups.h"
#include "net/RoomEvents.h"
#include "net/SocketIOManager.h"
#include "net/TableView.h"

using core::json::JsonTable;
using engine::Log;

namespace {

using Self = StompMessageHandler;

constexpr std::string_view kSitNGoStarted = "SitNGoStartedEvent";

ApplicationState CurrentApplicationState() {
    ApplicationControl* application = FindHook<ApplicationControl>();
    return application ? application->State() : ApplicationState::None;
}

// The channel of the signed-in player: "player_" + his game token; empty without a token.
std::string OwnPlayerChannel() {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    const std::string token =
        directory && directory->pockerUser ? directory->pockerUser->authToken : std::string();
    return token.empty() ? std::string() : "player_" + token;
}

// The id of the room the player is at; empty for none.
std::string OwnRoomId() {
    PlayerHolder* holder = PlayerHolder::Instance();
    return holder && holder->roomInfo ? holder->roomInfo->roomId : std::string();
}

bool TableReady() {
    TableView* table = FindHook<TableView>();
    return table && table->RoomIsInit();
}

PlayerHandler* Players() {
    PlayerHandler* players = PlayerHandler::Instance();
    if (!players) Log::Error("[StompMessageHandler] no PlayerHandler: player event dropped");
    return players;
}

RoomEvents* Room(std::string_view eventType) {
    RoomEvents* room = FindHook<RoomEvents>();
    if (!room)
        Log::Warning("[StompMessageHandler] no room handler: " + std::string(eventType) +
                     " dropped");
    return room;
}

LobbyEvents* Lobby(std::string_view eventType) {
    LobbyEvents* lobby = FindHook<LobbyEvents>();
    if (!lobby)
        Log::Warning("[StompMessageHandler] no lobby handler: " + std::string(eventType) +
                     " dropped");
    return lobby;
}

EventManager* Bus() {
    Provider* provider = Provider::Instance();
    return provider ? provider->EventManager() : nullptr;
}

void SendIncomming(IncommingMessage message, int playerId) {
    if (EventManager* bus = Bus()) bus->SendIncommingMessage(MessageData(message, playerId));
}

// The incoming message of a sit-out status; none for any other status.
void SitOutByStatus(const std::string& status, int playerId) {
    if (status == "sitout_now") {
        SendIncomming(IncommingMessage::SitOutNow, playerId);
    } else if (status == "sitout_next_round") {
        SendIncomming(IncommingMessage::SitOut, playerId);
    }
}

// The line a matching room link writes: the event name and the payload's JSON text.
void LogRoomLink(std::string_view eventType, const std::string& payload) {
    const std::string name(eventType);
    if (eventType == "RoundEvent") {
        Log::Info("       " + name + "  " + payload);
    } else if (eventType == "SitOutEvent" || eventType == "SitBackEvent") {
        Log::Info("<color=green>        " + name + "  </color>" + payload);
    } else {
        Log::Info("        " + name + "  " + payload);
    }
}

template <class Record>
const Record* RecordOf(const RoomData& data) {
    const Record* record = std::get_if<Record>(&data.record);
    if (!record)
        Log::Warning("[StompMessageHandler] " + data.eventType + " without its record: dropped");
    return record;
}

}  // namespace

// The chains name their link functions, which are private members.
struct StompChains {
    static constexpr std::array kLobbyChain = {
        Self::Handler{"ServerEvent", &Self::ServerEvent},
        Self::Handler{"RoomRemovedEvent", &Self::RoomRemovedEvent},
        Self::Handler{"RoomCreatedEvent", &Self::RoomCreatedEvent},
        Self::Handler{"AnnouncementEvent", &Self::AnnouncementEvent},
        Self::Handler{kSitNGoStarted, &Self::SitNGoStartedEvent},
        Self::Handler{"SitNGoWinnerEvent", &Self::SitNGoWinnerEvent},
        Self::Handler{"JackpotEvent", &Self::JackpotEvent},
    };

    static constexpr std::array kPlayerChain = {
        Self::Handler{"AchievementEvent", &Self::AchievementEvent},
        Self::Handler{"BestFiveCardsEvent", &Self::Consumed},
        Self::Handler{"ChatBlockedEvent", &Self::Consumed},
        Self::Handler{"JoinRoomEvent", &Self::JoinRoomEvent},
        Self::Handler{"LoginEvent", &Self::LoginEvent},
        Self::Handler{"LogoutEvent", &Self::LogoutEvent},
        Self::Handler{"PocketCardsEvent", &Self::PocketCardsEvent},
        Self::Handler{"PrivateMessageEvent", &Self::PrivateMessageEvent},
        Self::Handler{"WaitingListEvent", &Self::Consumed},
        Self::Handler{"XPEvent", &Self::XPEvent},
        Self::Handler{"NotificationEvent", &Self::NotificationEvent},
        Self::Handler{"ErrorEvent", &Self::ErrorEvent},
        Self::Handler{"LeaveRoomEvent", &Self::LeaveRoomEvent},
        Self::Handler{"ConnectedEvent", &Self::ConnectedEvent},
    };

    template <class Record, auto method>
    static constexpr Self::Room_Handler To(std::string_view eventType) {
        return {eventType, &Self::ToRoomHandler<Record, method>};
    }

    static const std::array<Self::Room_Handler, 23> kRoomChain;
};

const std::array<Self::Room_Handler, 23> StompChains::kRoomChain = {
    To<ChatMessageData, &RoomEvents::GetChatMessage>("ChatMessageEvent"),
    To<JoinRoomEventObject, &RoomEvents::SetJoinRoomEvent>("JoinRoomEvent"),
    To<LeaveRoomEventObject, &RoomEvents::SetLeaveRoom>("LeaveRoomEvent"),
    To<SetInEventObject, &RoomEvents::SetInEvent>("SitInEvent"),
    To<StopPlayingEventObject, &RoomEvents::SetStopPlayingEvent>("StopPlayingEvent"),
    To<UpdateWaitListData, &RoomEvents::InitWaitList>("WaitingListUpdateEvent"),
    Self::Room_Handler{"SitOutEvent", &Self::SitOutEvent_Handler},
    Self::Room_Handler{"SitBackEvent", &Self::SitBackEvent_Handler},
    To<AllInEventObject, &RoomEvents::SetAllInEvent>("AllInEvent"),
    To<RaiseEventObject, &RoomEvents::SetRaiseEvent>("RaiseEvent"),
    To<RaiseEventObject, &RoomEvents::SetBetEvent>("BetEvent"),
    To<BlindEventObject, &RoomEvents::SetBlindEvent>("BlindEvent"),
    To<CallEventObject, &RoomEvents::SetCallEvent>("CallEvent"),
    To<CheckEventObject, &RoomEvents::SetCheckEvent>("CheckEvent"),
    To<FoldEventObject, &RoomEvents::SetFoldEvent>("FoldEvent"),
    To<DealEventObject, &RoomEvents::SetDealEvent>("DealEvent"),
    To<RoundEventObject, &RoomEvents::SetRoundEvent>("RoundEvent"),
    To<NextPlayerEventObject, &RoomEvents::SetNextPlayerEvent>("NextPlayerEvent"),
    To<ShowHandEventObject, &RoomEvents::SetShowHandEvent>("ShowHandEvent"),
    To<CommunityCardsEventObject, &RoomEvents::SetCommunityCardsEvent>("CommunityCardsEvent"),
    To<WinnerEventObject, &RoomEvents::SetWinnerEvent>("WinnerEvent"),
    Self::Room_Handler{"BuyInEvent", &Self::BuyInEvent_Handler},
    Self::Room_Handler{"FlashEvent", &Self::FlashEvent_Handler},
};

StompMessageHandler::StompMessageHandler(PlayerPopups& popups) : popups_(popups) {}

std::span<const StompMessageHandler::Handler> StompMessageHandler::LobbyChain() {
    return StompChains::kLobbyChain;
}

std::span<const StompMessageHandler::Handler> StompMessageHandler::PlayerChain() {
    return StompChains::kPlayerChain;
}

std::span<const StompMessageHandler::Room_Handler> StompMessageHandler::RoomChain() {
    return StompChains::kRoomChain;
}

void StompMessageHandler::Init() {
    isInit = true;
}

// ---- lobby and player entry -------------------------------------------------------------------

void StompMessageHandler::LobbyMessage(const std::string& text) {
    if (viewLobbyMessage) Log::Info("<color=greey>Lobby message:   </color>" + text);
    if (!isInit) {
        Log::Warning("[StompMessageHandler][LobbyMessage] chains not built yet: frame dropped");
        return;
    }
    auto envelope = core::json::Read<PlayerMessageData>(text);
    if (!envelope) {
        Log::Warning("[StompMessageHandler][LobbyMessage] not an envelope: " +
                     envelope.error().Describe());
        return;
    }
    Walk(StompChains::kLobbyChain, *envelope);
}

void StompMessageHandler::PlayerMessage(const std::string& text) {
    if (viewPlayerMessage) Log::Info("<color=magenta>Player Message:  </color> " + text);
    if (!isInit) {
        Log::Warning("[StompMessageHandler][PlayerMessage] chains not built yet: frame dropped");
        return;
    }
    auto envelope = core::json::Read<PlayerMessageData>(text);
    if (!envelope) {
        Log::Warning("[StompMessageHandler][PlayerMessage] not an envelope: " +
                     envelope.error().Describe());
        return;
    }
    const std::string own = OwnPlayerChannel();
    if (own.empty() || envelope->target != own) {
        Log::Warning("[StompMessageHandler][PlayerMessage] " + envelope->eventType +
                     " for the channel \"" + envelope->target +
                     "\", which is not the own player's: dropped");
        return;
    }
    Walk(StompChains::kPlayerChain, *envelope);
}

void StompMessageHandler::Walk(std::span<const Handler> chain, const PlayerMessageData& data) {
    for (const Handler& link : chain) {
        if (link.eventType == data.eventType) {
            (this->*link.handle)(data);
            return;
        }
        if (link.eventType == kSitNGoStarted) Log::Error("GameNotStarted");
    }
}

// ---- lobby links ------------------------------------------------------------------------------

void StompMessageHandler::ServerEvent(const PlayerMessageData& data) {
    if (payload::Text(data.data, "type") == "shutdown") popups_.OpenServerReload();
}

void StompMessageHandler::RoomRemovedEvent(const PlayerMessageData& data) {
    if (LobbyEvents* lobby = Lobby(data.eventType)) lobby->RoomRemoved();
}

void StompMessageHandler::RoomCreatedEvent(const PlayerMessageData& data) {
    if (LobbyEvents* lobby = Lobby(data.eventType)) lobby->CreateRoomHandler(data.data);
}

void StompMessageHandler::AnnouncementEvent(const PlayerMessageData& data) {
    std::optional<std::string> message = payload::Text(data.data, "message");
    if (!message) return;
    if (EventManager* bus = Bus()) bus->SendAnnouncementEvent(*message);
}

void StompMessageHandler::SitNGoStartedEvent(const PlayerMessageData& data) {
    if (LobbyEvents* lobby = Lobby(data.eventType)) lobby->SitNGoStarted(data.data);
    if (PlayerHandler* players = Players()) players->SNG_GameStarted();
    Log::Error("GameStarted");
}

void StompMessageHandler::SitNGoWinnerEvent(const PlayerMessageData& data) {
    if (LobbyEvents* lobby = Lobby(data.eventType)) lobby->SitNGoWinner(data.data);
}

void StompMessageHandler::JackpotEvent(const PlayerMessageData& data) {
    if (CurrentApplicationState() != ApplicationState::Room) return;
    if (PlayerHandler* players = Players()) players->GetJackpot(data.data);
}

// ---- player links -----------------------------------------------------------------------------

void StompMessageHandler::AchievementEvent(const PlayerMessageData& data) {
    if (PlayerHandler* players = Players()) players->GetAchievement(data.data);
}

void StompMessageHandler::Consumed(const PlayerMessageData&) {}

void StompMessageHandler::JoinRoomEvent(const PlayerMessageData& data) {
    roomGate_.Restart();
    if (PlayerHandler* players = Players()) players->JoinRoom(data.data);
}

void StompMessageHandler::LoginEvent(const PlayerMessageData& data) {
    roomGate_.Restart();
    if (PlayerHandler* players = Players()) players->LoginPlayer(data.data);
}

void StompMessageHandler::LogoutEvent(const PlayerMessageData& data) {
    Log::Error("logout event");
    DirectoryHolder* directory = DirectoryHolder::Instance();
    const std::string token =
        directory && directory->pockerUser ? directory->pockerUser->authToken : std::string();
    // Only the logout of this session: the target names the own game token.
    if (token.empty() || data.target != "player_" + token) return;
    if (world().FindObjectOfType<FakeReset>(true)) return;  // a server switch is under way
    Provider* provider = Provider::Instance();
    if (SocketIOManager* socket = provider ? provider->SocketIOManager() : nullptr)
        socket->CloseConnection();
    popups_.OpenLogOut();
}

void StompMessageHandler::PocketCardsEvent(const PlayerMessageData& data) {
    if (PlayerHandler* players = Players()) players->PocketCards(data.data);
}

void StompMessageHandler::PrivateMessageEvent(const PlayerMessageData& data) {
    if (PlayerHandler* players = Players()) players->GetPrivateMessage(data.data);
}

void StompMessageHandler::XPEvent(const PlayerMessageData& data) {
    std::optional<int> level = payload::Int(data.data, "level");
    std::optional<int> xp = payload::Int(data.data, "xp");
    if (!level || !xp) {
        Log::Warning("[StompMessageHandler][XPEvent] level or xp is no whole number: dropped");
        return;
    }
    PlayerHolder* holder = PlayerHolder::Instance();
    if (holder) holder->UpdateLevel(GetXP(*level, *xp));
}

void StompMessageHandler::NotificationEvent(const PlayerMessageData& data) {
    if (PlayerHandler* players = Players()) players->GetNotification(data.data);
}

void StompMessageHandler::ErrorEvent(const PlayerMessageData& data) {
    if (PlayerHandler* players = Players()) players->ErrorPlayer(data.data);
}

void StompMessageHandler::LeaveRoomEvent(const PlayerMessageData& data) {
    std::optional<std::string> roomId = payload::Text(data.data, "roomId");
    if (!roomId || !data.data.Contains("playerId")) return;
    std::optional<int> playerId = payload::Int(data.data, "playerId");
    if (!playerId) {
        Log::Warning("[StompMessageHandler][LeaveRoomEvent] playerId is no whole number: dropped");
        return;
    }
    if (*roomId != OwnRoomId()) {
        Log::Warning("[StompMessageHandler][LeaveRoomEvent] the player left room " + *roomId +
                     ", not the one he is at: dropped");
        return;
    }
    LeaveRoomEventObject leave;
    leave.roomId = *roomId;
    leave.playerId = *playerId;
    if (RoomEvents* room = Room(data.eventType)) room->SetLeaveRoom(leave);
}

void StompMessageHandler::ConnectedEvent(const PlayerMessageData&) {
    Provider* provider = Provider::Instance();
    if (ConnectionManager* connection = provider ? provider->ConnectionManager() : nullptr)
        connection->LoginToGameSocket();
}

// ---- room entry -------------------------------------------------------------------------------

void StompMessageHandler::RoomMessage(const std::string& text) {
    if (viewRoomMessage) {
        Log::Info("Time: " + std::to_string(world().clock().RealTime()) +
                  "  Room Message:   " + text);
    }
    if (!isInit) {
        Log::Warning("[StompMessageHandler][RoomMessage] chains not built yet: frame dropped");
        return;
    }
    auto envelope = core::json::Read<RoomMessageData>(text);
    if (!envelope) {
        Log::Warning("[StompMessageHandler][RoomMessage] not a room envelope: " +
                     envelope.error().Describe());
        return;
    }
    if (!held_.empty()) {
        held_.push_back({text, *std::move(envelope)});
        // A hold that ended with its object's deactivation takes up the queue again.
        if (hold_.Done()) hold_ = StartCoroutine(WaitInitAndSend(), "WaitInitAndSend");
        return;
    }
    if (TableReady()) {
        RoomHandlerEntryPoint(*envelope, text);
        return;
    }
    if (CurrentApplicationState() != ApplicationState::Room) {
        Log::Info("[StompMessageHandler][RoomMessage] not at a table: room frame dropped");
        return;
    }
    held_.push_back({text, *std::move(envelope)});
    hold_ = StartCoroutine(WaitInitAndSend(), "WaitInitAndSend");
}

void StompMessageHandler::RoomHandlerEntryPoint(const RoomMessageData& data,
                                                std::string_view text) {
    if (CurrentApplicationState() != ApplicationState::Room) {
        Log::Info("[StompMessageHandler][RoomHandlerEntryPoint] not at a table: frame dropped");
        return;
    }
    Dispatch(data, text);
}

engine::Task StompMessageHandler::WaitInitAndSend() {
    while (!TableReady()) {
        co_await engine::EndOfFrame();
        if (CurrentApplicationState() != ApplicationState::Room) {
            DropHeld("left the table before it was ready");
            co_return;
        }
    }
    co_await engine::EndOfFrame();
    while (!held_.empty()) {
        HeldRoomFrame next = std::move(held_.front());
        held_.pop_front();
        Dispatch(next.envelope, next.text);
    }
}

void StompMessageHandler::DropHeld(const std::string& why) {
    Log::Info("[StompMessageHandler][WaitInitAndSend] " + why + ": " +
              std::to_string(held_.size()) + " room frames dropped");
    held_.clear();
}

void StompMessageHandler::Dispatch(const RoomMessageData& data, std::string_view text) {
    if (std::optional<std::string> refusal = roomGate_.Refusal(data, OwnRoomId())) {
        Log::Warning("[StompMessageHandler][RoomHandlerEntryPoint] " + data.eventType +
                     " frame dropped: " + *refusal);
        return;
    }
    roomGate_.Applied(data);
    if (data.eventType == "RoomEvent") {
        if (!data.data.events) return;
        for (const RoomData& event : *data.data.events) {
            if (!ApplyRoomEvent(event, text)) return;
        }
    } else if (data.eventType == "InboxEvent") {
        InBoxHandler(data.data.others);
    }
}

// False when the batch ends here: the event's payload was refused by its record.
bool StompMessageHandler::ApplyRoomEvent(const RoomData& event, std::string_view text) {
    if (event.recordError) {
        Log::Error("[StompMessageHandler][RoomHandlerEntryPoint] " + event.eventType +
                   " refused (" + event.recordError->Describe() +
                   "): the rest of the batch is dropped");
        return false;
    }
    for (const Room_Handler& link : StompChains::kRoomChain) {
        if (link.eventType != event.eventType) continue;
        LogRoomLink(link.eventType, core::json::TextAt(text, event.data));
        (this->*link.handle)(event);
        break;
    }
    return true;
}

void StompMessageHandler::InBoxHandler(const JsonTable& data) {
    InBoxEventData inbox;
    inbox.playerId = payload::Int(data, "playerId").value_or(0);
    inbox.gameId = payload::Text(data, "gameId").value_or("");
    if (const core::json::JsonValue* value = data.Find("value")) {
        auto read = core::json::Read<InBoxEventData::Value>(*value);
        if (!read) {
            Log::Warning("[StompMessageHandler][InBoxHandler] value not read: " +
                         read.error().Describe());
            return;
        }
        inbox.value = *std::move(read);
    }
    if (RoomEvents* room = Room("InboxEvent")) room->SetInboxEvent(inbox);
}

// ---- room links -------------------------------------------------------------------------------

namespace {

// True, with a log line, when the room handler does not take the event as it stands.
bool Refused(const RoomEvents& room, const RoomData& data) {
    std::optional<std::string> refusal = room.Refusal(data.record);
    if (!refusal) return false;
    Log::Warning("[StompMessageHandler][RoomHandlerEntryPoint] " + data.eventType +
                 " refused as malformed: " + *refusal);
    return true;
}

}  // namespace

template <class Record, auto method>
void StompMessageHandler::ToRoomHandler(const RoomData& data) {
    const Record* record = RecordOf<Record>(data);
    if (!record) return;
    RoomEvents* room = Room(data.eventType);
    if (room && !Refused(*room, data)) (room->*method)(*record);
}

void StompMessageHandler::SitOutEvent_Handler(const RoomData& data) {
    if (const auto* record = RecordOf<::SitOutEvent>(data))
        SitOutByStatus(record->status, record->playerId);
}

void StompMessageHandler::SitBackEvent_Handler(const RoomData& data) {
    const auto* record = RecordOf<::SitOutEvent>(data);
    if (!record) return;
    if (record->status == "sitin") {
        if (EventManager* bus = Bus())
            bus->SendOnUserUpdateEvent(std::to_string(record->playerId), PlayerState::SitIn);
    } else {
        SendIncomming(IncommingMessage::SitBack, record->playerId);
    }
}

void StompMessageHandler::BuyInEvent_Handler(const RoomData& data) {
    const auto* record = RecordOf<BuyInEventObject>(data);
    if (!record) return;
    RoomEvents* room = Room(data.eventType);
    if (room && Refused(*room, data)) return;
    if (room) room->BuyInEvent(*record);
    SitOutByStatus(record->status, record->playerId);
}

void StompMessageHandler::FlashEvent_Handler(const RoomData&) {}
