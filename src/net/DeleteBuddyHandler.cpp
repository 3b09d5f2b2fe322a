#include "net/DeleteBuddyHandler.h"

#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/json/JsonReader.h"
#include "core/records/StatusReplies.h"
#include "core/records/UserProfile.h"
#include "engine/log/Log.h"

std::shared_ptr<ConnectionManager::DeleteBuddyHandler>
ConnectionManager::DeleteBuddyHandler::Create(std::string userId, ProfileSource profile) {
    return std::shared_ptr<DeleteBuddyHandler>(
        new DeleteBuddyHandler(std::move(userId), std::move(profile)));
}

ConnectionManager::DeleteBuddyHandler::DeleteBuddyHandler(std::string userId, ProfileSource profile)
    : userId(std::move(userId)), profile_(std::move(profile)) {}

ConnectionManager::ReplyHandler ConnectionManager::DeleteBuddyHandler::GetResponce() {
    return [self = shared_from_this()](const std::string& reply) {
        self->SendBuddyDelete_Response(reply);
    };
}

void ConnectionManager::DeleteBuddyHandler::SendBuddyDelete_Response(const std::string& reply) {
    const EventManager* events =
        Provider::Instance() ? Provider::Instance()->EventManager() : nullptr;
    if (events) events->SendOnBuddyResponce(false);
    engine::Log::Info(
        "[DeleteBuddyHandler][SendBuddyDelete_Response] <color=green> SendBuddyDelete_Response: "
        "</color>" +
        reply);
    auto answer = core::json::Read<ResponceDefaultData>(reply);
    if (!answer || !answer->success) return;
    const UserProfile* profile = profile_ ? profile_() : nullptr;
    if (!profile || !profile->info || !events) return;
    events->SenBuddyStateUpdate(std::to_string(profile->info->id), userId, false);
}
