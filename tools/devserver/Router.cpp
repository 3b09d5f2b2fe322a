/*
 * Routes the development server's HTTP requests to their handlers and links accounts, dealer and
 * realtime sockets. Handle is an ordered chain: the first part that claims a path answers, and the
 * files under "rest" come last. A sign-in records an account token, a game login then gives the
 * account its game token, and that token opens the socket and the dealer's requests. Control hooks
 * go through their own chain, behind a loopback check. Bodies pass through FillAddresses, so
 * SetPort must have been given the real port before answers go out.
 */
#include "tools/devserver/Router.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/log/Log.h"
#include "tools/devserver/AccountDetails.h"
#include "tools/devserver/Query.h"

namespace devserver {
namespace {

constexpr std::string_view kHost = "127.0.0.1";
// The account server's sign-in requests (guest, social network), whose replies hand out the
// account token.
constexpr std::string_view kSignInPath = "/api/v1/auth/";

Response Status(int status, std::string body) {
    return TextAnswer(status, std::move(body));
}

Response NotFound() {
    return Status(404, "not found\n");
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as find would then match at each
// position without end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += with.size())
        text.replace(pos, what.size(), with);
}

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Close codes that may go into a close frame.
bool IsSendableCloseCode(int code) {
    // 1004 to 1006 are reserved by the WebSocket protocol and cannot be sent. Codes between the
    // two ranges, such as 2999, are refused too.
    if (code >= 3000 && code <= 4999) return true;
    return code >= 1000 && code <= 1014 && code != 1004 && code != 1005 && code != 1006;
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts are needed since tolower is undefined for negative char values.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Gives the first header of that name, in any letter case. The view points into the request and is
// good only while the request lives.
std::optional<std::string_view> HeaderValue(const Request& request, std::string_view name) {
    for (const auto& [key, value] : request.headers)
        if (SameNoCase(key, name)) return std::string_view(value);
    return std::nullopt;
}

// "127.0.0.1", "localhost" or "[::1]", with or without a port: a name that only this machine
// answers to. Any other name means the request was made for another site, as a web page that
// had a name of its own resolve to 127.0.0.1 would make it.
bool IsLoopbackAuthority(std::string_view authority) {
    std::string_view name = authority;
    std::string_view port;
    const std::size_t colon = authority.rfind(':');
    // A colon with a "]" behind it belongs to the IPv6 address: "[::1]" stays whole, while
    // "[::1]:8080" splits at its last colon. "localhost:" has an empty port and is refused below.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        name = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (!IsNumber(port)) return false;
    }
    return name == kHost || SameNoCase(name, "localhost") || name == "[::1]";
}

// Control hooks change what the realtime clients see. A browser on this machine reaches the
// loopback too, so the request must be addressed to a loopback name and, when it comes from a
// web page (it carries an Origin), from a page served by a loopback name.
bool IsFromThisMachine(const Request& request) {
    if (!request.fromLoopback) return false;
    const auto host = HeaderValue(request, "Host");
    // A request without a Host header is refused, not taken for a local one.
    if (!host || !IsLoopbackAuthority(*host)) return false;
    const auto origin = HeaderValue(request, "Origin");
    // A request without an Origin passes on its Host alone, as one from a command line tool would.
    if (!origin) return true;
    constexpr std::string_view kScheme = "http://";
    // The scheme must be plain http, so an origin of "null" or an https page is refused whatever
    // its name.
    return origin->starts_with(kScheme) && IsLoopbackAuthority(origin->substr(kScheme.size()));
}

Response Json(int status, std::string body) {
    return JsonAnswer(status, std::move(body));
}

std::int64_t WallClockMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using OrderedJson = nlohmann::ordered_json;

// The game-server player id that a login reply hands out ("userId", as decimal text).
int UserIdOf(const std::string& loginReply) {
    // Parsing with exceptions off gives a discarded value for bad text, which the object test then
    // catches. Each failure ends as 0, the id with which DealerRequest turns a player away.
    const auto reply = nlohmann::json::parse(loginReply, nullptr, false);
    if (!reply.is_object() || !reply.contains("userId") || !reply["userId"].is_string()) return 0;
    const std::string text = reply["userId"];
    int id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc{} && end == text.data() + text.size() ? id : 0;
}

// A text field of a reply, or empty.
std::string TextOf(const std::string& replyText, const char* key) {
    const auto reply = nlohmann::json::parse(replyText, nullptr, false);
    if (!reply.is_object() || !reply.contains(key) || !reply[key].is_string()) return {};
    return reply[key];
}

// The fixture's reply for the first account, rewritten for another: its id, and that id in
// every text (the tokens, the server login and password: "dev-account-token-1001").
std::string ForAccount(const std::string& replyText, const Account& account) {
    auto reply = OrderedJson::parse(replyText, nullptr, false);
    if (!reply.is_object()) return replyText;
    const std::string first = std::to_string(Accounts::kFirstAccountId);
    const std::string own = std::to_string(account.accountId);
    // Visits the top-level fields only; texts inside nested objects keep the first account's id.
    // For account 1002, "dev-account-token-1001" becomes "dev-account-token-1002".
    for (auto& [key, value] : reply.items()) {
        if (key == "userId" && value.is_number_integer()) value = account.accountId;
        if (!value.is_string()) continue;
        std::string text = value;
        ReplaceAll(text, first, own);
        value = text;
    }
    return reply.dump(2);
}

// The dealer's frames: a player channel's to that player's realtime clients, the others to every
// client.
class HubSink final : public dealer::FrameSink {
  public:
    // Keeps a reference, so the hub must outlive the sink.
    explicit HubSink(SocketHub& hub) : hub_(hub) {}
    void Send(const std::string& frame) override {
        // This compares raw text, so the target must be the frame's first key, written without
        // blanks. A frame spelled otherwise goes to every client.
        if (frame.starts_with(R"({"target":"player_)")) {
            const auto parsed = nlohmann::json::parse(frame, nullptr, false);
            const std::string target = parsed.is_object() ? parsed.value("target", "") : "";
            // Drops the 7 characters of "player_" and keeps the token behind them. The min stops
            // substr from throwing when the frame did not parse and the target is empty.
            hub_.PushTo(target.substr(std::min<std::size_t>(target.size(), 7)), frame);
            return;
        }
        hub_.Push(frame);
    }

  private:
    SocketHub& hub_;
};

}  // namespace

Router::Router(DataFolder data, SocketHub& hub, std::string fixedGameToken,
               const ServerOptions& dealerOptions)
    : data_(std::move(data)),
      hub_(hub),
      accounts_(std::move(fixedGameToken)),
      rewards_(dealerOptions.dailyBonus),
      dealerSink_(std::make_unique<HubSink>(hub)) {
    // Fills port_ and base_ with port 0 for now, so that they are never empty; the caller sets the
    // real port later.
    SetPort(0);
    std::vector<dealer::RoomSettings> rooms;
    // A missing catalogue leaves the list empty, and an unreadable one is logged. In both cases
    // the server still starts, with the rooms added below.
    if (auto catalogue = data_.Find("dealer/rooms.json")) {
        std::string error;
        if (auto read = dealer::ReadCatalogue(*catalogue, error))
            rooms = std::move(*read);
        else
            engine::Log::Error(error);
    }
    for (auto& room : dealer::LobbyRooms(dealerOptions.lobbyRooms))
        rooms.push_back(std::move(room));
    // A seed from the options gives the dealer the same starting number in each run; without one
    // it is random.
    const std::uint64_t seed = dealerOptions.dealerSeed.value_or(std::random_device{}());
    // The dealer keeps sending through the sink, which the initializer list has already made.
    // Rooms must be complete here, as the list is moved away.
    dealer_ = std::make_unique<dealer::Dealer>(std::move(rooms), seed, *dealerSink_);
    // A recording that cannot be written is logged and does not stop the server.
    if (!dealerOptions.recordFile.empty() && !dealer_->RecordTo(dealerOptions.recordFile))
        engine::Log::Error("cannot write the recording " +
                           dealerOptions.recordFile);
}

Router::~Router() = default;

void Router::Tick(std::int64_t nowMillis) {
    dealer_->Advance(nowMillis);
}

void Router::SetPort(int port) {
    port_ = std::to_string(port);
    base_ = "http://" + std::string(kHost) + ":" + port_;
}

std::string Router::FillAddresses(std::string text) const {
    ReplaceAll(text, "{base}", base_);
    ReplaceAll(text, "{host}", kHost);
    ReplaceAll(text, "{port}", port_);
    // Until a reserve port is set, the mark gets the main port.
    ReplaceAll(text, "{reserveport}", reservePort_.empty() ? port_ : reservePort_);
    // The quotes belong to the mark, so the id goes in just as serverId_ is spelled. A fixture can
    // thus keep valid JSON text around a value that need not be a string.
    ReplaceAll(text, "\"{serverId}\"", serverId_);
    return text;
}

// The order of the steps decides who answers. A new handler must stand above RestFixture, and
// below the faults and variants if tests are to override it.
Response Router::Handle(const Request& request) {
    auto [rawPath, rawQuery] = SplitTarget(request.target);
    auto path = PercentDecode(rawPath, false);
    if (!path || path->empty() || path->front() != '/') return Status(400, "bad request target\n");
    Fields query = ParseQuery(rawQuery);
    // These four come before the fault check, so control hooks stay within reach whatever faults
    // are set.
    if (*path == "/__echo") return Echo(request);
    if (path->starts_with("/__redirect")) return Redirect(*path, query);
    if (path->starts_with("/__control/")) return Control(*path, request, query);
    if (path->starts_with("/files/")) return StaticFile(*path, request);
    // Most handlers get the path without trailing slashes, so "/a/" and "/a" are the same to them.
    // The view points into path, which must stay unchanged from here on.
    std::string_view trimmed = *path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    if (Fault fault = faults_.FaultFor(trimmed); fault != Fault::None) {
        Response response;
        response.fault = fault;
        return response;
    }
    // A variant answer set for a path stands in for the dealer's as for a REST fixture.
    if (auto variant = faults_.TakeAnswer(trimmed)) {
        // A variant goes through Fixture like any REST file, so its address and token marks are
        // filled too. A variant without a file gives 404.
        auto file = data_.Find("variants/" + *variant + ".json");
        return file ? Fixture(*file, request) : NotFound();
    }
    // The boards get one source of fields, the body for a POST and else the query, not the merged
    // list made below.
    if (auto answer = boards_.Handle(
            trimmed, request.method == "POST" ? ParseQuery(request.body) : query, base_))
        return *answer;
    // Query fields come first and FieldValue takes the first match, so with "?type=a" in the
    // target and "type=b" in the body the handlers see "a".
    Fields fields = query;
    if (request.method == "POST")
        for (auto& field : ParseQuery(request.body)) fields.push_back(std::move(field));
    if (SocialNetwork::Serves(trimmed)) return social_.Handle(trimmed, fields);
    if (trimmed == SocialNetwork::kSignInPath) {
        // Only a refusal ends the request here. An accepted sign-in runs on to RestFixture, which
        // answers it and records the account.
        if (auto refusal = social_.CheckSignIn(fields)) return *refusal;
    }
    // Answers collects, and bonus details once seconds are set. The whole user details pass by
    // here and are patched after their fixture has been read.
    if (auto answer = rewards_.Handle(trimmed, fields)) return *answer;
    // Null when the token is missing or unknown, so each later use has to allow for that.
    Account* requester = accounts_.ByAccountToken(FieldValue(fields, "authToken").value_or(""));
    std::int64_t noBalance = 0;
    // Without a known account the shop gets an empty token, player "0" and a balance of zero that
    // ends with this call.
    if (auto answer = shop_.Handle(trimmed, fields, requester ? requester->accountToken : "",
                                   requester ? std::to_string(requester->gameId) : "0",
                                   requester ? requester->balanceCents : noBalance)) {
        // Frames need a known account, since its game token names their channel. They are handed
        // to the hub before the HTTP answer is returned.
        for (const std::string& frame : answer->frames)
            for (const std::string& filled : PlayerChannel::Frames(frame, requester->gameToken))
                hub_.PushTo(requester->gameToken, FillAddresses(filled));
        return std::move(answer->response);
    }
    if (trimmed == "/lobby/send_private_message") return PrivateMessage(fields);
    if (Gifts::Serves(trimmed)) return GiftRequest(trimmed, fields);
    if (dealer::Dealer::Serves(*path)) return DealerRequest(*path, request, query);
    if (Profiles::Serves(trimmed)) {
        Response answer = profiles_.Handle(trimmed, request, query);
        answer.body = FillAddresses(std::move(answer.body));
        return answer;
    }
    if (Clubs::Serves(trimmed, fields)) {
        std::optional<Clubs::Player> member;
        // A member is described only for a known account; otherwise the clubs get a null pointer
        // and must answer without one.
        if (requester)
            member = Clubs::Player{std::to_string(requester->gameId), NameOf(*requester),
                                   requester->photo};
        Response response =
            clubs_.Handle(trimmed, request.method, fields, member ? &*member : nullptr);
        response.body = FillAddresses(std::move(response.body));
        return response;
    }
    if (SupportDesk::Serves(trimmed)) {
        // A list of its own, since here the body is read for any method and not just for POST. The
        // query still goes first.
        Fields fields = query;
        for (auto& field : ParseQuery(request.body)) fields.push_back(std::move(field));
        return support_.Handle(fields);
    }
    if (BuddyBook::Serves(trimmed)) {
        Fields fields = query;
        for (auto& field : ParseQuery(request.body)) fields.push_back(std::move(field));
        Response response = buddies_.Handle(trimmed, fields);
        response.body = FillAddresses(std::move(response.body));
        return response;
    }
    Response answer = RestFixture(*path, request);
    // Patching only a 200 answer keeps errors as they are, and does not spend a due daily bonus on
    // a failed request.
    if (answer.status == 200 && Rewards::IsUserDetails(trimmed, fields))
        answer.body = rewards_.PatchUserDetails(std::move(answer.body));
    // Works on the body as the rewards left it, and only for a known account; without one the
    // fixture's own figures remain.
    if (auto record = accountdetails::RecordOf(trimmed, fields);
        answer.status == 200 && record && requester)
        answer.body = accountdetails::WithAccount(std::move(answer.body), *record, *requester,
                                                  NameOf(*requester));
    return answer;
}

// None means that the upgrade may go on; a response is the refusal to send instead.
std::optional<Response> Router::CheckSocketUpgrade(const Request& request) const {
    auto [path, query] = SplitTarget(request.target);
    if (path != "/sockets") return NotFound();
    auto token = FieldValue(ParseQuery(query), "authToken");
    // The token must be the one from the game login. The account token of the sign-in is not
    // looked up here.
    if (!token || !accounts_.ByGameToken(*token)) return Status(403, "unknown game token\n");
    return std::nullopt;
}

Response Router::Echo(const Request& request) const {
    std::string text = request.method + " " + request.target + "\n";
    for (const auto& [name, value] : request.headers) text += name + ": " + value + "\n";
    text += "\n";
    text += request.body;
    return Status(200, std::move(text));
}

Response Router::Redirect(std::string_view path, const Fields& query) const {
    std::string location;
    if (path == "/__redirect/loop") {
        // Points to itself, so a client that follows it never arrives and has to stop by its own
        // limit.
        location = "/__redirect/loop";
    } else if (path == "/__redirect") {
        // A missing "to" is empty and fails the slash test. A target like "//name/x" is refused
        // because clients read it as another host.
        location = FieldValue(query, "to").value_or("");
        // Only to a path of this server.
        if (!location.starts_with('/') || location.starts_with("//"))
            return Status(400, "bad redirect\n");
    } else {
        return NotFound();
    }
    Response response = Status(302, "");
    response.headers.emplace_back("Location", std::move(location));
    return response;
}

Response Router::Control(std::string_view path, const Request& request, const Fields& query) {
    // Stands before every hook, so those that only read are covered as well.
    if (!IsFromThisMachine(request))
        return Status(403, "control hooks answer requests from and for the loopback only\n");
    if (path == "/__control/received") {
        if (request.method != "GET") return Status(405, "GET only\n");
        std::string text;
        for (const auto& frame : hub_.Received()) text += frame + "\n";
        return Status(200, std::move(text));
    }
    if (path == "/__control/answered") {
        if (request.method != "GET") return Status(405, "GET only\n");
        std::string text;
        for (const auto& answer : dealerAnswers_) text += answer + "\n";
        return Status(200, std::move(text));
    }
    if (path == "/__control/support/received") {
        if (request.method != "GET") return Status(405, "GET only\n");
        return support_.Received();
    }
    // These three groups come before the POST test below and get the whole request, its method
    // included.
    if (path.starts_with("/__control/shop/")) return shop_.Control(path, request, query);
    if (path.starts_with("/__control/gifts/")) return GiftControl(path, request, query);
    if (path == "/__control/social" || path.starts_with("/__control/social/"))
        return social_.Control(path, request, query);
    // From here on the hooks change state or send something, so a plain GET cannot set them off.
    if (request.method != "POST") return Status(405, "POST only\n");
    if (auto answer = boards_.Control(path, query)) return *answer;
    if (auto answer = rewards_.Control(path, query)) return *answer;
    if (path == "/__control/fault") return faults_.SetFault(query);
    if (path == "/__control/answer") return faults_.SetAnswer(query);
    if (path.starts_with("/__control/player/")) return PlayerControl(path, request, query);
    if (path.starts_with("/__control/lobby/")) return LobbyControl(path, query);
    if (path == "/__control/deck") return StackDeck(request, query);
    if (path == "/__control/bots") return IdleBots(query);
    if (path == "/__control/room/join") return GuestJoin(query);
    if (path == "/__control/accounts/balance") {
        const Account* controlled = ControlledPlayer(query);
        // ControlledPlayer gives a const account, so it is looked up again by game id to get one
        // that can be changed.
        Account* account = controlled ? accounts_.ByGameId(controlled->gameId) : nullptr;
        if (!account) return Status(404, "no such player\n");
        auto cents = accountdetails::ParseCents(FieldValue(query, "balance").value_or(""));
        if (!cents) return Status(400, "balance= whole chips with up to two decimals\n");
        account->balanceCents = *cents;
        return Status(200, "balance set\n");
    }
    if (path == "/__control/accounts/new-device") {
        accounts_.OpenNextSignInAsNewDevice();
        return Status(200, "the next sign-in opens an account of its own\n");
    }
    int reached = 0;
    if (path == "/__control/push") {
        if (request.body.empty()) return Status(400, "nothing to push\n");
        const bool binary = FieldValue(query, "binary").value_or("") == "1";
        // Binary frames are sent only for "binary=1"; any other value, or none, sends text.
        reached = binary ? hub_.PushBinary(request.body) : hub_.Push(request.body);
    } else if (path == "/__control/close" && FieldValue(query, "code") == "none") {
        reached = hub_.CloseWithoutCode();
    } else if (path == "/__control/close") {
        std::string text = FieldValue(query, "code").value_or("");
        int code = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
        // The code has to fill the whole text, so "1000x" is refused. The range check also keeps
        // it at 4999 or less, which fits the 16 bits it is cast to.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
            !IsSendableCloseCode(code))
            return Status(400, "bad close code\n");
        reached = hub_.Close(static_cast<std::uint16_t>(code));
    } else if (path == "/__control/drop") {
        reached = hub_.Drop();
    } else {
        return NotFound();
    }
    // Tells a test that its push, close or drop met nobody, where a 200 would hide it.
    if (reached == 0) return Status(409, "no realtime client is connected\n");
    return Status(200, "reached " + std::to_string(reached) + "\n");
}

Response Router::PlayerControl(std::string_view path, const Request& request, const Fields& query) {
    if (path == "/__control/player/login") {
        if (!player_.SetLogin(FieldValue(query, "at").value_or("")))
            return Status(400, "at= lobby, table or none\n");
        return Status(200, "login event: " + player_.Login() + "\n");
    }
    if (path != "/__control/player/push") return NotFound();
    const Account* player = ControlledPlayer(query);
    // Only a named player must exist. With no "user" and nobody logged in, the hook goes on with
    // an empty token.
    if (FieldValue(query, "user") && !player) return Status(404, "no such player\n");
    const std::string token = player ? player->gameToken : "";
    std::vector<std::string> frames;
    if (auto event = FieldValue(query, "event")) {
        auto fixture = player_.Fixture(*event, token);
        if (!fixture) return Status(404, "no player fixture of that name\n");
        frames = std::move(*fixture);
    } else {
        // Without an event the request's own body supplies the frames.
        frames = PlayerChannel::Frames(request.body, token);
    }
    // The frames are made with the last login's token when no user is named, but are then sent to
    // every client. Naming the user limits them to his.
    return PushFrames(frames, FieldValue(query, "user") ? token : "");
}

Response Router::LobbyControl(std::string_view path, const Fields& query) {
    if (path != "/__control/lobby/push") return NotFound();
    auto fixture = player_.LobbyFixture(FieldValue(query, "event").value_or(""));
    if (!fixture) return Status(404, "no lobby fixture of that name\n");
    return PushFrames(*fixture);
}

// Without "user" this is the player who logged in last, or null before any login. A text that is
// not wholly a number gives null as well, not the last login.
const Account* Router::ControlledPlayer(const Fields& query) const {
    const auto user = FieldValue(query, "user");
    if (!user) return accounts_.LastLogin();
    int id = 0;
    auto [end, error] = std::from_chars(user->data(), user->data() + user->size(), id);
    if (user->empty() || error != std::errc{} || end != user->data() + user->size()) return nullptr;
    return accounts_.ByGameId(id);
}

// The first account's name is kept by the profiles, where a rename lands; reading account.name for
// him would miss it.
std::string Router::NameOf(const Account& account) const {
    return account.accountId == Accounts::kFirstAccountId ? profiles_.GuestName() : account.name;
}

// The count is that of the last frame, not a sum: three frames to two clients report "reached 2
// with 3 frames".
Response Router::PushFrames(const std::vector<std::string>& frames, const std::string& onlyTo) {
    if (frames.empty()) return Status(400, "nothing to push\n");
    int reached = 0;
    for (const std::string& frame : frames)
        reached = onlyTo.empty() ? hub_.Push(FillAddresses(frame))
                                 : hub_.PushTo(onlyTo, FillAddresses(frame));
    if (reached == 0) return Status(409, "no realtime client is connected\n");
    return Status(200, "reached " + std::to_string(reached) + " with " +
                           std::to_string(frames.size()) + " frames\n");
}

// The frames are written for the first account. For him and for an unknown token they leave with
// just the addresses filled in; for others the name and the id are replaced.
std::vector<std::string> Router::SocketOpened(std::string_view token) const {
    const Account* account = accounts_.ByGameToken(token);
    std::vector<std::string> frames = player_.OnOpen(token);
    for (std::string& frame : frames) {
        frame = FillAddresses(std::move(frame));
        if (!account || account->accountId == Accounts::kFirstAccountId) continue;
        // Another player's login event names him.
        auto event = OrderedJson::parse(frame, nullptr, false);
        // Each level is tested before it is indexed, so a frame without user info passes through
        // as it is.
        if (!event.is_object() || !event.contains("data") || !event["data"].is_object() ||
            !event["data"].contains("userInfo") || !event["data"]["userInfo"].is_object())
            continue;
        auto& info = event["data"]["userInfo"];
        info["userName"] = account->name;
        info["id"] = account->gameId;
        frame = event.dump();
    }
    return frames;
}

Response Router::StaticFile(std::string_view path, const Request& request) const {
    if (request.method != "GET") return Status(405, "GET only\n");
    auto file = data_.Find(path);
    if (!file) return NotFound();
    auto content = DataFolder::Read(*file);
    if (!content) return Status(500, "unreadable file\n");
    Response response;
    response.contentType = DataFolder::ContentType(*file);
    // Only text files have their marks filled. Other bytes go out as read, since a chance match
    // inside an image would damage it.
    response.body =
        DataFolder::IsText(*file) ? FillAddresses(std::move(*content)) : std::move(*content);
    return response;
}

// Tries up to three files in turn: the one named by "list", the one named by the path, and the one
// with numbers replaced by {ID}. The first found wins, so a fixture for one id takes precedence
// over the shared one.
Response Router::RestFixture(std::string_view path, const Request& request) {
    if (request.method != "GET" && request.method != "POST")
        return Status(405, "GET or POST only\n");
    std::string relative(path);
    while (relative.size() > 1 && relative.back() == '/') relative.pop_back();
    if (relative == "/") return NotFound();
    std::optional<std::filesystem::path> file;
    auto [rawPath, rawQuery] = SplitTarget(request.target);
    auto list = FieldValue(
        request.method == "POST" ? ParseQuery(request.body) : ParseQuery(rawQuery), "list");
    // The value becomes part of a file name, so a slash or ".." is not let in. Such a list is
    // ignored, and the plain fixture answers.
    if (list && !list->empty() && list->find('/') == std::string::npos && *list != "..")
        file = data_.Find("rest" + relative + "/" + *list + ".json");
    if (!file) file = data_.Find("rest" + relative + ".json");
    if (!file) {
        // Ids in the path share one fixture: /api/v1/users/12/info ->
        // rest/api/v1/users/{ID}/info.json
        std::string generic;
        std::string_view rest = relative;
        while (!rest.empty()) {
            // At the top of each turn rest begins with a slash, which is removed here and added to
            // generic by hand. The substr below starts at the next slash to keep that true.
            rest.remove_prefix(1);
            size_t slash = rest.find('/');
            std::string_view segment = rest.substr(0, slash);
            generic += "/";
            generic += IsNumber(segment) ? std::string_view("{ID}") : segment;
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        }
        // Equal names mean that the path has no number in it, and that file was already looked
        // for.
        if (generic != relative) file = data_.Find("rest" + generic + ".json");
    }
    if (!file) return NotFound();
    if (relative.starts_with(kSignInPath)) return SignIn(*file, request);
    return Fixture(*file, request);
}

Response Router::SignIn(const std::filesystem::path& file, const Request& request) {
    Response response = Fixture(file, request);
    // An unreadable fixture ends here, before any account is opened or changed.
    if (response.status != 200) return response;
    Account& account = accounts_.SignIn(FieldValue(ParseQuery(request.body), "uid").value_or(""));
    if (account.accountId != Accounts::kFirstAccountId)
        response.body = ForAccount(response.body, account);
    // Taken from the finished body, after ForAccount has put in the account's own id. Reading it
    // earlier would store the first account's token, and later requests would be matched to the
    // wrong player.
    account.accountToken = TextOf(response.body, "authToken");
    account.serverLogin = TextOf(response.body, "serverLogin");
    return response;
}

Response Router::Fixture(const std::filesystem::path& file, const Request& request) {
    auto content = DataFolder::Read(file);
    if (!content) return Status(500, "unreadable fixture\n");
    std::string body = FillAddresses(std::move(*content));
    // Only a fixture with this mark is a game login; the others leave the accounts alone.
    if (body.find("{gameToken}") != std::string::npos) {
        Account* account =
            accounts_.GameLogin(FieldValue(ParseQuery(request.body), "login").value_or(""));
        // The refusal travels as status 200 with the failure in the body.
        if (!account)
            return JsonAnswer(200, R"({"success":false,"cause":"Wrong login or password"})");
        ReplaceAll(body, "{gameToken}", account->gameToken);
        // The first account takes its game id from the fixture, so changing the file changes him.
        // The others keep the id they have, and the reply is rewritten to it, as text because the
        // fixture's own is read as text.
        if (account->accountId == Accounts::kFirstAccountId) {
            account->gameId = UserIdOf(body);
        } else if (auto reply = OrderedJson::parse(body, nullptr, false);
                   reply.is_object() && reply.contains("userId")) {
            reply["userId"] = std::to_string(account->gameId);
            body = reply.dump(2);
        }
    }
    return JsonAnswer(200, std::move(body));
}

Response Router::DealerRequest(std::string_view path, const Request& request, const Fields& query) {
    if (request.method != "GET" && request.method != "POST")
        return Status(405, "GET or POST only\n");
    Fields fields = query;
    if (request.method == "POST")
        for (auto& field : ParseQuery(request.body)) fields.push_back(std::move(field));
    const std::string token = FieldValue(fields, "authToken").value_or("");
    // Starts out as the refusal, which stays unless the token is known.
    int status = 403;
    std::string body = R"({"result":false,"cause":"unknown game token"})";
    const Account* player = accounts_.ByGameToken(token);
    // A game id of 0 means that no valid id came from the game login, so the dealer is not asked.
    if (player && player->gameId != 0) {
        auto reply = dealer_->Handle(path, fields, player->gameId, token, WallClockMillis());
        status = reply.status;
        body = std::move(reply.body);
    }
    std::string answer(path);
    answer.append(" ").append(std::to_string(status)).append(" ").append(body);
    // Answers are listed one to a line by "/__control/answered", so line breaks inside a body are
    // taken out of the logged copy. The client gets the body unchanged.
    std::erase(answer, '\n');
    // Refusals are logged too, in the order of the requests. The text was copied into the entry,
    // so body can still be moved below.
    dealerAnswers_.push_back(std::move(answer));
    return Json(status, std::move(body));
}

Response Router::StackDeck(const Request& request, const Fields& query) {
    const std::string room = FieldValue(query, "room").value_or("");
    std::vector<dealer::Card> cards;
    std::istringstream words(request.body);
    // Cards are separated by any white space, line breaks included. The first bad word ends the
    // request before anything is stacked.
    for (std::string word; words >> word;) {
        auto card = dealer::ParseCard(word);
        if (!card) return Status(400, "not a card: " + word + "\n");
        cards.push_back(*card);
    }
    try {
        // A trial deck built from a copy: its constructor throws on a repeated card, which becomes
        // a 400 here and never reaches the dealer.
        dealer::Deck check(cards);
    } catch (const std::invalid_argument&) {
        return Status(400, "a card named twice\n");
    }
    if (!dealer_->StackNextDeck(room, std::move(cards))) return Status(404, "no such room\n");
    return Status(200, "stacked\n");
}

Response Router::IdleBots(const Fields& query) {
    const std::string idle = FieldValue(query, "idle").value_or("");
    // Only the two exact values count, so a missing or misspelled "idle" cannot quietly set the
    // players going again.
    if (idle != "1" && idle != "0") return Status(400, "idle= 1 or 0\n");
    dealer::Table* table = dealer_->FindTable(FieldValue(query, "room").value_or(""));
    if (!table) return Status(404, "no such room\n");
    table->SetBotsIdle(idle == "1");
    return Status(200, idle == "1" ? "computer players wait\n" : "computer players play\n");
}

}  // namespace devserver
