// Social requests.
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"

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
