#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "tools/devserver/Accounts.h"
#include "tools/devserver/Buddies.h"
#include "tools/devserver/Support.h"
#include "tools/devserver/Clubs.h"
#include "tools/devserver/DataFolder.h"
#include "tools/devserver/Exchange.h"
#include "tools/devserver/Faults.h"
#include "tools/devserver/Gifts.h"
#include "tools/devserver/Leaderboards.h"
#include "tools/devserver/PlayerChannel.h"
#include "tools/devserver/Profiles.h"
#include "tools/devserver/Rewards.h"
#include "tools/devserver/ServerOptions.h"
#include "tools/devserver/Shop.h"
#include "tools/devserver/SocialNetwork.h"
#include "tools/devserver/SocketHub.h"
#include "tools/devserver/dealer/Dealer.h"

namespace devserver {

// Answers the development server's HTTP requests:
//   /files/...          files of the data folder (GET); text files with "{base}", "{host}" and
//                       "{port}" filled in, so that the addresses they hold lead back here
//   /__echo             the request as received: request line, header lines, blank line, body
//   /__redirect?to=P    302 to the path P of this server; /__redirect/loop redirects to itself
//   /__control/push     (POST body) a text frame to every realtime client (?binary=1: a binary
//                       frame); loopback only
//   /__control/close?code=N, /__control/drop   close or cut every realtime client (code=none: a
//                       close frame without a status code); loopback only
//                       (every control hook: the peer, the Host and any Origin)
//   /__control/received (GET) the text frames the realtime clients sent, one per line
//   /__control/player/login?at=lobby|table|none   (POST) the player-channel login event that
//                       channels opened from now on get (see PlayerChannel)
//   /__control/player/push?event=NAME   (POST) the frames of the player fixture NAME to every
//                       realtime client; without ?event, the body's lines (a scripted sequence),
//                       "{target}" filled in with the client's player channel
//   /__control/fault, /__control/answer   a path that hangs, answers garbage or closes, or is
//                       answered from another fixture (Faults.h); loopback only
//   Players: each device's sign-in has an account of its own and each game login a token that
//   names that player (Accounts.h)
//   /lobby/get_rooms, /poker/..., /sitngo/...   the dealer's rooms and tables (rooms from
//                       dealer/rooms.json), for the player of the request's game token
//   /api/v1/gifts/..., /__control/gifts/...   the gift catalogue, gifts sent, accepted and
//                       refused (Gifts.h, GiftRoutes.cpp)
//   /lobby/send_private_message   a message to other players' channels (PrivateMessages.cpp)
//   /__control/accounts/new-device   the next sign-in opens an account of its own
//   /api/v1/payments/validate/, /api/v1/gifts/send_chips, /api/v1/gifts/get_chips_limit,
//   /api/v1/casino/log/, /__store/..., /__control/shop/...   the shop and the development store
//                       (Shop.h)
//   /__control/deck?room=R (POST body: card texts) the next hand of room R is dealt from these
//                       cards first; loopback only
//   /__control/bots?room=R&idle=1|0   (POST) the computer players of room R stop acting on
//                       their own, or play again (the one whose turn it is moves at once);
//                       loopback only
//   /__social/..., /__control/social...   the development social network and the social
//                       sign-in's token check (SocialNetwork.h)
//   /api/v1/top/..., the chips limit, the brag answer, /__control/leaderboard...: Leaderboards.h
//   /api/v1/users/buddies, check, delete, accept, refuse, request   the buddies (Buddies.h)
//   /api/v1/users/details, /api/v1/users/collect, /__control/bonus/...   the daily and time
//                       bonuses (Rewards.h)
//   /api/v1/clubs/..., /api/v1/users/details?list=club   the clubs, for the player whose
//                       account token the request carries (Clubs.h)
//   anything else       a REST answer from rest/<path>.json (GET or POST); a request with a
//                       "list" field (query or form) is answered from rest/<path>/<list>.json
//                       when there is one; a number segment that has no file of its own falls
//                       back to "{ID}"; "{gameToken}" in a fixture is replaced by a fresh game
//                       token of the player whose server login the request names, which the
//                       realtime channel (/sockets?authToken=...) then accepts
class Router {
  public:
    // With a fixed game token, every login hands out that token instead of a fresh one.
    Router(DataFolder data, SocketHub& hub, std::string fixedGameToken = {},
           const ServerOptions& dealerOptions = {});
    ~Router();

    // Fills the address placeholders for the port the server listens on.
    void SetPort(int port);
    // Which configured game server this one is ("{serverId}" in its logins), and the port of the
    // configuration's reserve game server ("{reserveport}"): another development server, or this
    // one (0).
    void SetIdentity(int serverId, int reservePort) {
        serverId_ = std::to_string(serverId);
        reservePort_ = reservePort > 0 ? std::to_string(reservePort) : std::string();
    }

    Response Handle(const Request& request);
    // Runs the dealer's time-outs, computer players and next hands (milliseconds of the wall
    // clock).
    void Tick(std::int64_t nowMillis);
    // For a WebSocket upgrade request: nothing when it may open, otherwise the refusal to send.
    std::optional<Response> CheckSocketUpgrade(const Request& request) const;
    // The frames a realtime client opened with that game token gets as soon as its channel has
    // opened.
    std::vector<std::string> SocketOpened(std::string_view token) const;

  private:
    Response Echo(const Request& request) const;
    Response Redirect(std::string_view path, const Fields& query) const;
    Response Control(std::string_view path, const Request& request, const Fields& query);
    Response PlayerControl(std::string_view path, const Request& request, const Fields& query);
    Response LobbyControl(std::string_view path, const Fields& query);
    // Sends each frame, in order, to every realtime client or, with `onlyTo`, to the clients of
    // that game token.
    Response PushFrames(const std::vector<std::string>& frames, const std::string& onlyTo = {});
    Response StaticFile(std::string_view path, const Request& request) const;
    Response RestFixture(std::string_view path, const Request& request);
    // A fixture's answer; a game login's ("{gameToken}" in it) hands out the token of the player
    // whose server login the request names.
    Response Fixture(const std::filesystem::path& file, const Request& request);
    // The sign-in reply of the device's account: the first account's is the fixture itself,
    // another's names its own ids and tokens.
    Response SignIn(const std::filesystem::path& file, const Request& request);
    std::string FillAddresses(std::string text) const;
    Response DealerRequest(std::string_view path, const Request& request, const Fields& query);
    Response StackDeck(const Request& request, const Fields& query);
    Response IdleBots(const Fields& query);
    // "/__control/room/join": the second person joins a room with a password (RoomControl.cpp).
    Response GuestJoin(const Fields& query);
    // The gift requests and their control hooks (GiftRoutes.cpp).
    Response GiftRequest(std::string_view path, const Fields& fields);
    Response GiftControl(std::string_view path, const Request& request, const Fields& query);
    // A gift from `from` to `to`: the profile entry, and the seat when both sit at the table
    // of the signed-in player; the player-channel frames it sends.
    std::optional<Gifts::Handover> HandOver(int atTableOf, int from, const std::string& fromName,
                                            int to, std::string_view giftId);
    // "/lobby/send_private_message": the message relayed to its receivers' player channels, with
    // the sender that the game token names (PrivateMessages.cpp).
    Response PrivateMessage(const Fields& fields);
    // The player a control hook names with "user" (a game id), or the one of the last login.
    const Account* ControlledPlayer(const Fields& query) const;
    // The player's name: the first player's as he renamed himself (Profiles).
    std::string NameOf(const Account& account) const;

    DataFolder data_;
    SocketHub& hub_;
    Accounts accounts_;
    Faults faults_;
    Leaderboards boards_;
    PlayerChannel player_{data_};
    Shop shop_{data_};
    Gifts gifts_;
    Profiles profiles_{gifts_};
    BuddyBook buddies_{data_};
    SupportDesk support_;
    Rewards rewards_;
    Clubs clubs_{data_};
    SocialNetwork social_;
    std::unique_ptr<dealer::FrameSink> dealerSink_;
    std::unique_ptr<dealer::Dealer> dealer_;
    // The dealer's requests answered since the start, each "<path> <status> <body>".
    std::vector<std::string> dealerAnswers_;
    std::string base_;
    std::string port_;
    std::string serverId_ = "1";
    std::string reservePort_;
};

}  // namespace devserver
