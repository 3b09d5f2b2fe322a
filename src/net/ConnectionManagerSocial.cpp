// Social requests.
#include "core/holders/DirectoryHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/Achievements.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/SignInSettings.h"

using engine::Log;

namespace {

std::string AccountToken() {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->user ? directory->user->authToken : std::string();
}

// A handler that only writes the reply to the log.
ConnectionManager::ReplyHandler LogReply(std::string method) {
    return [method = std::move(method)](const std::string& reply) {
        Log::Info("[ConnectionManager][" + method + "] " + method + " responce: " + reply);
    };
}

}  // namespace

void ConnectionManager::GetAchievements() {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("game", std::string(SignInSettings::kGame));
    Get(ConstantData::CASINO_PATH, ConstantData::CASINO_ACHIVMENTS, fields,
        Reply(&ConnectionManager::GetAchievementsResponce));
}

void ConnectionManager::GetAchievementsResponce(const std::string& reply) {
    auto catalogue = core::json::Read<Achievements>(reply);
    const bool absent = !catalogue && catalogue.error().kind == core::json::ReadErrorKind::Empty;
    if (!catalogue && !absent) {
        Log::Error("[ConnectionManager][GetAchievementsResponce] no achievement catalogue (" +
                   catalogue.error().Describe() + "); the one held is kept");
        return;
    }
    if (DirectoryHolder* directory = DirectoryHolder::Instance())
        directory->achievements =
            absent ? std::nullopt : std::optional<Achievements>(*std::move(catalogue));
    popups_.CloseRequestLoader();
}

void ConnectionManager::SendBuddyRefuse(const std::string& userId) {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("id", userId);
    SetRequest(
        PostRequest(ConstantData::Url(ConstantData::CASINO_PATH, ConstantData::CASINO_REFUSE),
                    fields),
        LogReply("SendBuddyRefuse"));
}

void ConnectionManager::ReadEvent(const std::string& eventId) {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("id", eventId);
    SetRequest(PostRequest(ConstantData::Url(ConstantData::CASINO_PATH,
                                             ConstantData::CASINO_USERS_READ_EVENT),
                           fields),
               LogReply("ReadEvent"));
}

void ConnectionManager::SendBuddyRequest(const std::string& userId, ReplyHandler callback) {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("id", userId);
    Post(ConstantData::CASINO_PATH, ConstantData::CASINO_REQUEST, fields, std::move(callback));
}

void ConnectionManager::SendBuddyDelete(const std::string& userId, ReplyHandler callback) {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("id", userId);
    Post(ConstantData::CASINO_PATH, ConstantData::CASINO_DELETE, fields, std::move(callback));
}

namespace {

// The fields of an ignore or forgive request: whose chat or gifts.
FieldSet IgnoreFields(const std::string& userId, const char* what) {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("id", userId);
    fields.AddField("what", what);
    return fields;
}

}  // namespace

void ConnectionManager::BlockInChat(const std::string& userId, ReplyHandler callback) {
    Log::Info("[ConnectionManager][BlockInChat] block id: " + userId);
    Post(ConstantData::CASINO_PATH, ConstantData::CASINO_USERS_IGNORE, IgnoreFields(userId, "chat"),
         std::move(callback));
}

void ConnectionManager::UnBlockInChat(const std::string& userId, ReplyHandler callback) {
    Post(ConstantData::CASINO_PATH, ConstantData::CASINO_USERS_FORGIVE,
         IgnoreFields(userId, "chat"), std::move(callback));
}

void ConnectionManager::BlockGiftUser(const std::string& userId, ReplyHandler callback) {
    Post(ConstantData::CASINO_PATH, ConstantData::CASINO_USERS_IGNORE,
         IgnoreFields(userId, "gifts"), std::move(callback));
}

void ConnectionManager::UnBlockGiftUser(const std::string& userId, ReplyHandler callback) {
    Post(ConstantData::CASINO_PATH, ConstantData::CASINO_USERS_FORGIVE,
         IgnoreFields(userId, "gifts"), std::move(callback));
}

void ConnectionManager::GetGiftsIgnored(ReplyHandler callback) {
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("what", "gifts");
    Get(ConstantData::CASINO_PATH, ConstantData::CASINO_GIFTS_GET_BLOCKED_USERS, fields,
        std::move(callback));
}
