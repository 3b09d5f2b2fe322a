/*
 * Turns the reply to a buddy removal into events for the screens: one for any reply, a second only
 * after a confirmed removal.
 */
#include "net/DeleteBuddyHandler.h"

#include "core/EventManager.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/StatusReplies.h"
#include "engine/log/Log.h"

std::shared_ptr<ConnectionManager::DeleteBuddyHandler>
ConnectionManager::DeleteBuddyHandler::Create(std::string userId) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<DeleteBuddyHandler>(new DeleteBuddyHandler(std::move(userId)));
}

ConnectionManager::DeleteBuddyHandler::DeleteBuddyHandler(std::string userId)
    : userId(std::move(userId)) {}

ConnectionManager::ReplyHandler ConnectionManager::DeleteBuddyHandler::GetResponse() {
    // Capturing the shared pointer, not a bare this, keeps userId valid until the reply arrives.
    return [self = shared_from_this()](const std::string& reply) {
        self->SendBuddyDelete_Response(reply);
    };
}

void ConnectionManager::DeleteBuddyHandler::SendBuddyDelete_Response(const std::string& reply) {
    const EventManager* events = services::Bus();
    // Sent before the reply is parsed, so it also goes out when the removal failed.
    if (events) events->SendOnBuddyResponse(false);
    engine::Log::Info(" SendBuddyDelete_Response: " +
                      reply);
    auto answer = core::json::Read<ResponseDefaultData>(reply);
    if (!answer || !answer->success) return;
    PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userProfile || !player->userProfile->info || !events) return;
    // The own id comes first, then the removed buddy's.
    events->SenBuddyStateUpdate(std::to_string(player->userProfile->info->id), userId, false);
}
