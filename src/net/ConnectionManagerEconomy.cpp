// Economy requests.
#include "core/holders/DirectoryHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/BaseResponce.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"

using engine::Log;

void ConnectionManager::SendGift(const std::string& user_id, const std::string& gift_id,
                                 const std::string& game_id) {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    FieldSet fields;
    fields.AddField("authToken",
                    directory && directory->user ? directory->user->authToken : std::string());
    fields.AddField("user_id", user_id);
    fields.AddField("id", gift_id);
    fields.AddField("game_id", game_id);
    Post(ConstantData::CASINO_PATH, ConstantData::CASINO_GIFTS_SEND, fields,
         Reply(&ConnectionManager::SendGiftResponce));
}

void ConnectionManager::SendGiftResponce(const std::string& reply) {
    Log::Info("[ConnectionManager][SendGiftResponce] " + reply);
    auto answer = core::json::Read<BaseResponce>(reply);
    if (answer && !answer->success) popups_.ShowServerError(*answer);
}
