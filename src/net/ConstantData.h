/*
 * Holds the endpoint paths as compile-time text, with helpers that turn one into a full URL, and
 * the two texts for a failed chip transfer. A request declaration names a path together with its
 * server, HTTP method and fields, so a path here says nothing about how it is called. A path with
 * a placeholder goes through WithGame or WithId first, and Url then puts the server's base in
 * front. The constants are constexpr, so the request objects, built during static initialization,
 * can read them whatever the order of the source files.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>


// The path of every REST endpoint. A URL is a base address (ServerAddresses.h) followed by a
// path whose "{game}" and "{ID}" have been filled in. The paths never change.
struct ConstantData {
    // Account server (its base + path).
    static constexpr std::string_view CASINO_AUTH_FACEBOOK = "/api/v1/auth/facebook";
    // Paths without a placeholder are complete as they stand and need only the base address in
    // front.
    static constexpr std::string_view CASINO_AUTH_GUEST = "/api/v1/auth/guest";
    static constexpr std::string_view CASINO_AUTH_TOKEN = "/api/v1/auth/gettoken";
    // With the id 42 this becomes "/api/v1/users/42/info". Because the id is encoded as one
    // segment, a "/" inside it turns into "%2F" and cannot add a level to the path.
    static constexpr std::string_view CASINO_USERS_INFO = "/api/v1/users/{ID}/info";
    static constexpr std::string_view CASINO_USERS_PROFILE = "/api/v1/users/{ID}/profile";
    static constexpr std::string_view CASINO_USERS_STATS = "/api/v1/users/{ID}/stats";
    static constexpr std::string_view CASINO_USERS_ACHIEVEMENTS = "/api/v1/users/{ID}/achievements";
    static constexpr std::string_view CASINO_USERS_GIFTS = "/api/v1/users/{ID}/gifts";
    // From here on the users paths have a fixed word where the ones above have "{ID}". WithId
    // would leave them unchanged, so a user that such a call concerns has to travel as a request
    // field.
    static constexpr std::string_view CASINO_USERS_IGNORE = "/api/v1/users/ignore";
    static constexpr std::string_view CASINO_USERS_FORGIVE = "/api/v1/users/forgive";
    // CASINO_GIFTS_GET_BLOCKED_USERS below holds this same path, so a change to one has to be made
    // in the other.
    static constexpr std::string_view CASINO_USERS_IGNORED = "/api/v1/users/ignored";
    static constexpr std::string_view CASINO_USERS_SETTINGS = "/api/v1/users/settings";
    static constexpr std::string_view CASINO_USERS_DETAILS = "/api/v1/users/details";
    // Posted with a "type" field that says which bonus is collected, for example "time"; the path
    // is the same for each type.
    static constexpr std::string_view CASINO_USERS_COLLECT = "/api/v1/users/collect";
    // Singular and plural are two endpoints that differ by one letter. This one is asked with a
    // friend's "id" field, for the ranks shown in a brag.
    static constexpr std::string_view CASINO_USERS_FRIEND = "/api/v1/users/friend";
    static constexpr std::string_view CASINO_USERS_FRIENDS = "/api/v1/users/friends";
    static constexpr std::string_view CASINO_USERS_INVITED = "/api/v1/users/invited";
    static constexpr std::string_view CASINO_USERS_LIKED = "/api/v1/users/liked";
    // USER_UPDATE below repeats this path under a second name; keep the two equal.
    static constexpr std::string_view CASINO_USERS_UPDATE = "/api/v1/users/update";
    static constexpr std::string_view CASINO_USERS_READ_EVENT = "/api/v1/users/read_event";
    // The buddy paths from here to CASINO_BUDDIES_CHECK sit directly under "users", although their
    // names lack the USERS part.
    static constexpr std::string_view CASINO_BUDDIES = "/api/v1/users/buddies";
    static constexpr std::string_view CASINO_REQUEST = "/api/v1/users/request";
    static constexpr std::string_view CASINO_DELETE = "/api/v1/users/delete";
    static constexpr std::string_view CASINO_ACCEPT = "/api/v1/users/accept";
    static constexpr std::string_view CASINO_REFUSE = "/api/v1/users/refuse";
    static constexpr std::string_view CASINO_BUDDIES_CHECK = "/api/v1/users/check";
    static constexpr std::string_view CASINO_CLUBS_CREATE = "/api/v1/clubs/create";
    static constexpr std::string_view CASINO_CLUBS_INFO = "/api/v1/clubs/{ID}/info";
    static constexpr std::string_view CASINO_CLUBS_JOIN = "/api/v1/clubs/{ID}/join";
    static constexpr std::string_view CASINO_CLUBS_LEAVE = "/api/v1/clubs/{ID}/leave";
    static constexpr std::string_view CASINO_CLUBS_PEOPLE = "/api/v1/clubs/{ID}/people";
    // The closing slash belongs to the path: with and without it are different URLs, and a server
    // that redirects from one to the other can make a client repeat a POST as a GET. Keep each
    // path's ending exactly as it is written.
    static constexpr std::string_view CASINO_CLUBS = "/api/v1/clubs/";
    // The word "images" stands in the segment where the club paths above have their id, so this
    // path is not tied to one club.
    static constexpr std::string_view CASINO_CLUBS_IMAGE = "/api/v1/clubs/images";
    static constexpr std::string_view CASINO_ADS_NEWS = "/api/v1/ads/news";
    static constexpr std::string_view CASINO_ADS_PROMOS = "/api/v1/ads/promos";
    static constexpr std::string_view CASINO_ADS_ALL = "/api/v1/ads/all";
    static constexpr std::string_view CASINO_ACHIEVEMENTS = "/api/v1/achievements/";
    static constexpr std::string_view CASINO_ACHIEVEMENTS_CLAIM = "/api/v1/achievements/claim/";
    // Read with GET and the field "type" set to "table", this gives the gift catalogue of the
    // table. The single actions on gifts have their own paths below.
    static constexpr std::string_view CASINO_GIFTS = "/api/v1/gifts/";
    static constexpr std::string_view CASINO_GIFTS_NEW = "/api/v1/gifts/new";
    static constexpr std::string_view CASINO_GIFTS_SEND = "/api/v1/gifts/send";
    static constexpr std::string_view CASINO_GIFTS_ACCEPT = "/api/v1/gifts/accept";
    static constexpr std::string_view CASINO_GIFTS_REFUSE = "/api/v1/gifts/refuse";
    // Two requests post here and differ only in their fields: a free transfer sends the receiver's
    // "user_id", while a purchase for another player also sends the product's "id".
    static constexpr std::string_view CASINO_GIFTS_SEND_CHIPS = "/api/v1/gifts/send_chips";
    // Asked per receiver: the "user_id" field names the player toward whom the allowance counts.
    static constexpr std::string_view CASINO_GIFTS_GET_CHIPS_LIMIT =
        "/api/v1/gifts/get_chips_limit";
    static constexpr std::string_view CASINO_GIFTS_GET_BLOCKED_USERS = "/api/v1/users/ignored";
    static constexpr std::string_view CASINO_CREDITS = "/api/v1/credits/";
    // The leaderboard paths share the "top" segment, which their names leave out. CASINO_FRIENDS
    // is therefore a ranking, while CASINO_USERS_FRIENDS is a path under "users".
    static constexpr std::string_view CASINO_CLUB = "/api/v1/top/club";
    static constexpr std::string_view CASINO_FRIENDS = "/api/v1/top/friends";
    static constexpr std::string_view CASINO_COUNTRY = "/api/v1/top/country";
    static constexpr std::string_view CASINO_WORLD = "/api/v1/top/world";
    static constexpr std::string_view CASINO_FEMALE = "/api/v1/top/female";
    static constexpr std::string_view CASINO_MALE = "/api/v1/top/male";
    static constexpr std::string_view CASINO_FULL = "/api/v1/top/full";
    // Back under "users": this is not one of the rankings above.
    static constexpr std::string_view CASINO_INVITABLE = "/api/v1/users/invitable";
    static constexpr std::string_view CASINO_PUBLISH = "/api/v1/casino/publish/";
    static constexpr std::string_view CASINO_SCREENSHOT = "/api/v1/casino/screenshot/";
    static constexpr std::string_view CASINO_LOBBY = "/api/v1/casino/lobby/";
    static constexpr std::string_view CASINO_REPORT = "/api/v1/casino/report/";
    static constexpr std::string_view CASINO_SUPPORT = "/api/v1/casino/support/";
    static constexpr std::string_view USER_UPDATE = "/api/v1/users/update";
    // A GET here, with the platform as a field, brings the store's settings; the purchase itself
    // is validated by a POST to the longer path below.
    static constexpr std::string_view PAYMENTS = "/api/v1/payments/";
    static constexpr std::string_view PAYMENTS_VERIFICATION = "/api/v1/payments/validate/";
    static constexpr std::string_view SERVER_LOG = "/api/v1/casino/log/";
    static constexpr std::string_view PUSH_NOTIFICATION = "/api/v1/casino/subscribe/";

    // Game server (its base + path).
    static constexpr std::string_view POKER_LOGIN = "/lobby/login";
    // The lobby paths that follow are the same for both game kinds and have no "{game}" to fill.
    static constexpr std::string_view POKER_LOGOUT = "";
    // The kind of table to create goes in the "gameType" field, not in the path.
    static constexpr std::string_view POKER_CREATE_ROOM = "/lobby/create_room";
    // The public, private, VIP and both tournament lists all come from this path. The fields
    // "type", "subType" and "flags" tell them apart, so a new kind of list needs other fields, not
    // another path.
    static constexpr std::string_view POKER_GET_ROOMS = "/lobby/get_rooms";
    static constexpr std::string_view POKER_ROOM_INFO = "/lobby/room_info";
    // Has to pass through WithGame before use: "poker" gives "/poker/join_room" and "sitngo" gives
    // "/sitngo/join_room". Skipping that step would send the braces to the server.
    static constexpr std::string_view POKER_JOIN_ROOM = "/{game}/join_room";
    static constexpr std::string_view POKER_LEAVE_ROOM = "/{game}/leave_room";
    static constexpr std::string_view POKER_SIT_IN = "/{game}/sit_in";
    static constexpr std::string_view POKER_STOP_PLAYING = "/{game}/stop_playing";
    // The waiting-list paths have a "room" segment after the game kind, which joining and leaving
    // a room do not.
    static constexpr std::string_view POKER_JOIN_WAITING_LIST = "/{game}/room/join_waiting_list";
    static constexpr std::string_view POKER_LEAVE_WAITING_LIST = "/{game}/room/leave_waiting_list";
    // Only the part in braces is replaced. The second "game" is a literal segment, so for "poker"
    // this becomes "/poker/game/all_in".
    static constexpr std::string_view ALL_IN = "/{game}/game/all_in";
    static constexpr std::string_view BET = "/{game}/game/bet";
    static constexpr std::string_view CALL = "/{game}/game/call";
    static constexpr std::string_view CHECK = "/{game}/game/check";
    static constexpr std::string_view FOLD = "/{game}/game/fold";
    static constexpr std::string_view RAISE = "/{game}/game/raise";
    static constexpr std::string_view SIT_OUT = "/{game}/game/sit_out";
    static constexpr std::string_view SIT_BACK = "/{game}/game/sit_back";
    static constexpr std::string_view SEND_MESSAGE = "/{game}/game/send_message";
    static constexpr std::string_view SHOW_MUCK = "/{game}/game/show_muck";
    static constexpr std::string_view REBUY = "/{game}/game/rebuy";
    static constexpr std::string_view ORDER_CARDS = "/{game}/game/order_cards";
    static constexpr std::string_view USER_STATUS = "/control/users_status";
    // Lies on the game server, yet its request carries the account token and not the game token.
    static constexpr std::string_view GET_JACKPOTS = "/lobby/get_jackpots";
    static constexpr std::string_view SEND_PRIVATE_MESSAGE = "/lobby/send_private_message";

    // The path with every "{game}" replaced by the game kind ("poker" or "sitngo").
    static std::string WithGame(std::string_view path, std::string_view game);
    // The path with every "{ID}" replaced by the id, percent-encoded as one path segment.
    static std::string WithId(std::string_view path, std::string_view id);
    // Base address + path: the whole URL before its query.
    static std::string Url(std::string_view base, std::string_view path);
};

// The two fixed messages of the chip-transfer limit.
enum class Error { Daily_Limit_Reached = 0, Not_Enough_Chips = 1 };

// Ties each transfer error to the text shown for it; the table is static, so no object is needed
// to read it.
class ErrorMsg {
  public:
    // The enum and this table are matched by hand: a new Error value compiles without an entry
    // here, so add its text at the same time. Unlike the paths, the map is filled at run time,
    // during static initialization.
    static inline const std::map<Error, std::string> errorHolder = {
        {Error::Daily_Limit_Reached, "Daily Limit Reached!"},
        {Error::Not_Enough_Chips, "You don't have enough chips!"},
    };

    static const std::string& GetError(Error error);
};
