#pragma once

// The declarations of the lobby's requests to the game server.
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"

namespace requests::lobby {

using engine::HttpMethod;
using CM = ConnectionManager;

// The cash tables' and the tournaments' room-list type keys; created rooms are cash tables.
inline constexpr std::string_view kCashRooms = "QZ_POKER";
inline constexpr std::string_view kTournamentRooms = "QZ_POKER_SITNGO";
// The client always asks for the first rows, at most this many, and never pages.
inline constexpr std::string_view kRoomPageSize = "1000";

// The room lists; values: the time of day and, except for the private rooms, the poker variant.
inline const Request kPublicRooms{
    "GetPublicRoomsData", Server::Game, HttpMethod::Get, ConstantData::POKER_GET_ROOMS,
    {GameToken(), Value("t"), Fixed("subType", "default"), Value("game"), Fixed("startRow", "0"),
     Fixed("type", kCashRooms), Fixed("pageSize", kRoomPageSize)},
    &CM::GetRoomsResponse};
inline const Request kPrivateRooms{
    "GetPrivateRoomsData", Server::Game, HttpMethod::Get, ConstantData::POKER_GET_ROOMS,
    {GameToken(), Value("t"), Fixed("subType", "private"), Fixed("startRow", "0"),
     Fixed("type", kCashRooms), Fixed("pageSize", kRoomPageSize)},
    &CM::GetRoomsResponse};
inline const Request kVipRooms{
    "GetVipRoomsData", Server::Game, HttpMethod::Get, ConstantData::POKER_GET_ROOMS,
    {GameToken(), Value("t"), Fixed("subType", "vip"), Value("game"), Fixed("startRow", "0"),
     Fixed("type", kCashRooms), Fixed("pageSize", kRoomPageSize)},
    &CM::GetRoomsResponse};
inline const Request kSitngoRooms{
    "GetSintgoRoomsData", Server::Game, HttpMethod::Get, ConstantData::POKER_GET_ROOMS,
    {GameToken(), Value("t"), Fixed("subType", "null"), Value("game"), Fixed("startRow", "0"),
     Fixed("type", kTournamentRooms), Fixed("pageSize", kRoomPageSize)},
    &CM::GetRoomsResponse};
inline const Request kSpintgoRooms{
    "GetSpintgoRoomsData", Server::Game, HttpMethod::Get, ConstantData::POKER_GET_ROOMS,
    {GameToken(), Value("t"), Fixed("subType", "null"), Value("game"), Fixed("startRow", "0"),
     Fixed("type", kTournamentRooms), Fixed("pageSize", kRoomPageSize),
     Fixed("flags", "sng:random")},
    &CM::GetRoomsResponse};

inline const Request kJackpots{"GetJackpotValue", Server::Game,
                               HttpMethod::Get,   ConstantData::GET_JACKPOTS,
                               {AccountToken()},  &CM::GetJackpotResponse};

// Values: the room's name, small bet, seats, auto-fold and password.
inline const Request kCreateRoom{
    "CreateRoom", Server::Game, HttpMethod::Post, ConstantData::POKER_CREATE_ROOM,
    {GameToken(), Fixed("gameType", kCashRooms), Value("roomName"), Value("smallBet"),
     Value("maxPlayers"), Value("autoFold"), Value("password")},
    ToLog{}};

// To the table paths of the game kind; values: the password and the room's id.
inline const Request kJoinRoom{"GetJoinRoom",
                               Server::Game,
                               HttpMethod::Post,
                               ConstantData::POKER_JOIN_ROOM,
                               {GameToken(), Value("password"), Value("roomId")},
                               &CM::GetJoinRoomResponse};
inline const Request kLeaveRoom{"GetLeaveRoom", Server::Game,
                                HttpMethod::Post, ConstantData::POKER_LEAVE_ROOM,
                                {GameToken()},  &CM::GetLeaveRoomResponse};

}  // namespace requests::lobby
