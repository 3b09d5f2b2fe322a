// The one-to-one match handshake: a challenge, its answer and the announcement of the match room
// travel as private messages between the two players' clients.
//
// Each side keeps the challenge in play (PlayerHolder.pvpPending on the challenger's side,
// pvpAccepted on the challenged side) and takes an answer or an announcement only from that
// opponent, with that challenge's number, once: a message that anyone else could send never
// makes the player leave his table or join a room. A player at no table goes straight on to the
// match room; every step that waits for the server ends on its event or after kPvpStepSeconds.
#include <random>
#include <string>

#include "core/AntiSpamManager.h"
#include "core/EventManager.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/Message.h"
#include "engine/log/Log.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/Payload.h"
#include "net/PlayerHandler.h"
#include "net/PlayerPopups.h"

using core::json::JsonTable;
using engine::Log;

namespace {

constexpr const char* kMatchSeats = "2";

// A challenge's number: a random integer from 0 to 65484, as decimal text.
std::string FreshAaid() {
    static std::mt19937 random{std::random_device{}()};
    return std::to_string(std::uniform_int_distribution<int>(0, 65484)(random));
}

std::string OwnPhoto() {
    const PlayerHolder* holder = PlayerHolder::Instance();
    return holder && holder->userInfo() ? holder->userInfo()->photo : std::string();
}

bool Matches(const std::optional<PlayerHolder::PvpChallenge>& challenge,
             const std::string& senderId, const std::string& aaid) {
    return challenge && challenge->opponentId == senderId && challenge->aaid == aaid;
}

// The small bet and the turn's seconds of the match room: those of the table the player has just
// left, or, when he was at none, the first of the choices offered for new rooms.
std::optional<std::pair<std::string, std::string>> MatchStakes(const PlayerHolder& holder) {
    if (holder.roomInfo && !holder.roomInfo->smallBet.IsZero() && holder.roomInfo->autoFold > 0)
        return std::pair{holder.roomInfo->smallBet.ToString(),
                         std::to_string(holder.roomInfo->autoFold)};
    const ConfigurationData* configuration = ConfigurationData::Instance();
    const auto loaded = configuration ? configuration->pokerConfiguration : nullptr;
    if (!loaded || !loaded->bets || loaded->bets->bets.empty() || !loaded->speeds ||
        loaded->speeds->speeds.empty())
        return std::nullopt;
    return std::pair{loaded->bets->bets.front().value.ToString(),
                     std::to_string(loaded->speeds->speeds.front().value)};
}

}  // namespace

// ---- the challenger ---------------------------------------------------------------------------

bool PlayerHandler::SendChallenge(const std::string& opponentId) {
    AntiSpamManager* antiSpam = services::AntiSpam();
    if (antiSpam && antiSpam->BlockMyPvPAntispam(opponentId)) return false;
    ConnectionManager* connection = services::Connection();
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!connection || !holder) {
        Log::Warning("no connection: no challenge to " + opponentId);
        return false;
    }
    const Message challenge("1x1", FreshAaid());
    holder->pvpPending = PlayerHolder::PvpChallenge{opponentId, *challenge.aaid};
    holder->pvpFailed = false;  // a cancel ended the challenge before, not this one
    connection->PvpRequest({opponentId}, challenge);
    return true;
}

// ---- the challenged player --------------------------------------------------------------------

void PlayerHandler::Start() {
    if (EventManager* bus = services::Bus())
        bus->OnPvpAnswer.Add(this, &PlayerHandler::AnswerChallenge);
}

void PlayerHandler::AnswerChallenge(const std::string& challengerId, const std::string& aaid,
                                    bool accepted) {
    if (accepted) {
        AcceptChallenge(challengerId, aaid);
    } else {
        RefuseChallenge(challengerId, aaid);
    }
}

void PlayerHandler::AcceptChallenge(const std::string& challengerId, const std::string& aaid) {
    if (PlayerHolder* holder = PlayerHolder::Instance())
        holder->pvpAccepted = PlayerHolder::PvpChallenge{challengerId, aaid};
    if (ConnectionManager* connection = services::Connection())
        connection->ProposalAccepted({challengerId}, Message("1x1_accept", aaid));
}

void PlayerHandler::RefuseChallenge(const std::string& challengerId, const std::string& aaid) {
    if (ConnectionManager* connection = services::Connection())
        connection->ProposalRefused({challengerId}, Message("1x1_refuse", aaid));
}

// ---- receiving --------------------------------------------------------------------------------

void PlayerHandler::GetPrivateMessage(const JsonTable& data) {
    const std::string text = payload::Text(data, "message").value_or("");
    if (text.empty()) return;
    auto message = core::json::Read<Message>(text);
    if (!message || !message->type) {
        Log::Warning("a private message that is no message: ignored");
        return;
    }
    const std::string senderId = payload::Text(data, "senderId").value_or("");
    if (senderId.empty()) {
        Log::Warning("a private message without its sender: ignored");
        return;
    }
    const std::string& type = *message->type;
    const std::string aaid = message->aaid.value_or("");
    const std::string senderName = payload::Text(data, "senderName").value_or("");
    const std::string senderPhoto = payload::Text(data, "senderPhoto").value_or("");
    if (type == "1x1") {
        AntiSpamManager* antiSpam = services::AntiSpam();
        if (antiSpam && antiSpam->BlockPvPAntispam(senderId)) {
            RefuseChallenge(senderId, aaid);
            return;
        }
        popups_.OpenPvpRequest({senderPhoto, OwnPhoto(), aaid, senderId});
    } else if (type == "1x1_refuse" || type == "1x1_accept") {
        TakeAnswer(type, senderId, aaid, senderName, senderPhoto);
    } else if (type == "1x1_failed") {
        // The challenger gave up: his request goes, and so does a challenge accepted from him.
        popups_.RemovePvpRequestPopup(senderId);
        PlayerHolder* holder = PlayerHolder::Instance();
        if (holder && holder->pvpAccepted && holder->pvpAccepted->opponentId == senderId)
            holder->pvpAccepted.reset();
    } else if (type == "1x1_ready") {
        TakeRoomReady(senderId, aaid, senderName, message->roomId.value_or(""));
    }
}

void PlayerHandler::TakeAnswer(const std::string& type, const std::string& senderId,
                               const std::string& aaid, const std::string& senderName,
                               const std::string& senderPhoto) {
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !Matches(holder->pvpPending, senderId, aaid)) {
        Log::Warning("\"" + type + "\" from " + senderId +
                     " answers no challenge in play: ignored");
        return;
    }
    holder->pvpPending.reset();
    if (type == "1x1_refuse") {
        if (AntiSpamManager* antiSpam = services::AntiSpam())
            antiSpam->AddToMyPvpRequestList(senderId);
        StartCoroutine(Wait_1X1_Decline(senderPhoto), "Wait_1X1_Decline");
        return;
    }
    if (holder->pvpFailed) {
        // The challenger cancelled his wait: the accepting player learns that it is over.
        holder->pvpFailed = false;
        if (ConnectionManager* connection = services::Connection())
            connection->PvpRequest({senderId}, Message("1x1_failed", FreshAaid()));
        return;
    }
    LeaveForTheMatch(CurrentRoom::PvpAccept, senderId, aaid, senderName, "");
}

void PlayerHandler::TakeRoomReady(const std::string& senderId, const std::string& aaid,
                                  const std::string& senderName, const std::string& roomId) {
    PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !Matches(holder->pvpAccepted, senderId, aaid)) {
        Log::Warning("\"1x1_ready\" from " + senderId +
                     " announces no challenge accepted here: ignored");
        return;
    }
    holder->pvpAccepted.reset();
    if (roomId.empty()) {
        Log::Warning("\"1x1_ready\" from " + senderId + " without its room: ignored");
        return;
    }
    LeaveForTheMatch(CurrentRoom::PvpReady, senderId, aaid, senderName, roomId);
}

void PlayerHandler::LeaveForTheMatch(CurrentRoom kind, const std::string& senderId,
                                     const std::string& aaid, const std::string& senderName,
                                     const std::string& roomId) {
    PlayerHolder* holder = PlayerHolder::Instance();
    ConnectionManager* connection = services::Connection();
    ApplicationControl* application = FindHook<ApplicationControl>();
    if (!holder || !connection || !application) {
        Log::Warning("no connection or application: the match is not prepared");
        return;
    }
    EndPvpStep();
    holder->SetPvpRoomData(senderId, aaid, senderName, roomId);
    tableKind_ = application->GetCurrentRoom();
    application->SetCurrentRoom(kind);
    if (application->State() != ApplicationState::Room) {
        // At no table: nothing to leave.
        LeaveRoom(RequestStatus::Done);
        return;
    }
    pvpStep_ = PvpStep::Leaving;
    connection->LeaveRoomEvent.Add(this, &PlayerHandler::LeaveRoom);
    connection->LeaveRoomRefused.Add(this, &PlayerHandler::TableNotLeft);
    StartCoroutine(PvpStepTimeOut(++pvpStepCount_), "PvpStepTimeOut");
    connection->GetLeaveRoom();
}

void PlayerHandler::LeaveRoom(RequestStatus status) {
    if (status != RequestStatus::Done) {
        TableNotLeft();
        return;
    }
    ConnectionManager* connection = services::Connection();
    if (connection) {
        connection->LeaveRoomEvent.Remove(this, &PlayerHandler::LeaveRoom);
        connection->LeaveRoomRefused.Remove(this, &PlayerHandler::TableNotLeft);
    }
    pvpStep_ = PvpStep::None;
    PlayerHolder* holder = PlayerHolder::Instance();
    ApplicationControl* application = FindHook<ApplicationControl>();
    if (!holder || !connection || !application) return;
    holder->pvpRoomData.message.gameType = "poker";
    switch (application->GetCurrentRoom()) {
        case CurrentRoom::PvpAccept:
            CreateMatchRoom();
            break;
        case CurrentRoom::PvpReady:
            // The announced room's join ends the step; one that fails gives the match up.
            pvpStep_ = PvpStep::Joining;
            connection->JoinRoomEvent.Add(this, &PlayerHandler::AnnouncedRoomJoined);
            connection->JoinRoomRefused.Add(this, &PlayerHandler::JoinRefused);
            connection->GetJoinRoom(holder->pvpRoomData.message.roomId, "", "poker");
            break;
        default:
            application->SetCurrentRoom(CurrentRoom::Public);
            break;
    }
}

void PlayerHandler::CreateMatchRoom() {
    PlayerHolder* holder = PlayerHolder::Instance();
    ConnectionManager* connection = services::Connection();
    const auto stakes = holder ? MatchStakes(*holder) : std::nullopt;
    if (!connection || !stakes) {
        Log::Warning("no stakes for the match room: it is not created");
        GiveUpTheMatchRoom();
        return;
    }
    // The lobby channel announces the room, and the join of it raises JoinRoomEvent. A match
    // room is a cash table, joined through the "poker" path even by a player who has chosen no
    // lobby since he signed in or comes from a Sit'n'Go.
    holder->gameType = "poker";
    pvpStep_ = PvpStep::Joining;
    connection->JoinRoomEvent.Add(this, &PlayerHandler::JoinRoomEvent);
    connection->JoinRoomRefused.Add(this, &PlayerHandler::JoinRefused);
    StartCoroutine(PvpStepTimeOut(++pvpStepCount_), "PvpStepTimeOut");
    connection->CreateRoom(holder->pvpRoomData.message.roomName, stakes->first, kMatchSeats,
                           stakes->second, "");
}

void PlayerHandler::JoinRoomEvent(RequestStatus status) {
    EndPvpStep();
    if (status != RequestStatus::Done) {
        Log::Warning("the match room was not joined: no announcement");
        GiveUpTheMatchRoom();
        return;
    }
    PlayerHolder* holder = PlayerHolder::Instance();
    ConnectionManager* connection = services::Connection();
    if (!holder || !connection || !holder->roomInfo) return;
    holder->pvpRoomData.message.roomId = holder->roomInfo->roomId;
    connection->RoomReady(holder->pvpRoomData.receivers, holder->pvpRoomData.message);
}

void PlayerHandler::AnnouncedRoomJoined(RequestStatus status) {
    EndPvpStep();
    if (status == RequestStatus::Done) return;
    Log::Warning("the announced match room was not joined");
    GiveUpTheMatchRoom();
}

void PlayerHandler::TableNotLeft() {
    const bool atTable = pvpStep_ == PvpStep::Leaving;
    EndPvpStep();
    Log::Warning("the table was not left: the match is not prepared");
    if (!atTable) return;
    if (ApplicationControl* application = FindHook<ApplicationControl>())
        application->SetCurrentRoom(tableKind_);
}

void PlayerHandler::JoinRefused() {
    EndPvpStep();
    Log::Warning("the match room was not joined: no announcement");
    GiveUpTheMatchRoom();
}

void PlayerHandler::GiveUpTheMatchRoom() {
    ApplicationControl* application = FindHook<ApplicationControl>();
    if (!application) return;
    application->SetCurrentRoom(CurrentRoom::Public);
    // The lobby he left his table for waits under its loader for the match room, with no list
    // asked for: it opens again on its public tables, whose list takes the loader away.
    if (application->State() != ApplicationState::Lobby) return;
    const PlayerHolder* holder = PlayerHolder::Instance();
    application->SetLobby(holder ? holder->pokerType() : std::string());
}

void PlayerHandler::EndPvpStep() {
    if (ConnectionManager* connection = services::Connection()) {
        connection->LeaveRoomEvent.Remove(this, &PlayerHandler::LeaveRoom);
        connection->LeaveRoomRefused.Remove(this, &PlayerHandler::TableNotLeft);
        connection->JoinRoomEvent.Remove(this, &PlayerHandler::JoinRoomEvent);
        connection->JoinRoomEvent.Remove(this, &PlayerHandler::AnnouncedRoomJoined);
        connection->JoinRoomRefused.Remove(this, &PlayerHandler::JoinRefused);
    }
    pvpStep_ = PvpStep::None;
    ++pvpStepCount_;
}

engine::Task PlayerHandler::PvpStepTimeOut(std::uint64_t step) {
    co_await engine::WaitSeconds(kPvpStepSeconds);
    if (step != pvpStepCount_ || pvpStep_ == PvpStep::None) co_return;
    const bool atTable = pvpStep_ == PvpStep::Leaving;
    Log::Warning(atTable ? "the table's leave was never confirmed" : "the match room never came");
    EndPvpStep();
    // Still at his table the player keeps its kind; after a leave he is at none.
    if (!atTable) {
        GiveUpTheMatchRoom();
    } else if (ApplicationControl* application = FindHook<ApplicationControl>()) {
        application->SetCurrentRoom(tableKind_);
    }
}

// ---- the declined notice ----------------------------------------------------------------------

engine::Task PlayerHandler::Wait_1X1_Decline(std::string senderPhoto) {
    co_await engine::WaitSeconds(1);
    ViewPvPDecline(senderPhoto);
}

void PlayerHandler::ViewPvPDecline(const std::string& senderPhoto) {
    if (PlayerHolder* holder = PlayerHolder::Instance()) holder->pvpFailed = false;
    popups_.ClosePvpRequestWait();
    popups_.OpenPvpDeclined({senderPhoto, OwnPhoto(), "pvp_declined"});
}
