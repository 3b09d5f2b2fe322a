/*
 * Declares the account server's requests as constants: each names its path, HTTP method and fields
 * in order, and says where the reply goes. ConnectionManager reads them: Prepare fills in the
 * Value fields from the caller and the token, and Send or SendThen routes the reply to the member,
 * function or caller named last.
 */
#pragma once

// The declarations of the account data's requests to the account server.
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"
#include "net/SignInSettings.h"

namespace requests::account {

using engine::HttpMethod;
using CM = ConnectionManager;

// BodyLog::ByHandler makes SendRequest log only the body's size, leaving the text to the reply's
// reader.
inline const Request kUserData{
    "GetUserData",          Server::Account,
    HttpMethod::Post,       ConstantData::CASINO_USERS_DETAILS,
    {Fixed("game", SignInSettings::kGame), Fixed("list", "blist"), AccountToken()},
    &CM::GetUserResponse,   BodyLog::ByHandler};
// Shares its path with the user data, time bonus and update requests; the fixed "list" field is
// what tells them apart, here "club". Being a GET, its fields go into the query string.
inline const Request kUserClub{"GetUserClub",
                               Server::Account,
                               HttpMethod::Get,
                               ConstantData::CASINO_USERS_DETAILS,
                               {Fixed("list", "club"), AccountToken()},
                               &CM::GetUserClubResponse};
// Differs from the club request only in its list, "bonuses", and its reply method.
inline const Request kUserTimeBonus{"GetUserTimeBonus",
                                    Server::Account,
                                    HttpMethod::Get,
                                    ConstantData::CASINO_USERS_DETAILS,
                                    {Fixed("list", "bonuses"), AccountToken()},
                                    &CM::GetUserTimeBonusResponse};
// Takes no values from the caller in spite of its name: the token and the fixed list are the whole
// form.
inline const Request kUpdateUserInfo{"UpdateUserInfo",
                                     Server::Account,
                                     HttpMethod::Post,
                                     ConstantData::CASINO_USERS_DETAILS,
                                     {AccountToken(), Fixed("list", "player")},
                                     &CM::GetUpdateUserInfoResponse};
// The own player record; the path's id is his id.
inline const Request kUserInfo{"GetUserInfo",
                               Server::Account,
                               HttpMethod::Get,
                               ConstantData::CASINO_USERS_INFO,
                               {AccountToken(), Fixed("game", SignInSettings::kGame)},
                               &CM::GetUserInfoResponse};

// Values: the new name.
inline const Request kUpdateProfile{
    "UpdateProfile", Server::Account, HttpMethod::Post, ConstantData::USER_UPDATE,
    {Value("name"), AccountToken()},
    +[](const std::string&) { engine::Log::Info("Name updated"); }};

// The same post, but ToCaller hands the reply to the callback given to Send, so the caller sees
// the outcome, with "" for a failed request.
inline const Request kUpdateProfileAnswered{"UpdateProfile",          Server::Account,
                                            HttpMethod::Post,         ConstantData::USER_UPDATE,
                                            {Value("name"), AccountToken()}, ToCaller{}};

// Values: the push token.
inline const Request kNotificationToken{
    "SendNotificationToken", Server::Account, HttpMethod::Post, ConstantData::PUSH_NOTIFICATION,
    {AccountToken(), Value("device"), Fixed("type", "firebase")},
    +[](const std::string& reply) {
        // Runs for a failed request too, and the text logged is then empty.
        engine::Log::Info(reply);
    }};

}  // namespace requests::account
