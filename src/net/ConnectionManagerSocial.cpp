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
