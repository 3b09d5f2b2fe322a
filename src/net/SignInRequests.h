#pragma once

// The declarations of the account sign-in and the game-server login.
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"
#include "net/SignInSettings.h"

namespace requests::signin {

using engine::HttpMethod;
using CM = ConnectionManager;

// Values: the social token, the device id, the app id, the build number and version, the stored
// xref and xsig.
inline const Request kFacebook{
    "SendFacebookAutorization", Server::Account, HttpMethod::Post,
    ConstantData::CASINO_AUTH_FACEBOOK,
    {Fixed("game", SignInSettings::kGame), Value("token"), Value("uid"),
     Fixed("platform", SignInSettings::kPlatform), Value("appId"), Value("buildNumber"),
     Value("buildVersion"), Value("xref"), Value("xsig")},
    &CM::LoginResponse};

// Values: the device id, the build number and version.
inline const Request kGuest{
    "SendGuestAuehorization", Server::Account, HttpMethod::Post, ConstantData::CASINO_AUTH_GUEST,
    {Fixed("game", SignInSettings::kGame), Value("uid"),
     Fixed("platform", SignInSettings::kPlatform), Value("buildNumber"), Value("buildVersion")},
    &CM::LoginResponse};

// Values: the saved token, the app id, the build number and version.
inline const Request kSaved{
    "SendSavedAutorization", Server::Account, HttpMethod::Post, ConstantData::CASINO_AUTH_TOKEN,
    {Fixed("game", SignInSettings::kGame), Value("authToken"), Value("appId"),
     Value("buildNumber"), Value("buildVersion"), Fixed("platform", SignInSettings::kPlatform)},
    &CM::LoginResponse};

// The game-server login; values: the account's game-server login and password.
inline const Request kGameLogin{"Login_Socket",
                                Server::Game,
                                HttpMethod::Post,
                                ConstantData::POKER_LOGIN,
                                {Value("login"), Value("password"), Fixed("v", "1")},
                                &CM::Login_SocketResponse};
// The same to the server the player chose.
inline const Request kGameLoginReconnect{"Login_SocketReconnect",
                                         Server::Game,
                                         HttpMethod::Post,
                                         ConstantData::POKER_LOGIN,
                                         {Value("login"), Value("password"), Fixed("v", "1")},
                                         &CM::Login_SocketReconnectResponse};
// The older game-server login, without the version field.
inline const Request kPokerLogin{"AuthorizationToPoker",
                                 Server::Game,
                                 HttpMethod::Post,
                                 ConstantData::POKER_LOGIN,
                                 {Value("login"), Value("password")},
                                 &CM::PokerLoginResponse};

inline const Request kEnterLobby{"LoginToGameSocket",        Server::Game,
                                 HttpMethod::Post,           "/lobby/enter",
                                 {GameToken()},              &CM::LoginToGameSocketResponse};

// Values: the JSON list of the own user id.
inline const Request kUserLocation{"GetCurrentUserLocation",
                                   Server::Game,
                                   HttpMethod::Post,
                                   ConstantData::USER_STATUS,
                                   {GameToken(), Value("data")},
                                   &CM::GetCurrentUserLocationResponse};

}  // namespace requests::signin
