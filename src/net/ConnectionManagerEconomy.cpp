// Economy requests.
#include "data/json/JsonReader.h"
#include "data/json/JsonWriter.h"
#include "data/records/Bonuses.h"
#include "data/records/LogData.h"
#include "data/records/BaseResponse.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/EconomyRequests.h"
#include "net/PlayerHandler.h"

using engine::Log;

void ConnectionManager::SendGift(const std::string& user_id, const std::string& gift_id,
                                 const std::string& game_id) {
    // Values are passed by position, so their order has to match what the request expects: player,
    // gift, game.
    Send(requests::economy::kSendGift, {user_id, gift_id, game_id});
}

void ConnectionManager::SendGiftResponse(const std::string& reply) {
    Log::Info(reply);
    auto answer = core::json::Read<BaseResponse>(reply);
    // The popup is for a refusal that could be read. An empty or unreadable reply leaves no more
    // than the log line above.
    if (answer && !answer->success) popups_.ShowServerError(*answer);
}

void ConnectionManager::GetPayments(const std::string& platform, ReplyHandler reply) {
    Send(requests::economy::kPayments, {platform}, std::move(reply));
}

void ConnectionManager::GetAvailableGifts(ReplyHandler callback) {
    Send(requests::economy::kAvailableGifts, {}, std::move(callback));
}

void ConnectionManager::AcceptGift(const std::string& gift_id) {
    Send(requests::economy::kAcceptGift, {gift_id});
}

void ConnectionManager::RefuseGift(const std::string& gift_id) {
    Send(requests::economy::kRefuseGift, {gift_id});
}

// The handler comes first here and the player id second, the reverse of SendChips.
void ConnectionManager::GetChipsLimit(ReplyHandler callback, const std::string& user_id) {
    Send(requests::economy::kChipsLimit, {user_id}, std::move(callback));
}

void ConnectionManager::SendChips(const std::string& user_id, ReplyHandler callback) {
    Send(requests::economy::kSendChips, {user_id}, std::move(callback));
}

// Returns what Send reports, so the caller of a paid transfer can tell whether the request went
// out at all. The log line names the player but not the product.
bool ConnectionManager::SendBuyChips(const std::string& user_id, const std::string& product_id,
                                     ReplyHandler callback) {
    Log::Info("chip transfer of a purchase for player " + user_id);
    return Send(requests::economy::kSendBuyChips, {user_id, product_id}, std::move(callback));
}

bool ConnectionManager::PaymentVerification(const BuyData& purchase,
                                            const std::string& request_id,
                                            ReplyHandler callback) {
    return Send(requests::economy::kPaymentVerification,
         {purchase.details, purchase.product, purchase.order_id, request_id, purchase.platform,
          purchase.currency, purchase.value},
         std::move(callback));
}

void ConnectionManager::ServerLog(const LogData& data) {
    // The whole record travels as a single value, already written out as JSON text.
    Send(requests::economy::kServerLog, {core::json::ToJson(data)});
}

void ConnectionManager::CollectBonus(const std::string& type) {
    Send(requests::economy::kCollectBonus, {type});
}

// The reply ends in one of three ways: it cannot be read, it goes to the player handler, or there
// is no handler to take it. The first and the last leave a warning in the log.
void ConnectionManager::CollectBonusResponse(const std::string& reply) {
    auto bonus = core::json::Read<Collect_TimeBonus>(reply);
    if (!bonus) {
        Log::Warning("time bonus reply not read: " + bonus.error().Describe());
    } else if (PlayerHandler* players = PlayerHandler::Instance()) {
        players->GetTimeBonus(*bonus);
    } else {
        Log::Warning("no player handler for the time bonus");
    }
    // Runs after each of the three outcomes, so the bonus state is asked for again from the server
    // even when the collect reply was of no use. GetUserTimeBonus itself sends nothing without a
    // signed-in user.
    GetUserTimeBonus();
}

void ConnectionManager::BragToFriend(const std::string& user_id, ReplyHandler callback) {
    Send(requests::economy::kBragToFriend, {user_id}, std::move(callback));
}
