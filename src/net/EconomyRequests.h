#pragma once

// The declarations of the economy's requests to the account server.
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"

namespace requests::economy {

using engine::HttpMethod;
using CM = ConnectionManager;

// Values: the receiver's id, the gift's id, the game's id.
inline const Request kSendGift{"SendGift",
                               Server::Account,
                               HttpMethod::Post,
                               ConstantData::CASINO_GIFTS_SEND,
                               {AccountToken(), Value("user_id"), Value("id"), Value("game_id")},
                               &CM::SendGiftResponse};

// The chip transfer of a purchase for another player; values: his id, the product's id.
inline const Request kSendChips{"TrySendChips",
                                Server::Account,
                                HttpMethod::Post,
                                ConstantData::CASINO_GIFTS_SEND_CHIPS,
                                {AccountToken(), Value("user_id"), Value("id")},
                                ToCaller{}};

// The store's settings; values: the platform.
inline const Request kPayments{"GetPayments", Server::Account, HttpMethod::Get,
                               ConstantData::PAYMENTS, {AccountToken(), Value("platform")},
                               ToCaller{}};

}  // namespace requests::economy
