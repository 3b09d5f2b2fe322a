// Social requests.
#include "core/holders/DirectoryHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/Achievements.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/SocialRequests.h"

using engine::Log;
using namespace requests::social;

void ConnectionManager::GetAchievements() {
    Send(kAchievements);
}

void ConnectionManager::GetAchievementsResponse(const std::string& reply) {
    auto catalogue = core::json::Read<Achievements>(reply);
    const bool absent = !catalogue && catalogue.error().kind == core::json::ReadErrorKind::Empty;
    if (!catalogue && !absent) {
        Log::Error("no achievement catalogue (" +
                   catalogue.error().Describe() + "); the one held is kept");
        return;
    }
    if (DirectoryHolder* directory = DirectoryHolder::Instance())
        directory->achievements =
            absent ? std::nullopt : std::optional<Achievements>(*std::move(catalogue));
    popups_.CloseRequestLoader();
}

void ConnectionManager::SendBuddyRefuse(const std::string& userId) {
    Send(kBuddyRefuse, {userId});
}

void ConnectionManager::ReadEvent(const std::string& eventId) {
    Send(kReadEvent, {eventId});
}

void ConnectionManager::SendBuddyRequest(const std::string& userId, ReplyHandler callback) {
    Send(kBuddyRequest, {userId}, std::move(callback));
}

void ConnectionManager::SendBuddyDelete(const std::string& userId, ReplyHandler callback) {
    Send(kBuddyDelete, {userId}, std::move(callback));
}

void ConnectionManager::BlockInChat(const std::string& userId, ReplyHandler callback) {
    Log::Info("block id: " + userId);
    Send(kBlockInChat, {userId}, std::move(callback));
}

void ConnectionManager::UnBlockInChat(const std::string& userId, ReplyHandler callback) {
    Send(kUnBlockInChat, {userId}, std::move(callback));
}

void ConnectionManager::BlockGiftUser(const std::string& userId, ReplyHandler callback) {
    Send(kBlockGiftUser, {userId}, std::move(callback));
}

void ConnectionManager::UnBlockGiftUser(const std::string& userId, ReplyHandler callback) {
    Send(kUnBlockGiftUser, {userId}, std::move(callback));
}

void ConnectionManager::GetGiftsIgnored(ReplyHandler callback) {
    Send(kGiftsIgnored, {}, std::move(callback));
}
