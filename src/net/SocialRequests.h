#pragma once

// The declarations of the social requests to the account server.
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"
#include "net/SignInSettings.h"

namespace requests::social {

using engine::HttpMethod;
using CM = ConnectionManager;

inline const Request kAchievements{"GetAchievements",
                                   Server::Account,
                                   HttpMethod::Get,
                                   ConstantData::CASINO_ACHIEVEMENTS,
                                   {AccountToken(), Fixed("game", SignInSettings::kGame)},
                                   &CM::GetAchievementsResponse};

// Values: the player's or the event's id.
inline const Request kBuddyRefuse{"SendBuddyRefuse", Server::Account, HttpMethod::Post,
                                  ConstantData::CASINO_REFUSE, {AccountToken(), Value("id")}};
inline const Request kReadEvent{"ReadEvent", Server::Account, HttpMethod::Post,
                                ConstantData::CASINO_USERS_READ_EVENT,
                                {AccountToken(), Value("id")}};
inline const Request kBuddyRequest{"SendBuddyRequest",          Server::Account,
                                   HttpMethod::Post,            ConstantData::CASINO_REQUEST,
                                   {AccountToken(), Value("id")}, ToCaller{}};
inline const Request kBuddyDelete{"SendBuddyDelete",           Server::Account,
                                  HttpMethod::Post,            ConstantData::CASINO_DELETE,
                                  {AccountToken(), Value("id")}, ToCaller{}};

// Whose chat or gifts the own player ignores or forgives; values: the player's id.
inline const Request kBlockInChat{
    "BlockInChat", Server::Account, HttpMethod::Post, ConstantData::CASINO_USERS_IGNORE,
    {AccountToken(), Value("id"), Fixed("what", "chat")}, ToCaller{}};
inline const Request kUnBlockInChat{
    "UnBlockInChat", Server::Account, HttpMethod::Post, ConstantData::CASINO_USERS_FORGIVE,
    {AccountToken(), Value("id"), Fixed("what", "chat")}, ToCaller{}};
inline const Request kBlockGiftUser{
    "BlockGiftUser", Server::Account, HttpMethod::Post, ConstantData::CASINO_USERS_IGNORE,
    {AccountToken(), Value("id"), Fixed("what", "gifts")}, ToCaller{}};
inline const Request kUnBlockGiftUser{
    "UnBlockGiftUser", Server::Account, HttpMethod::Post, ConstantData::CASINO_USERS_FORGIVE,
    {AccountToken(), Value("id"), Fixed("what", "gifts")}, ToCaller{}};
inline const Request kGiftsIgnored{"GetGiftsIgnored",
                                   Server::Account,
                                   HttpMethod::Get,
                                   ConstantData::CASINO_GIFTS_GET_BLOCKED_USERS,
                                   {AccountToken(), Fixed("what", "gifts")},
                                   ToCaller{}};

}  // namespace requests::social
