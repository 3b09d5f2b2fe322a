#pragma once

// The declarations of the economy's requests to the account server.
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"

namespace requests::economy {

using engine::HttpMethod;
using CM = ConnectionManager;

// The gift catalogue of the table.
inline const Request kAvailableGifts{"GetAvailableGifts", Server::Account, HttpMethod::Get,
                                     ConstantData::CASINO_GIFTS,
                                     {AccountToken(), Fixed("type", "table")}, ToCaller{}};

// Values: the receiver's id, the gift's id, the game's id.
inline const Request kSendGift{"SendGift",
                               Server::Account,
                               HttpMethod::Post,
                               ConstantData::CASINO_GIFTS_SEND,
                               {AccountToken(), Value("user_id"), Value("id"), Value("game_id")},
                               &CM::SendGiftResponse};

// Values: the gift's id.
inline const Request kAcceptGift{"AcceptGift", Server::Account, HttpMethod::Post,
                                 ConstantData::CASINO_GIFTS_ACCEPT, {AccountToken(), Value("id")}};
inline const Request kRefuseGift{"RefuseGift", Server::Account, HttpMethod::Post,
                                 ConstantData::CASINO_GIFTS_REFUSE, {AccountToken(), Value("id")}};

// The free-transfer allowance toward a player; values: his id.
inline const Request kChipsLimit{"GetChipsLimit", Server::Account, HttpMethod::Get,
                                 ConstantData::CASINO_GIFTS_GET_CHIPS_LIMIT,
                                 {AccountToken(), Value("user_id")}, ToCaller{}};

// A free chip transfer; values: the receiver's id.
inline const Request kSendChips{"SendChips", Server::Account, HttpMethod::Post,
                                ConstantData::CASINO_GIFTS_SEND_CHIPS,
                                {AccountToken(), Value("user_id")}, ToCaller{}};

// The chip transfer of a purchase for another player; values: his id, the product's id.
inline const Request kSendBuyChips{"SendBuyChips",
                                   Server::Account,
                                   HttpMethod::Post,
                                   ConstantData::CASINO_GIFTS_SEND_CHIPS,
                                   {AccountToken(), Value("user_id"), Value("id")},
                                   ToCaller{}};

// The validation of a store purchase; values in this order. The receipt ("details") is
// registered with the log's masking before it is handed over.
inline const Request kPaymentVerification{
    "PaymentVerification",
    Server::Account,
    HttpMethod::Post,
    ConstantData::PAYMENTS_VERIFICATION,
    {AccountToken(), Value("details"), Value("product"), Value("order_id"), Value("request_id"),
     Value("platform"), Value("currency"), Value("value")},
    ToCaller{}};

// The store's settings; values: the platform.
inline const Request kPayments{"GetPayments", Server::Account, HttpMethod::Get,
                               ConstantData::PAYMENTS, {AccountToken(), Value("platform")},
                               ToCaller{}};

// One purchase step for the server's log; values: the record's JSON.
inline const Request kServerLog{"ServerLog", Server::Account, HttpMethod::Post,
                                ConstantData::SERVER_LOG, {AccountToken(), Value("data")}};

// Collects a bonus; values: its type ("time").
inline const Request kCollectBonus{"CollectBonus", Server::Account, HttpMethod::Post,
                                   ConstantData::CASINO_USERS_COLLECT,
                                   {AccountToken(), Value("type")}, &CM::CollectBonusResponse};

// The own and a friend's ranks for a brag; values: the friend's id.
inline const Request kBragToFriend{"BragToFriend", Server::Account, HttpMethod::Get,
                                   ConstantData::CASINO_USERS_FRIEND,
                                   {AccountToken(), Value("id")}, ToCaller{}};

}  // namespace requests::economy
