/*
 * Takes lobby, player and room frames, finds the handler for their event type and passes the
 * payload to whichever screen or handler object is present. Lobby and player frames are handled
 * within the call that brings them. A room frame goes through Arrived, which either applies it or
 * parks it in held_ for the WaitInitAndSend coroutine; both ways end in Dispatch, which checks the
 * frame, marks it applied and runs its events. The player side reaches into the room side through
 * FreshTable, which resets the gate, the queue and outOfStep_ on a login or an accepted join. Init
 * has to run before the first frame.
 */
#include "net/StompMessageHandler.h"

#include <algorithm>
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
#include "net/RoomChain.h"
#include "net/RoomEvents.h"
#include "net/SocketIOManager.h"
#include "net/TableView.h"

using core::json::JsonTable;
using engine::Log;

namespace {

// Without a registered ApplicationControl the state reads as None, which is not Room, so the
// callers then drop room frames and ignore jackpots.
ApplicationState CurrentApplicationState() {
    ApplicationControl* application = FindHook<ApplicationControl>();
    return application ? application->State() : ApplicationState::None;
}

// The channel of the signed-in player: "player_" + his game token; empty without a token.
std::string OwnPlayerChannel() {
    // Both the holder and its pokerUser may be absent before a login. An empty token gives an
    // empty name rather than the bare "player_", so PlayerChain can tell "nobody signed in" from a
    // real channel.
    DirectoryHolder* directory = DirectoryHolder::Instance();
    const std::string token =
        directory && directory->pokerUser ? directory->pokerUser->authToken : std::string();
    return token.empty() ? std::string() : "player_" + token;
}

// The id of the room the player is at; empty for none.
std::string OwnRoomId() {
    PlayerHolder* holder = PlayerHolder::Instance();
    return holder && holder->roomInfo ? holder->roomInfo->roomId : std::string();
}

// An absent table counts as not ready, just like one whose room is still being set up. In the Room
// state such frames are therefore held, not lost.
bool TableReady() {
    TableView* table = FindHook<TableView>();
    return table && table->RoomIsInit();
}

// Callers must test the result: null means that the event is skipped, and the log line has already
// been written here.
PlayerHandler* Players() {
    PlayerHandler* players = PlayerHandler::Instance();
    if (!players) Log::Error("no PlayerHandler: player event dropped");
    return players;
}

// The event type serves only the log line; the lookup is made anew for every event, so a handler
// that registers later is found from then on.
RoomEvents* RoomHook(std::string_view eventType) {
    RoomEvents* room = FindHook<RoomEvents>();
    if (!room)
        Log::Warning("no room handler: " + std::string(eventType) +
                     " dropped");
    return room;
}

LobbyEvents* LobbyHook(std::string_view eventType) {
    LobbyEvents* lobby = FindHook<LobbyEvents>();
    if (!lobby)
        Log::Warning("no lobby handler: " + std::string(eventType) +
                     " dropped");
    return lobby;
}

// Null without a Provider. Unlike the hooks above, this lookup logs nothing.
EventManager* Bus() {
    Provider* provider = Provider::Instance();
    return provider ? provider->EventManager() : nullptr;
}

// The lobby events, in the order the chain has always tested them.
enum class LobbyEvent {
    // The order counts: LobbyChain compares positions, and the values after SitNGoStarted, None
    // included, get its extra log line. Put a new value on the side of SitNGoStarted that fits.
    Server,
    RoomRemoved,
    RoomCreated,
    Announcement,
    SitNGoStarted,
    SitNGoWinner,
    Jackpot,
    None,
};

// Names are compared whole and with their case, so "serverEvent" would not match. A new lobby
// event needs a row here, an enumerator and a case in LobbyChain.
constexpr std::pair<std::string_view, LobbyEvent> kLobbyEvents[] = {
    {"ServerEvent", LobbyEvent::Server},
    {"RoomRemovedEvent", LobbyEvent::RoomRemoved},
    {"RoomCreatedEvent", LobbyEvent::RoomCreated},
    {"AnnouncementEvent", LobbyEvent::Announcement},
    {"SitNGoStartedEvent", LobbyEvent::SitNGoStarted},
    {"SitNGoWinnerEvent", LobbyEvent::SitNGoWinner},
    {"JackpotEvent", LobbyEvent::Jackpot},
};

enum class PlayerEvent {
    Achievement,
    Consumed,  // best five cards, chat blocked, waiting list: nothing to do
    JoinRoom,
    Login,
    Logout,
    PocketCards,
    PrivateMessage,
    XP,
    Notification,
    Error,
    LeaveRoom,
    Connected,
    None,
};

// Three types map to Consumed: they are known and deliberately without effect. A type missing from
// the table gives None, which PlayerChain also ignores.
constexpr std::pair<std::string_view, PlayerEvent> kPlayerEvents[] = {
    {"AchievementEvent", PlayerEvent::Achievement},
    {"BestFiveCardsEvent", PlayerEvent::Consumed},
    {"ChatBlockedEvent", PlayerEvent::Consumed},
    {"JoinRoomEvent", PlayerEvent::JoinRoom},
    {"LoginEvent", PlayerEvent::Login},
    {"LogoutEvent", PlayerEvent::Logout},
    {"PocketCardsEvent", PlayerEvent::PocketCards},
    {"PrivateMessageEvent", PlayerEvent::PrivateMessage},
    {"WaitingListEvent", PlayerEvent::Consumed},
    {"XPEvent", PlayerEvent::XP},
    {"NotificationEvent", PlayerEvent::Notification},
    {"ErrorEvent", PlayerEvent::Error},
    {"LeaveRoomEvent", PlayerEvent::LeaveRoom},
    {"ConnectedEvent", PlayerEvent::Connected},
};

// The event of that type, or `none`.
template <class Event, std::size_t N>
Event EventOf(const std::pair<std::string_view, Event> (&events)[N], std::string_view type,
              Event none) {
    // A linear scan in table order, so the first row would win if a name stood there twice. The
    // array size N is deduced, and adding a row needs no change here.
    for (const auto& [name, event] : events) {
        if (name == type) return event;
    }
    return none;
}

// The first event of the batch from which the table can be trusted again after frames were
// lost: a new hand's start (its "START_GAME" round, or its deal, which lists every seat with its
// stack); `events.end()` when the batch holds none.
std::vector<RoomData>::const_iterator HandStart(const std::vector<RoomData>& events) {
    // For a batch of four events whose third is the "START_GAME" round, the result points at index
    // 2, even if a deal follows at index 3. A round event with another name does not count.
    return std::find_if(events.begin(), events.end(), [](const RoomData& event) {
        if (std::holds_alternative<DealEventObject>(event.record)) return true;
        const auto* round = std::get_if<RoundEventObject>(&event.record);
        return round && round->round == "START_GAME";
    });
}

}  // namespace

// Only a reference is kept, so the popups must outlive this handler.
StompMessageHandler::StompMessageHandler(PlayerPopups& popups) : popups_(popups) {}

void StompMessageHandler::Init() {
    isInit = true;
}

// ---- lobby and player entry -------------------------------------------------------------------

void StompMessageHandler::LobbyMessage(const std::string& text) {
    // Logged before the isInit test, so with the switch on, frames that are then dropped still
    // show up in the log.
    if (viewLobbyMessage) Log::Info("Lobby message:   " + text);
    if (!isInit) {
        Log::Warning("chains not built yet: frame dropped");
        return;
    }
    // The read gives either the envelope or an error. Text that is no envelope ends here with a
    // warning and never reaches the chain.
    auto envelope = core::json::Read<PlayerMessageData>(text);
    if (!envelope) {
        Log::Warning("not an envelope: " +
                     envelope.error().Describe());
        return;
    }
    LobbyChain(*envelope);
}

void StompMessageHandler::LobbyMessage(const PlayerMessageData& envelope, std::string_view text) {
    if (viewLobbyMessage) Log::Info("Lobby message:   " + std::string(text));
    if (!isInit) {
        Log::Warning("chains not built yet: frame dropped");
        return;
    }
    LobbyChain(envelope);
}

void StompMessageHandler::PlayerMessage(const std::string& text) {
    if (viewPlayerMessage) Log::Info("Player Message:   " + text);
    if (!isInit) {
        Log::Warning("chains not built yet: frame dropped");
        return;
    }
    auto envelope = core::json::Read<PlayerMessageData>(text);
    if (!envelope) {
        Log::Warning("not an envelope: " +
                     envelope.error().Describe());
        return;
    }
    PlayerChain(*envelope);
}

// The counterpart for an envelope that the channel has already read: the text is used for the log
// line only and is not parsed again.
void StompMessageHandler::PlayerMessage(const PlayerMessageData& envelope, std::string_view text) {
    if (viewPlayerMessage)
        Log::Info("Player Message:   " + std::string(text));
    if (!isInit) {
        Log::Warning("chains not built yet: frame dropped");
        return;
    }
    PlayerChain(envelope);
}

void StompMessageHandler::LobbyChain(const PlayerMessageData& data) {
    const LobbyEvent event = EventOf(kLobbyEvents, data.eventType, LobbyEvent::None);
    // The chain has always left this line for every event that it tests past the Sit'n'Go start.
    if (event > LobbyEvent::SitNGoStarted) Log::Error("GameNotStarted");
    switch (event) {
        case LobbyEvent::Server:
            return ServerEvent(data);
        case LobbyEvent::RoomRemoved:
            return RoomRemovedEvent(data);
        case LobbyEvent::RoomCreated:
            return RoomCreatedEvent(data);
        case LobbyEvent::Announcement:
            return AnnouncementEvent(data);
        case LobbyEvent::SitNGoStarted:
            return SitNGoStartedEvent(data);
        case LobbyEvent::SitNGoWinner:
            return SitNGoWinnerEvent(data);
        case LobbyEvent::Jackpot:
            return JackpotEvent(data);
        case LobbyEvent::None:
            return;
    }
}

void StompMessageHandler::PlayerChain(const PlayerMessageData& data) {
    // Worked out for every frame, since the token can change with a new login. With token "abc"
    // only the target "player_abc" passes; with no token nothing does, not even an empty target,
    // because own.empty() is tested first.
    const std::string own = OwnPlayerChannel();
    if (own.empty() || data.target != own) {
        Log::Warning(data.eventType +
                     " for the channel \"" + data.target +
                     "\", which is not the own player's: dropped");
        return;
    }
    // Every enumerator has its case and there is no default, so a compiler can warn when a new
    // PlayerEvent is left out.
    switch (EventOf(kPlayerEvents, data.eventType, PlayerEvent::None)) {
        case PlayerEvent::Achievement:
            return AchievementEvent(data);
        case PlayerEvent::Consumed:
            return;
        case PlayerEvent::JoinRoom:
            return JoinRoomEvent(data);
        case PlayerEvent::Login:
            return LoginEvent(data);
        case PlayerEvent::Logout:
            return LogoutEvent(data);
        case PlayerEvent::PocketCards:
            return PocketCardsEvent(data);
        case PlayerEvent::PrivateMessage:
            return PrivateMessageEvent(data);
        case PlayerEvent::XP:
            return XPEvent(data);
        case PlayerEvent::Notification:
            return NotificationEvent(data);
        case PlayerEvent::Error:
            return ErrorEvent(data);
        case PlayerEvent::LeaveRoom:
            return LeaveRoomEvent(data);
        case PlayerEvent::Connected:
            return ConnectedEvent(data);
        case PlayerEvent::None:
            return;
    }
}

// ---- lobby links ------------------------------------------------------------------------------

void StompMessageHandler::ServerEvent(const PlayerMessageData& data) {
    // A payload without a "type" gives an empty optional, which compares unequal to "shutdown", so
    // nothing opens.
    if (payload::Text(data.data, "type") == "shutdown") popups_.OpenServerReload();
}

void StompMessageHandler::RoomRemovedEvent(const PlayerMessageData& data) {
    if (LobbyEvents* lobby = LobbyHook(data.eventType)) lobby->RoomRemoved();
}

void StompMessageHandler::RoomCreatedEvent(const PlayerMessageData& data) {
    if (LobbyEvents* lobby = LobbyHook(data.eventType)) lobby->CreateRoomHandler(data.data);
}

void StompMessageHandler::AnnouncementEvent(const PlayerMessageData& data) {
    std::optional<std::string> message = payload::Text(data.data, "message");
    if (!message) return;
    if (EventManager* bus = Bus()) bus->SendAnnouncementEvent(*message);
}

void StompMessageHandler::SitNGoStartedEvent(const PlayerMessageData& data) {
    // The two receivers are independent: a missing lobby handler does not keep the PlayerHandler
    // from hearing of the start.
    if (LobbyEvents* lobby = LobbyHook(data.eventType)) lobby->SitNGoStarted(data.data);
    if (PlayerHandler* players = Players()) players->SNG_GameStarted();
    Log::Error("GameStarted");
}

void StompMessageHandler::SitNGoWinnerEvent(const PlayerMessageData& data) {
    if (LobbyEvents* lobby = LobbyHook(data.eventType)) lobby->SitNGoWinner(data.data);
}

void StompMessageHandler::JackpotEvent(const PlayerMessageData& data) {
    // A jackpot is passed on only at a table; in any other state it is ignored without a log line.
    if (CurrentApplicationState() != ApplicationState::Room) return;
    if (PlayerHandler* players = Players()) players->GetJackpot(data.data);
}

// ---- player links -----------------------------------------------------------------------------

void StompMessageHandler::AchievementEvent(const PlayerMessageData& data) {
    if (PlayerHandler* players = Players()) players->GetAchievement(data.data);
}

void StompMessageHandler::JoinRoomEvent(const PlayerMessageData& data) {
    // Only a table taken afresh starts the numbering again: an ignored join (the player is
    // already at the table) keeps the frames applied so far refused.
    PlayerHandler* players = Players();
    // JoinRoom runs first because its result decides: true means that the table was taken from
    // this payload, and only then are the held frames and the gate's numbering out of date.
    if (players && players->JoinRoom(data.data)) FreshTable();
}

void StompMessageHandler::LoginEvent(const PlayerMessageData& data) {
    // Unlike a join, a login resets the room side unconditionally and before the payload is passed
    // on, even when no PlayerHandler is there to take it.
    FreshTable();
    if (PlayerHandler* players = Players()) players->LoginPlayer(data.data);
}

void StompMessageHandler::LogoutEvent(const PlayerMessageData& data) {
    Log::Error("logout event");
    DirectoryHolder* directory = DirectoryHolder::Instance();
    const std::string token =
        directory && directory->pokerUser ? directory->pokerUser->authToken : std::string();
    // Only the logout of this session: the target names the own game token.
    if (token.empty() || data.target != "player_" + token) return;
    if (world().FindObjectOfType<FakeReset>(true)) return;  // a server switch is under way
    Provider* provider = Provider::Instance();
    // The channel is closed before the popup opens. CloseConnection is the end that the client
    // asks for, so this logout is not also reported through ChannelLost.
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
    // The test is for presence, not for value: a level or xp of 0 that was read passes. If either
    // one is missing, neither is applied.
    if (!level || !xp) {
        Log::Warning("level or xp is no whole number: dropped");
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
    // A payload lacking either field is ignored silently, while a playerId that is there but
    // unreadable gets the warning below.
    if (!roomId || !data.data.Contains("playerId")) return;
    std::optional<int> playerId = payload::Int(data.data, "playerId");
    if (!playerId) {
        Log::Warning("playerId is no whole number: dropped");
        return;
    }
    // Guards against a late message: once the player has moved from room "12" to "15", a leave for
    // "12" must not clear him from the new table.
    if (*roomId != OwnRoomId()) {
        Log::Warning("the player left room " + *roomId +
                     ", not the one he is at: dropped");
        return;
    }
    LeaveRoomEventObject leave;
    leave.roomId = *roomId;
    leave.playerId = *playerId;
    if (RoomEvents* room = RoomHook(data.eventType)) room->SetLeaveRoom(leave);
}

void StompMessageHandler::ConnectedEvent(const PlayerMessageData&) {
    Provider* provider = Provider::Instance();
    // PlayerChain has already matched the target with the own channel, so the login to the game
    // socket follows only the own player's event. The payload is not needed.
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
        Log::Warning("chains not built yet: frame dropped");
        return;
    }
    auto envelope = core::json::Read<RoomMessageData>(text);
    if (!envelope) {
        Log::Warning("not a room envelope: " +
                     envelope.error().Describe());
        return;
    }
    // The envelope is moved out of the read result, and the text goes along because the payloads
    // of its events lie in it.
    Arrived(*std::move(envelope), text);
}

void StompMessageHandler::RoomMessage(RoomMessageData&& envelope, std::string_view text) {
    if (viewRoomMessage) {
        Log::Info("Time: " + std::to_string(world().clock().RealTime()) +
                  "  Room Message:   " + std::string(text));
    }
    if (!isInit) {
        Log::Warning("chains not built yet: frame dropped");
        return;
    }
    Arrived(std::move(envelope), text);
}

void StompMessageHandler::Arrived(RoomMessageData&& envelope, std::string_view text) {
    // Tested before TableReady to keep the order. If frames 5 and 6 are held and the table has
    // just become ready, frame 7 must queue as the third; applied at once, it would overtake both.
    if (!held_.empty()) {
        Hold(std::move(envelope), text);
        return;
    }
    if (TableReady()) {
        RoomHandlerEntryPoint(envelope, text);
        return;
    }
    // With no table ready and the application outside the Room state, no table is being built that
    // could take the frame, so holding it would serve nothing.
    if (CurrentApplicationState() != ApplicationState::Room) {
        Log::Info("not at a table: room frame dropped");
        return;
    }
    Hold(std::move(envelope), text);
}

void StompMessageHandler::Hold(RoomMessageData&& envelope, std::string_view text) {
    // A frame of another room is never applied: it takes no place among the held ones.
    if (std::optional<std::string> refusal = roomGate_.Refusal(envelope, OwnRoomId())) {
        Log::Warning(envelope.eventType + " frame dropped: " + *refusal);
        return;
    }
    // With a limit of 64, the 65th frame finds 64 held: those are dropped and the 65th with them.
    // Setting outOfStep_ makes Dispatch refuse what follows, since later frames would be applied
    // to a table that missed 65.
    if (held_.size() >= kMaxHeldRoomFrames) {
        // The frames to come build on the dropped ones: the frame goes with them, and so do
        // those after it until the table can be trusted again.
        DropHeld("more than " + std::to_string(kMaxHeldRoomFrames) + " room frames held");
        outOfStep_ = true;
        return;
    }
    // Pushed before the coroutine may start, so that it finds the frame. While one is still
    // running no second is started; it picks up whatever has been added by the time it drains the
    // queue.
    held_.push_back({std::string(text), std::move(envelope)});
    // A hold that ended (its object's deactivation, say) takes up the queue again.
    if (hold_.Done()) hold_ = StartCoroutine(WaitInitAndSend(), "WaitInitAndSend");
}

void StompMessageHandler::RoomHandlerEntryPoint(const RoomMessageData& data,
                                                std::string_view text) {
    // Arrived comes here on TableReady alone, without looking at the application state, so the
    // state is tested here.
    if (CurrentApplicationState() != ApplicationState::Room) {
        Log::Info("not at a table: frame dropped");
        return;
    }
    Dispatch(data, text);
}

engine::Task StompMessageHandler::WaitInitAndSend() {
    while (!TableReady()) {
        co_await engine::EndOfFrame();
        // Tested after each wait, so leaving the table ends the hold within a frame. No outOfStep_
        // is set here: the table that missed these frames is being left.
        if (CurrentApplicationState() != ApplicationState::Room) {
            DropHeld("left the table before it was ready");
            co_return;
        }
    }
    // One more frame passes after the table reports ready, even if it was ready from the start.
    // Frames that arrive in this gap still join the queue, as held_ is not empty.
    co_await engine::EndOfFrame();
    while (!held_.empty()) {
        // The frame is taken out of the queue before it is applied, so a handler that ends up
        // clearing or extending held_ does not pull the text and envelope from under Dispatch. The
        // queue is drained without a further wait.
        HeldRoomFrame next = std::move(held_.front());
        held_.pop_front();
        Dispatch(next.envelope, next.text);
    }
}

void StompMessageHandler::DropHeld(const std::string& why) {
    // The count is read before the clear. Neither outOfStep_ nor the running coroutine is touched:
    // the caller decides on the flag, and the coroutine ends by itself when it finds the queue
    // empty.
    Log::Info(why + ": " +
              std::to_string(held_.size()) + " room frames dropped");
    held_.clear();
}

void StompMessageHandler::FreshTable() {
    roomGate_.Restart();
    outOfStep_ = false;
    // Frames held so far came before the table now described: it holds what they tell.
    if (!held_.empty()) DropHeld("a new snapshot of the table");
}

void StompMessageHandler::Dispatch(const RoomMessageData& data, std::string_view text) {
    // Asked again even for frames that passed in Hold, because the room and the last applied index
    // may have changed while they waited. It also comes before the outOfStep_ test, so a refused
    // frame cannot end the wait for a new hand.
    if (std::optional<std::string> refusal = roomGate_.Refusal(data, OwnRoomId())) {
        Log::Warning(data.eventType +
                     " frame dropped: " + *refusal);
        return;
    }
    // Null for any other event type and for a RoomEvent without a list; `from` is then a
    // placeholder that is never read.
    const std::vector<RoomData>* events =
        data.eventType == "RoomEvent" && data.data.events ? &*data.data.events : nullptr;
    auto from = events ? events->begin() : std::vector<RoomData>::const_iterator();
    if (outOfStep_) {
        // Events ahead of the hand's start belong to the hand with the gap and are skipped: with
        // the start at index 2 of four events, two are skipped and two applied. An inbox frame has
        // no events, so it is dropped during the wait.
        if (events) from = HandStart(*events);
        if (!events || from == events->end()) {
            Log::Info(data.eventType + " frame dropped: the table waits for a new hand since "
                                       "room frames were lost");
            return;
        }
        Log::Info("a new hand: room frames are applied again");
        outOfStep_ = false;
    }
    // Marked before the events run, so a batch that breaks off halfway still counts as applied and
    // is not run a second time. Frames dropped above never get here and leave the last index as it
    // was.
    roomGate_.Applied(data);
    if (events) {
        for (auto event = from; event != events->end(); ++event) {
            // A false result stops the rest of the batch, since later events build on the earlier
            // ones.
            if (!room_chain::Apply(*event, text)) return;
        }
    } else if (data.eventType == "InboxEvent") {
        InBoxHandler(data.data.others);
    }
}

void StompMessageHandler::InBoxHandler(const JsonTable& data) {
    InBoxEventData inbox;
    // A missing or unreadable playerId becomes 0 and a missing gameId an empty string; neither
    // stops the event.
    inbox.playerId = payload::Int(data, "playerId").value_or(0);
    inbox.gameId = payload::Text(data, "gameId").value_or("");
    // An absent "value" leaves the default one in place and the event goes on, whereas a value
    // that is present but unreadable drops the whole event.
    if (const core::json::JsonValue* value = data.Find("value")) {
        auto read = core::json::Read<InBoxEventData::Value>(*value);
        if (!read) {
            Log::Warning("value not read: " +
                         read.error().Describe());
            return;
        }
        inbox.value = *std::move(read);
    }
    if (RoomEvents* room = RoomHook("InboxEvent")) room->SetInboxEvent(inbox);
}
