/*
 * Describes each social request as constant data: a name, the server, the HTTP method, the path,
 * the fields and, in the last place, where the answer goes. That place holds a ConnectionManager
 * member, ToCaller or ToLog, and some declarations leave it out. Every field list opens with
 * AccountToken(); a Fixed field carries its text here, while a Value field gives only its name, so
 * its content has to come from whoever sends the request. Nothing here sends anything or keeps
 * state. Several declarations share a path and differ only in their fields or in the receiver of
 * the answer, so a change to one often concerns its neighbour.
 */
#pragma once

// The declarations of the social requests: profiles, the achievement catalogue, support, clubs,
// leaderboards, buddies and their requests, ignore lists, the player's settings, event
// confirmations, the news, the older push subscription (account server) and the table chat
// message (game server, in TableRequests.h).
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/Request.h"
#include "net/SignInSettings.h"

namespace requests::social {

using engine::HttpMethod;
using CM = ConnectionManager;

// Profiles. The path's id is the player's; the own player's for GetProfile.
inline const Request kProfile{"GetProfile",
                              Server::Account,
                              HttpMethod::Get,
                              ConstantData::CASINO_USERS_PROFILE,
                              {AccountToken(), Fixed("game", SignInSettings::kGame)},
                              &CM::GetProfileResponse};
// Differs from kProfile in its name alone: path, fields and receiver are the same, and the id put
// into the path decides whose profile comes back. GetProfileResponse therefore serves both, and a
// change to it affects the own profile as well as other players'.
inline const Request kUserProfile{"GetUserProfile",
                                  Server::Account,
                                  HttpMethod::Get,
                                  ConstantData::CASINO_USERS_PROFILE,
                                  {AccountToken(), Fixed("game", SignInSettings::kGame)},
                                  &CM::GetProfileResponse};
// Sends the same two fields as the profile requests. It has no Value field, so the caller has no
// content of its own to supply.
inline const Request kAchievements{"GetAchievements",
                                   Server::Account,
                                   HttpMethod::Get,
                                   ConstantData::CASINO_ACHIEVEMENTS,
                                   {AccountToken(), Fixed("game", SignInSettings::kGame)},
                                   &CM::GetAchievementsResponse};

// Values: the message, its category, the e-mail address to answer to.
inline const Request kSupportTicket{
    "SendSupportTicket",
    Server::Account,
    HttpMethod::Post,
    ConstantData::CASINO_SUPPORT,
    {AccountToken(), Value("message"), Value("category"), Value("email"), Fixed("game", "CASINO")}};

// Clubs. The path's id is the club's.
inline const Request kCreateClub{"CreateClub",
                                 Server::Account,
                                 HttpMethod::Post,
                                 ConstantData::CASINO_CLUBS_CREATE,
                                 {AccountToken(), Value("name"), Value("pic")},
                                 ToCaller{}};
// The club is named by the path's id alone, which is why the token is the only field. The answer
// goes to the caller, not to a ConnectionManager member.
inline const Request kClubDetails{"GetClubDetails", Server::Account,
                                  HttpMethod::Get,  ConstantData::CASINO_CLUBS_INFO,
                                  {AccountToken()}, ToCaller{}};
// A POST whose only field is the token, since the path already says which club. Unlike the club
// reads around it, its answer goes to a ConnectionManager member.
inline const Request kJoinClub{"JoinClub",       Server::Account,
                               HttpMethod::Post, ConstantData::CASINO_CLUBS_JOIN,
                               {AccountToken()}, &CM::JoinClubResponse};
// The counterpart of kJoinClub, with the same shape but its own path and its own receiver, so the
// two answers are handled separately.
inline const Request kLeaveClub{"LeaveClub",      Server::Account,
                                HttpMethod::Post, ConstantData::CASINO_CLUBS_LEAVE,
                                {AccountToken()}, &CM::LeaveClubResponse};
// The people of one club, a page at a time: "page" and "perPage" choose the slice and "order" goes
// with them. The club itself is not a field but the path's id.
inline const Request kClubUsers{"GetClubUsers",
                                Server::Account,
                                HttpMethod::Get,
                                ConstantData::CASINO_CLUBS_PEOPLE,
                                {AccountToken(), Value("page"), Value("perPage"), Value("order")},
                                ToCaller{}};
// Paged like kClubUsers, but the third value is "q" where that one has "order"; the two lists of
// values are not interchangeable.
inline const Request kClubs{"GetClubs",
                            Server::Account,
                            HttpMethod::Get,
                            ConstantData::CASINO_CLUBS,
                            {AccountToken(), Value("page"), Value("perPage"), Value("q")},
                            ToCaller{}};
// Has neither paging nor any other value, so the request itself does not limit how many images are
// asked for.
inline const Request kClubImages{"GetImagesForClub", Server::Account,
                                 HttpMethod::Get,    ConstantData::CASINO_CLUBS_IMAGE,
                                 {AccountToken()},   ToCaller{}};

// A leaderboard; the path is the board's (ConnectionManager::GetLeaderboardPath).
inline const Request kLeaderboard{
    "GetLeaderboard", Server::Account, HttpMethod::Get, "", {AccountToken(), Value("type")},
    ToCaller{}};

// Buddies.
inline const Request kBuddies{"GetBuddies",     Server::Account,
                              HttpMethod::Get,  ConstantData::CASINO_BUDDIES,
                              {AccountToken()}, ToCaller{}};
// Uses the path and method of kBuddies; the five values are all that sets a search apart from the
// plain list, which sends the token alone.
inline const Request kSearchBuddies{
    "SearchBuddies",
    Server::Account,
    HttpMethod::Get,
    ConstantData::CASINO_BUDDIES,
    {AccountToken(), Value("online"), Value("page"), Value("q"), Value("level"), Value("perPage")},
    ToCaller{}};
// The fields of kSearchBuddies with "id" added between "page" and "q". Everything after it moves
// one place: "q" is the third value there and the fourth here, which matters when code is switched
// from one declaration to the other.
inline const Request kSearchBuddiesFromId{
    "SearchBuddiesFromId",
    Server::Account,
    HttpMethod::Get,
    ConstantData::CASINO_BUDDIES,
    {AccountToken(), Value("online"), Value("page"), Value("id"), Value("q"), Value("level"),
     Value("perPage")},
    ToCaller{}};
// Values: the players' ids, one "list[]" each.
inline const Request kCheckBuddyState{"CheckBuddyState",
                                      Server::Account,
                                      HttpMethod::Post,
                                      ConstantData::CASINO_BUDDIES_CHECK,
                                      {AccountToken(), Values("list[]")},
                                      ToCaller{}};

// Values: the player's or the event's id.
inline const Request kBuddyRefuse{"SendBuddyRefuse",
                                  Server::Account,
                                  HttpMethod::Post,
                                  ConstantData::CASINO_REFUSE,
                                  {AccountToken(), Value("id")}};
// Here the id is the event's, not a player's. Like kBuddyRefuse it names no receiver for the
// answer, so neither a ToCaller nor a ConnectionManager member is set for it.
inline const Request kReadEvent{"ReadEvent",
                                Server::Account,
                                HttpMethod::Post,
                                ConstantData::CASINO_USERS_READ_EVENT,
                                {AccountToken(), Value("id")}};
// The form for a caller that wants the answer itself. Its name text is the same as that of
// kBuddyRequestAnnounced, so the name does not tell the two apart.
inline const Request kBuddyRequest{"SendBuddyRequest",
                                   Server::Account,
                                   HttpMethod::Post,
                                   ConstantData::CASINO_REQUEST,
                                   {AccountToken(), Value("id")},
                                   ToCaller{}};
// Sends exactly what kBuddyRequest sends to the same path; only the answer's way differs, as it
// goes to SendBuddyRequestResponse. A change to the path or the fields has to be made in both
// declarations to keep them alike.
inline const Request kBuddyRequestAnnounced{"SendBuddyRequest",
                                            Server::Account,
                                            HttpMethod::Post,
                                            ConstantData::CASINO_REQUEST,
                                            {AccountToken(), Value("id")},
                                            &CM::SendBuddyRequestResponse};
// Accepting names a ConnectionManager member for its answer, whereas kBuddyRefuse, with the same
// fields, names no receiver.
inline const Request kBuddyAccepted{"SendBuddyAccepted",
                                    Server::Account,
                                    HttpMethod::Post,
                                    ConstantData::CASINO_ACCEPT,
                                    {AccountToken(), Value("id")},
                                    &CM::SendBuddyAcceptedResponse};
// A removal is a POST to a path of its own, not an HTTP DELETE; this header uses no methods but
// Get and Post. The answer goes to the caller.
inline const Request kBuddyDelete{"SendBuddyDelete",
                                  Server::Account,
                                  HttpMethod::Post,
                                  ConstantData::CASINO_DELETE,
                                  {AccountToken(), Value("id")},
                                  ToCaller{}};

// Whose chat or gifts the own player ignores or forgives; values: the player's id.
inline const Request kBlockInChat{"BlockInChat",
                                  Server::Account,
                                  HttpMethod::Post,
                                  ConstantData::CASINO_USERS_IGNORE,
                                  {AccountToken(), Value("id"), Fixed("what", "chat")},
                                  ToCaller{}};
// Undoes kBlockInChat with the same fields. The path tells ignoring from forgiving and "what"
// tells chat from gifts, so two paths and two texts make up these four requests.
inline const Request kUnBlockInChat{"UnBlockInChat",
                                    Server::Account,
                                    HttpMethod::Post,
                                    ConstantData::CASINO_USERS_FORGIVE,
                                    {AccountToken(), Value("id"), Fixed("what", "chat")},
                                    ToCaller{}};
// Shares its path with kBlockInChat; only the fixed text "gifts" makes it concern gifts, so that
// text must not be dropped or merged.
inline const Request kBlockGiftUser{"BlockGiftUser",
                                    Server::Account,
                                    HttpMethod::Post,
                                    ConstantData::CASINO_USERS_IGNORE,
                                    {AccountToken(), Value("id"), Fixed("what", "gifts")},
                                    ToCaller{}};
// Pairs the forgive path of kUnBlockInChat with the "gifts" text of kBlockGiftUser.
inline const Request kUnBlockGiftUser{"UnBlockGiftUser",
                                      Server::Account,
                                      HttpMethod::Post,
                                      ConstantData::CASINO_USERS_FORGIVE,
                                      {AccountToken(), Value("id"), Fixed("what", "gifts")},
                                      ToCaller{}};
// Reads the list that the gift block and unblock requests change. It needs no player's id, and it
// sends the same "what" text as they do, though on a path of its own.
inline const Request kGiftsIgnored{"GetGiftsIgnored",
                                   Server::Account,
                                   HttpMethod::Get,
                                   ConstantData::CASINO_GIFTS_GET_BLOCKED_USERS,
                                   {AccountToken(), Fixed("what", "gifts")},
                                   ToCaller{}};

// The player's settings on the account server; values: "1" or "0", "100" or "0".
inline const Request kBlockSendGift{"BlockSendGift",
                                    Server::Account,
                                    HttpMethod::Post,
                                    ConstantData::CASINO_USERS_SETTINGS,
                                    {AccountToken(), Value("block_gifts")}};
// Posts to the same path as kBlockSendGift and kVolume; the field's name says which setting is
// meant. Each of the three sends its own setting only, so changing one does not require knowing
// the others.
inline const Request kBlockBuddyRequest{"BlockBuddyRequest",
                                        Server::Account,
                                        HttpMethod::Post,
                                        ConstantData::CASINO_USERS_SETTINGS,
                                        {AccountToken(), Value("block_requests")}};
// The third setting on the shared path, told apart by "volume". Like the other two it names no
// receiver for the answer.
inline const Request kVolume{"VolumeRequest",
                             Server::Account,
                             HttpMethod::Post,
                             ConstantData::CASINO_USERS_SETTINGS,
                             {AccountToken(), Value("volume")}};

// Sends only the token, without the "game" field that the profile and achievement requests carry;
// the answer goes to the caller.
inline const Request kNews{"GetNews",        Server::Account,
                           HttpMethod::Get,  ConstantData::CASINO_ADS_NEWS,
                           {AccountToken()}, ToCaller{}};

// The older push service's subscription; values: the device (the player's id), the push token.
inline const Request kNotification{"SetNotification",
                                   Server::Account,
                                   HttpMethod::Post,
                                   ConstantData::PUSH_NOTIFICATION,
                                   {AccountToken(), Value("device"), Value("token"),
                                    Fixed("platform", "android"), Fixed("type", "onesignal")},
                                   ToLog{}};

}  // namespace requests::social
