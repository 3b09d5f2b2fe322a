#pragma once

// The declarations of the table's requests to the game server. They go to the table paths of the
// player's game kind; their replies are only logged (what came of each arrives on the realtime
// channel).
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"

namespace requests::table {

using engine::HttpMethod;

// A table request with the game token first and then the given fields.
inline Request Action(std::string_view name, std::string_view path,
                      std::initializer_list<Field> fields = {}) {
    Request request{name, Server::Game, HttpMethod::Post, path, {GameToken()}, ToLog{}};
    request.fields.insert(request.fields.end(), fields);
    return request;
}

// Values: the buy-in and the place.
inline const Request kSitDown =
    Action("SitDown", ConstantData::POKER_SIT_IN, {Value("buyIn"), Value("placeId")});
inline const Request kStopGame = Action("StopGame", ConstantData::POKER_STOP_PLAYING);
inline const Request kAddToWaitList =
    Action("AddToWaitList", ConstantData::POKER_JOIN_WAITING_LIST, {Value("buyIn")});
inline const Request kRemoveFromWaitList =
    Action("RemoveFromWaitList", ConstantData::POKER_LEAVE_WAITING_LIST);
inline const Request kCall = Action("Call", ConstantData::CALL);
inline const Request kCheck = Action("Check", ConstantData::CHECK);
inline const Request kFold = Action("Fold", ConstantData::FOLD);
inline const Request kAllIn = Action("AllIn", ConstantData::ALL_IN);
// Amounts go as plain decimal text with "." and the scale they carry ("12.50").
inline const Request kBet = Action("Bet", ConstantData::BET, {Value("amount")});
inline const Request kRaise = Action("Raise", ConstantData::RAISE, {Value("amount")});
// The pot-sized and half-pot bets that the caller worked out, sent as bets.
inline const Request kPot = Action("Pot", ConstantData::BET, {Value("amount")});
inline const Request kHalfPot = Action("HalfPot", ConstantData::BET, {Value("amount")});
inline const Request kRebuy = Action("Rebuy", ConstantData::REBUY, {Value("buyIn")});
inline const Request kSitOut = Action("SitOut", ConstantData::SIT_OUT);
inline const Request kSitBack = Action("SitBack", ConstantData::SIT_BACK);
// Values: the JSON object {"show":true} or {"show":false}.
inline const Request kShowMuck = Action("ShowMuck", ConstantData::SHOW_MUCK, {Value("data")});
inline const Request kSendChatMsg =
    Action("SendChatMsg", ConstantData::SEND_MESSAGE, {Value("message")});

}  // namespace requests::table
