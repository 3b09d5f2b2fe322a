#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventTypes.h"
#include "core/RequestStatus.h"
#include "core/config/ServerAddresses.h"
#include "data/Decimal.h"
#include "data/records/Message.h"
#include "data/records/PvpRoomReady.h"
#include "engine/event/Event.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "net/FieldSet.h"
#include "net/GameServerWalk.h"
#include "net/PageType.h"
#include "net/Request.h"

class ConnectionPopups;

// The REST client of the account and game servers, on the locator's object. Each request is a
// declaration (net/Request.h; the tables sit in SignInRequests.h and its siblings) and each
// operation one use of it: Send builds the form POST or query GET against the server's base
// address and starts the request task, which waits for the reply and hands its text where the
// declaration says: the body on success, "" on a transport failure or an HTTP status of 400 or
// more (the connection popup follows, unless blockViewConnectionError is set). Requests never
// throw to their callers; any number may be in flight, each reaching the handler it was started
// with.
class ConnectionManager : public engine::Component {
  public:
    // Gets the reply text; "" means the request failed.
    using ReplyHandler = std::function<void(const std::string& reply)>;
    using RequestDelegate = engine::Event<RequestStatus>;

    // The outcome of joining or leaving a club.
    struct ClubResponse : EventArgs {
        explicit ClubResponse(bool success) : success(success) {}
        bool success;
    };
    using ClubHandler = engine::Event<const ConnectionManager&, const ClubResponse&>;

    // The store purchase being reported to the account server.
    struct BuyData {
        std::string details;
        std::string product;
        std::string order_id;
        std::string platform;
        std::string currency;
        std::string value;
    };

    // The reply object of one buddy removal (DeleteBuddyHandler.h).
    class DeleteBuddyHandler;

    // The addresses are the client's one value, which outlives the manager.
    ConnectionManager(engine::HttpClient& http, ConnectionPopups& popups,
                      ServerAddresses& addresses);

    // Where the requests go; the server pick, the fail-over and the server switch write its game
    // address.
    ServerAddresses& Addresses() const { return addresses_; }

    // While set, a failed request opens neither connection popup; its handler still gets "".
    bool blockViewConnectionError = false;

    RequestDelegate LoginEvent;
    RequestDelegate LoginPokerEvent;
    RequestDelegate GetRoomsDataEvent;
    RequestDelegate GetUserDataEvent;
    RequestDelegate JoinRoomEvent;
    // Raised for a join that ends without a room: without JoinRoomEvent (the server refused it,
    // its reply was unreadable, or it could not be sent), or after JoinRoomEvent with Error (the
    // request failed), once JoinRoomEvent's listeners are dropped: those that wait for the join
    // learn here that it is over.
    engine::Event<> JoinRoomRefused;
    RequestDelegate LeaveRoomEvent;
    // Raised for a leave reply that neither failed nor took the player off the table (the server
    // refused the leave, or its reply was unreadable): those that wait for the leave learn here
    // that the player stays at his table.
    engine::Event<> LeaveRoomRefused;
    ClubHandler OnJoinClub;
    ClubHandler OnClubLeave;

    // A form POST of the fields, in their order, to the URL.
    static engine::HttpRequest PostRequest(std::string url, const FieldSet& fields);
    // A GET of url + "?" + the escaped fields joined by "&" (url + "?" when there are none).
    static engine::HttpRequest GetRequest(std::string url, const FieldSet& fields);
    // A GET of the URL as it stands.
    static engine::HttpRequest GetRequest(std::string url);
    using BodyLog = requests::BodyLog;

    // Sends the declared request with the operation's values for its Value and Values fields, in
    // their order; the reply goes where the declaration says (to `callback` for ToCaller). False,
    // with a log line and nothing sent, when the values or the path do not fit the declaration.
    bool Send(const requests::Request& request, std::vector<requests::FieldValue> values = {},
              ReplyHandler callback = {}, const requests::PathValues& path = {});
    // Send for a request whose reply goes to a reply method or function: the reply goes there
    // and then, when given, to `then` (its own reply, whatever other requests of the kind
    // answer). `then` gets "" at once when nothing is sent.
    bool SendThen(const requests::Request& request, std::vector<requests::FieldValue> values,
                  ReplyHandler then, const requests::PathValues& path = {});
    // The prepared request of Send, for a task that waits on it itself.
    std::optional<engine::HttpRequest> Prepare(const requests::Request& request,
                                               const std::vector<requests::FieldValue>& values,
                                               const requests::PathValues& path = {}) const;

    // Starts the request task for a prepared request; the handler gets the reply text.
    void SetRequest(engine::HttpRequest request, ReplyHandler handler,
                    BodyLog bodyLog = BodyLog::Logged);

    void SendLoginEvent(RequestStatus status) const { LoginEvent.Raise(status); }
    void SendLoginPokerEvent(RequestStatus status) const { LoginPokerEvent.Raise(status); }
    void SendGetRoomsDataEvent(RequestStatus status) const { GetRoomsDataEvent.Raise(status); }
    void SendGetUserDataEvent(RequestStatus status) const { GetUserDataEvent.Raise(status); }
    void SendJoinRoomEvent(RequestStatus status) const { JoinRoomEvent.Raise(status); }
    void SendLeaveRoomEvent(RequestStatus status) const { LeaveRoomEvent.Raise(status); }
    // Ends the wait of JoinRoomEvent's listeners for a join that raises no event (or whose
    // table cannot be read): they are dropped and JoinRoomRefused is raised.
    void DropJoinWaiters(const char* method, const std::string& why);
    // Logs why the leave did not happen and tells the player, while he is at a table.
    void TableNotLeft(const std::string& why);
    // Drops every listener of LoginEvent.
    void LoginEventToDefault() { LoginEvent.Clear(); }
    // The end of a game-server login that gave neither a login nor a refusal (its reply, or the
    // login event of the realtime channel): the connection error offers the way on.
    void EndUnusableLogin(const char* method);

    // The request task of one prepared request.
    engine::Task SendRequest(engine::HttpRequest request, ReplyHandler handler,
                             BodyLog bodyLog = BodyLog::Logged);

    // Sign-in (ConnectionManagerSignIn.cpp) ------------------------------------------------
    // The account server's sign-in: the social one for login kind 1, the guest's for 2, nothing
    // for any other kind. `uid` is the device's unique id.
    void CasinoAuthorization(const std::string& facebookToken, const std::string& uid,
                             int loginType);
    void SendFacebookAuthorization(const std::string& facebookToken, const std::string& uid);
    void SendGuestAuthorization(const std::string& uid);
    void LoginResponse(const std::string& reply);
    // The game server's login with the account's game-server credentials.
    void Login_Socket();
    void Login_SocketResponse(const std::string& reply);
    void LoginToGameSocket();
    void LoginToGameSocketResponse(const std::string& reply);
    // The text after the first "=" of the "Version" text resource, up to a second "=".
    static std::string GetBuildNumber();
    // Sign-in operations that the login road does not use.
    void SendSavedAuthorization(const std::string& savedToken);
    void PokerAuthorization();
    void AuthorizationToPoker();
    void PokerLoginResponse(const std::string& reply);
    void GetCurrentUserLocation();
    void GetCurrentUserLocationResponse(const std::string& reply);

    // Raised for the application controller, which the network share does not know: a rejected
    // account asks for the sign-in of the stored login kind again (Relogin); a game-server login
    // without an account asks for the account sign-in again (ReloginFacebook).
    engine::Event<> ReloginRequested;
    engine::Event<> ReloginFacebookRequested;
    // Raised when the game server refuses a login ("success" false) of the account held: it no
    // longer knows the account, which a sign-in renews. The fail-over walk goes on after it.
    engine::Event<> GameLoginRefused;

    // Game-server fail-over (ConnectionManagerFailOver.cpp) -------------------------------
    // After the user data: the first active configured server with the account's server id
    // becomes the game server, on the first of its ports.
    void PickGameServer();
    // The automatic walk over the configured servers and their ports from the stored position.
    void ReconnectToServer();
    // The game-server login to a server the player chose.
    void Login_SocketReconnect(int serverId);
    void Login_SocketReconnectResponse(const std::string& reply);
    // The manual walk over the ports of the chosen server.
    void ManualReconnectToServer();
    // Where the two walks stand (GameServerWalk.h); the server switch starts the manual walk on
    // the chosen server's first port.
    GameServerWalk& FailOver() { return failOver_; }

    // Account data (ConnectionManagerAccountData.cpp) -------------------------------------
    void GetUserData();
    void GetUserResponse(const std::string& reply);
    void GetUserClub();
    // The same, and then its own reply ("" when nothing was sent) goes to `then`.
    void GetUserClub(ReplyHandler then);
    void GetUserClubResponse(const std::string& reply);
    void GetUserTimeBonus();
    void GetUserTimeBonusResponse(const std::string& reply);
    void UpdateUserInfo();
    void GetUpdateUserInfoResponse(const std::string& reply);
    void GetUserInfo();
    void GetUserInfoResponse(const std::string& reply);
    void UpdateProfile(const std::string& newName);
    // The same rename, its reply handed to the caller ("" for a failed request).
    void UpdateProfile(const std::string& newName, ReplyHandler callback);
    void SendNotificationToken(const std::string& firebaseToken);

    // Raised when a bonus reply has set a new time-bonus date (PlayerHolder.timeBonusDate). The
    // time-bonus timer owns the one countdown and restarts it from the new date; the network
    // share starts none of its own.
    engine::Event<> TimeBonusDateChanged;

    // Social requests (ConnectionManagerSocial.cpp) ---------------------------------------
    // Whether a profile may open now: not while the own table shows a winner (the Room state,
    // the own seat's view there and the winner shown), not while the popup on top is a profile
    // window. A profile request it refuses is not sent and says nothing.
    bool openProfile() const;
    // Whether the id is the signed-in player's: his account's or his game-server record's.
    static bool IsOwnPlayer(int id);
    // The own profile, another player's. After the gate the request goes and the request loader
    // opens. The reply (GetProfileResponse) replaces PlayerHolder.userProfile and opens the
    // profile window, in the own view for the own id; the profile page closes the loader when it
    // fills. A reply that reads as the server's refusal closes the loader at once and shows the
    // server's error; any other reply without a profile leaves the loader to its own time-out.
    void GetProfile();
    void GetUserProfile(int userId);
    void GetProfileResponse(const std::string& reply);
    // The achievement catalogue. The reply replaces DirectoryHolder.achievements (an empty one
    // leaves no catalogue) and closes the request loader; a reply that is no JSON changes
    // nothing.
    void GetAchievements();
    void GetAchievementsResponse(const std::string& reply);
    // A message to the support desk; the reply is only logged.
    void SendSupportTicket(const std::string& message, const std::string& category,
                           const std::string& email);

    // Clubs. The replies go to the callback, except those of joining and leaving: a reply that
    // reads as a SingleResponse raises OnJoinClub or OnClubLeave with its success; an empty or
    // unreadable one raises nothing.
    void CreateClub(ReplyHandler callback, const std::string& name, const std::string& pic);
    void GetClubDetails(ReplyHandler callback, const std::string& clubId);
    void JoinClub(const std::string& clubId);
    // The same, and then the reply ("" after a failure) goes to `then`.
    void JoinClub(const std::string& clubId, ReplyHandler then);
    void JoinClubResponse(const std::string& reply);
    void LeaveClub(const std::string& clubId);
    void LeaveClub(const std::string& clubId, ReplyHandler then);
    void LeaveClubResponse(const std::string& reply);
    void GetClubUsers(ReplyHandler callback, const std::string& page, const std::string& order,
                      const std::string& clubId, const std::string& perPage);
    void GetClubs(int page, const std::string& search, ReplyHandler callback,
                  const std::string& perPage);
    void GetImagesForClub(ReplyHandler callback);

    // A leaderboard page of that kind; "type" is the board's period or scope ("all").
    void GetLeaderboard(ReplyHandler callback, PageType page, const std::string& type);
    // The board's path below the account server's base; Buddies and any unknown kind have none
    // (the request goes to the bare base address).
    static std::string_view GetLeaderboardPath(PageType page);

    // Buddies: the list, a search (of the own buddies, or of that player's), where the listed
    // players are (one "list[]" field per id, in order). The replies go to the callback.
    void GetBuddies(ReplyHandler callback);
    void SearchBuddies(ReplyHandler callback, const std::string& search, const std::string& page,
                       const std::string& online, const std::string& level, int perPage);
    void SearchBuddiesFromId(ReplyHandler callback, const std::string& search,
                             const std::string& page, const std::string& online, int userId,
                             const std::string& level, int perPage);
    void CheckBuddyState(ReplyHandler callback, const std::vector<std::string>& userIds);
    // A buddy request whose reply is logged and then raises EventManager's buddy response (true).
    void SendBuddyRequest(const std::string& userId);
    void SendBuddyRequestResponse(const std::string& reply);
    // Accepting a buddy request: on the reply the user data are read again.
    void SendBuddyAccepted(const std::string& userId);
    void SendBuddyAcceptedResponse(const std::string& reply);
    // Removing a buddy through a DeleteBuddyHandler of its own: the buddy response (false), then,
    // on success with a profile loaded, the buddy-state event.
    void SendBuddyDelete(const std::string& userId);
    // Replies that are only logged: refusing a buddy request, confirming an account event as
    // read.
    void SendBuddyRefuse(const std::string& userId);
    void ReadEvent(const std::string& eventId);
    // The requests of a seat's menu and view; each hands the reply text to the callback ("" for
    // a failed request). The player's id goes as decimal text.
    void SendBuddyRequest(const std::string& userId, ReplyHandler callback);
    void SendBuddyDelete(const std::string& userId, ReplyHandler callback);
    void BlockInChat(const std::string& userId, ReplyHandler callback);
    void UnBlockInChat(const std::string& userId, ReplyHandler callback);
    void BlockGiftUser(const std::string& userId, ReplyHandler callback);
    void UnBlockGiftUser(const std::string& userId, ReplyHandler callback);
    // The players whose gifts the own player blocks (a BlockList reply).
    void GetGiftsIgnored(ReplyHandler callback);

    // The player's settings on the account server; the replies are only logged.
    void BlockSendGift(bool block);
    void BlockBuddyRequest(bool block);
    void VolumeRequest(bool on);
    // The news list; the reply goes to the callback.
    void GetNews(ReplyHandler callback);
    // The older push service's subscription (the push token in use goes by SendNotificationToken).
    void SetNotification(const std::string& userId, const std::string& pushToken);

    // Economy requests (ConnectionManagerEconomy.cpp) --------------------------------------
    // Sends a gift of the catalogue to a player at the table; a refusal ("success" false) goes
    // to the error mapping, which names its code to the player.
    void SendGift(const std::string& user_id, const std::string& gift_id,
                  const std::string& game_id);
    void SendGiftResponse(const std::string& reply);
    // The store's settings for the platform; the reply goes to the shop's handler.
    void GetPayments(const std::string& platform, ReplyHandler reply);
    // The table's gift catalogue; the reply text goes to the callback.
    void GetAvailableGifts(ReplyHandler callback);
    // Answers to a received gift; the replies are only logged.
    void AcceptGift(const std::string& gift_id);
    void RefuseGift(const std::string& gift_id);
    // The free-transfer allowance toward a player; the reply text goes to the callback.
    void GetChipsLimit(ReplyHandler callback, const std::string& user_id);
    // A free chip transfer to a player; the reply text goes to the callback (the shop's
    // transfer reply: the wall post, the refusal's message, the balance).
    void SendChips(const std::string& user_id, ReplyHandler callback);
    // The chip transfer that announces a purchase made for another player, and the validation
    // of a store purchase. Each post is one attempt: the purchase that makes them keeps its own
    // count of attempts and posts again on a failed reply (InAppManager, economy/InAppManager.cpp).
    // False, with nothing sent, when the request cannot be made (no account).
    bool SendBuyChips(const std::string& user_id, const std::string& product_id,
                      ReplyHandler callback);
    bool PaymentVerification(const BuyData& purchase, const std::string& request_id,
                             ReplyHandler callback);
    // One purchase step for the server's log; the reply is only logged.
    void ServerLog(const struct LogData& data);
    // Collects a bonus ("time"): the reply is applied to the bonus state and the balance, and
    // the bonus state is read again either way.
    void CollectBonus(const std::string& type);
    void CollectBonusResponse(const std::string& reply);
    // A friend's and the own ranks for a brag post; the reply text goes to the callback.
    void BragToFriend(const std::string& user_id, ReplyHandler callback);

    // Lobby requests to the game server (ConnectionManagerLobby.cpp) -----------------------
    // The room lists: public, private, VIP, Sit'n'Go and Spin'n'Go rooms. Nothing is asked while
    // there is no game-server user record. The reply replaces DirectoryHolder.rooms and raises
    // GetRoomsDataEvent: Done for a room list, Error for anything else.
    void GetPublicRoomsData();
    void GetPrivateRoomsData();
    void GetVipRoomsData();
    void GetSitNGoRoomsData();
    void GetSpinNGoRoomsData();
    void GetRoomsResponse(const std::string& reply);
    // The whole seconds since the last local midnight (of now, or of the given moment), as text.
    static std::string GetTime();
    static std::string GetTime(std::time_t moment);
    // The jackpots, asked with the account token; the last one's amount goes to
    // EventManager.UpdateJackpot.
    void GetJackpotValue();
    void GetJackpotResponse(const std::string& reply);
    // The room arrives as the lobby channel's room-created event; the reply is only logged.
    void CreateRoom(const std::string& roomName, const std::string& smallBet,
                    const std::string& maxPlayers, const std::string& autoFold,
                    const std::string& password);
    // Joins through the table paths of the given game kind ("poker" or "sitngo"). The listeners
    // of JoinRoomEvent wait for one join: a join refused by the server raises no event and drops
    // them, so that none of them takes a later join for its own.
    void GetJoinRoom(const std::string& roomId, const std::string& password,
                     const std::string& type);
    void GetJoinRoomResponse(const std::string& reply);
    // Clears the held game popups, then leaves the table. The reply raises LeaveRoomEvent only as
    // Error (a failed request); an accepted leave refreshes the own chips and experience. A
    // leave that fails, is refused or cannot be sent leaves the player at his table, and while
    // he is there he is told with kTableNotLeftMessage; he can try again.
    void GetLeaveRoom();
    void GetLeaveRoomResponse(const std::string& reply);
    static constexpr const char* kTableNotLeftMessage =
        "THE TABLE COULD NOT BE LEFT, PLEASE TRY AGAIN";

    // Private messages to other players (ConnectionManagerPrivateMessages.cpp) ----------
    // Posted to the game server as the message's JSON text with its receivers' ids; the reply is
    // only logged and a failed post is not repeated.
    // "1x1" and "1x1_failed".
    void PvpRequest(const std::vector<std::string>& receivers, const Message& message);
    // "1x1_accept".
    void ProposalAccepted(const std::vector<std::string>& receivers, const Message& message);
    // "1x1_refuse".
    void ProposalRefused(const std::vector<std::string>& receivers, const Message& message);
    // "1x1_ready": goes out with the game type "QZ_POKER".
    void RoomReady(const std::vector<std::string>& receivers, PvpRoomReady::Message message);

    // Table requests to the game server (ConnectionManagerTable.cpp) ----------------------
    // They go to the table paths of PlayerHolder.gameType; their replies are only logged (the
    // outcome arrives on the realtime channel). Amounts go as plain decimal text with "." and
    // the scale they carry ("12.50"), whatever the process locale.
    // Posted 0.5 s after the call, with these values and the token and game kind of that moment.
    void SitDown(const Decimal& buyIn, int placeId);
    void StopGame();
    void AddToWaitList(const Decimal& buyIn);
    void RemoveFromWaitList();
    void Call();
    void Check();
    void Fold();
    void AllIn();
    void Bet(const Decimal& amount);
    void Raise(const Decimal& amount);
    // The pot-sized and half-pot bets that the caller worked out, sent as bets.
    void Pot(const Decimal& amount);
    void HalfPot(const Decimal& amount);
    void Rebuy(const Decimal& amount);
    void SitOut();
    void SitBack();
    void ShowMuck(bool show);
    void SendChatMsg(const std::string& message);

  private:
    void ReportFailure(const std::string& url, const std::string& error);
    // A bound reply method: the handler holds a handle to this manager, not a pointer.
    ReplyHandler Reply(void (ConnectionManager::*method)(const std::string&));
    // The values of the game-server login: the account's game-server login and password.
    static std::vector<requests::FieldValue> GameLoginValues();
    // The game-server login of the signed-in user as declared (its reply method with it);
    // without a signed-in user the sign-in is asked for again instead.
    void SendGameLogin(const requests::Request& login);
    // A login reply with a token and a numeric user id: the new game-server user, the fail-over
    // position reset and the channel opened. False (nothing changed) for a user id that is not
    // a number.
    bool AcceptGameLogin(const struct LoginSocket& login);
    // Ends a walk that cannot go on: the flag cleared, ConnectionError open.
    void EndWalk(const std::string& why);
    // Carries out the walk's step; true when its login is to be sent.
    bool TakeWalkStep(const GameServerWalk::Step& step);
    // A bet or raise of the amount, logged before it is sent.
    void SendBet(const requests::Request& bet, const Decimal& amount);
    engine::Task SendSitDown(Decimal buyIn, int placeId);
    // The room list with the time of day and the poker variant, while there is a game-server
    // user; without one, or when it cannot be sent, NoRoomList.
    void GetRooms(const requests::Request& list);
    // Ends the wait of the room list's listeners with Error.
    void NoRoomList();
    // PlayerHolder.gameType: the game kind of the table paths.
    static std::string CurrentGame();
    // DirectoryHolder.pokerUser's token, "" without a game-server user.
    static std::string GameToken();

    // Rejected account sign-ins in a row; the second one ends on the login screen.
    int rejectedSignIns_ = 0;
    // The game token of the last accepted game-server login, registered with the log's masking.
    std::string gameToken_;

    GameServerWalk failOver_;
    engine::HttpClient& http_;
    ConnectionPopups& popups_;
    ServerAddresses& addresses_;
};
