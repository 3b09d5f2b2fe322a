// Economy requests.
#include "data/json/JsonReader.h"
#include "data/records/BaseResponse.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/EconomyRequests.h"

using engine::Log;

void ConnectionManager::SendGift(const std::string& user_id, const std::string& gift_id,
                                 const std::string& game_id) {
    Send(requests::economy::kSendGift, {user_id, gift_id, game_id});
}

void ConnectionManager::SendGiftResponse(const std::string& reply) {
    Log::Info("" + reply);
    auto answer = core::json::Read<BaseResponse>(reply);
    if (answer && !answer->success) popups_.ShowServerError(*answer);
}

void ConnectionManager::GetPayments(const std::string& platform, ReplyHandler reply) {
    Send(requests::economy::kPayments, {platform}, std::move(reply));
}
