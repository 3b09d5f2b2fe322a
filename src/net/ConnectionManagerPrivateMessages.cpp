// Private messages between players.
#include "data/json/JsonWriter.h"
#include "data/records/PvpData.h"
#include "net/ConnectionManager.h"
#include "net/PrivateMessageRequests.h"

using namespace requests::private_message;

namespace {

// The message arrives already serialised, so the result is JSON text wrapped with its receivers in
// a second record and serialised again. Callers therefore pass a request one single value,
// whatever the number of receivers.
std::string Payload(std::string message, const std::vector<std::string>& receivers) {
    return core::json::ToJson(PvpData{std::move(message), receivers});
}

}  // namespace

void ConnectionManager::PvpRequest(const std::vector<std::string>& receivers,
                                   const Message& message) {
    Send(kPvpRequest, {Payload(core::json::ToJson(message), receivers)});
}

void ConnectionManager::ProposalAccepted(const std::vector<std::string>& receivers,
                                         const Message& message) {
    Send(kProposalAccepted, {Payload(core::json::ToJson(message), receivers)});
}

void ConnectionManager::ProposalRefused(const std::vector<std::string>& receivers,
                                        const Message& message) {
    Send(kProposalRefused, {Payload(core::json::ToJson(message), receivers)});
}

// Takes the message by value, unlike the three requests above, because it changes a field before
// serialising; the caller's copy stays as it was.
void ConnectionManager::RoomReady(const std::vector<std::string>& receivers,
                                  PvpRoomReady::Message message) {
    // Overwrites whatever game type the caller set, and has to come before ToJson to be part of
    // the text sent.
    message.gameType = "QZ_POKER";
    Send(kRoomReady, {Payload(core::json::ToJson(message), receivers)});
}
