/*
 * Turns a request declaration into an HTTP request, runs it as a task and routes the reply. Send
 * and SendThen both go through Prepare, which fills the path and fields and adds the server's base
 * address, and then pick a handler by the declared reply kind. SetRequest starts SendRequest,
 * which waits for the response and gives the handler the body, or "" on failure. After a failure
 * ReportFailure decides which popup opens, if any. When Prepare fails, no task is started.
 */
#include "net/ConnectionManager.h"

#include <memory>
#include <type_traits>
#include <variant>

#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/http/UrlEncoding.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/EconomyRequests.h"
#include "net/RequestForm.h"
#include "net/ServerSwitch.h"

using engine::Log;

namespace {

std::string Seconds(double seconds) {
    // std::to_string writes six decimals: 12.5 becomes "12.500000".
    return std::to_string(seconds);
}

// The account's token as held at the moment of the call, "" without a directory or a signed-in
// user. Prepare reads it anew for each request, so a later sign-in needs no update here.
std::string AccountToken() {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->user ? directory->user->authToken : std::string();
}

}  // namespace

std::string ConnectionManager::GameToken() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->pokerUser ? directory->pokerUser->authToken : std::string();
}

std::string ConnectionManager::CurrentGame() {
    const PlayerHolder* player = PlayerHolder::Instance();
    return player ? player->gameType : std::string();
}

// All three are kept as references, so each must outlive the manager.
ConnectionManager::ConnectionManager(engine::HttpClient& http, ConnectionPopups& popups,
                                     ServerAddresses& addresses)
    : http_(http), popups_(popups), addresses_(addresses) {}

engine::HttpRequest ConnectionManager::PostRequest(std::string url, const FieldSet& fields) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = std::move(url);
    request.form = fields.Entries();
    return request;
}

engine::HttpRequest ConnectionManager::GetRequest(std::string url, const FieldSet& fields) {
    engine::HttpRequest request;
    // The method is not set here or in the overload below: both count on HttpRequest starting out
    // as a GET.
    request.url = std::move(url) + "?" + engine::EncodeFields(fields.Entries());
    return request;
}

engine::HttpRequest ConnectionManager::GetRequest(std::string url) {
    engine::HttpRequest request;
    request.url = std::move(url);
    return request;
}

ConnectionManager::ReplyHandler ConnectionManager::Reply(
    void (ConnectionManager::*method)(const std::string&)) {
    // The reply may come after the manager is gone; the handle then gives null and the reply is
    // dropped.
    return [self = engine::Ref<ConnectionManager>(this), method](const std::string& reply) {
        if (ConnectionManager* manager = self.Get()) (manager->*method)(reply);
    };
}

namespace {

// A reply that is only written to the log.
ConnectionManager::ReplyHandler LogReply(std::string_view name) {
    // The name is copied because the handler runs later and must not depend on the viewed text
    // still being there.
    return [name = std::string(name)](const std::string& reply) {
        Log::Info(name + " responce: " + reply);
    };
}

}  // namespace

std::optional<engine::HttpRequest> ConnectionManager::Prepare(
    const requests::Request& request, const std::vector<requests::FieldValue>& values,
    const requests::PathValues& path) const {
    requests::PathValues filled = path;
    // A game given by the caller wins; the current one is looked up only when the path has a
    // "{game}" to fill.
    if (!filled.game && request.path.find("{game}") != std::string_view::npos)
        filled.game = CurrentGame();
    std::string error;
    std::optional<std::string> url = requests::FilledPath(request, filled, error);
    std::optional<FieldSet> fields;
    // Skipped when the path failed, so the one check below covers both failures and error still
    // holds the first reason.
    if (url) fields = requests::FormFields(request, values, {AccountToken(), GameToken()}, error);
    if (!fields) {
        std::string line = "[";
        line.append(request.name);
        line += "] not sent to ";
        line.append(request.path);
        line += ": ";
        line += error;
        Log::Error(line);
        return std::nullopt;
    }
    *url = ConstantData::Url(
        request.server == requests::Server::Account ? addresses_.Account() : addresses_.game, *url);
    // Post sends the fields as a form; any other method ends up as a GET with them in the query.
    return request.method == engine::HttpMethod::Post ? PostRequest(std::move(*url), *fields)
                                                      : GetRequest(std::move(*url), *fields);
}

bool ConnectionManager::Send(const requests::Request& request,
                             std::vector<requests::FieldValue> values, ReplyHandler callback,
                             const requests::PathValues& path) {
    std::optional<engine::HttpRequest> prepared = Prepare(request, values, path);
    // The callback is not called here, so the caller learns of it only by the false; SendThen
    // differs in this.
    if (!prepared) return false;
    // The return type is spelled out because the branches yield different types, which must all
    // become one ReplyHandler.
    ReplyHandler handler = std::visit(
        [&](const auto& reply) -> ReplyHandler {
            using Kind = std::decay_t<decltype(reply)>;
            if constexpr (std::is_same_v<Kind, requests::ToCaller>)
                return std::move(callback);
            else if constexpr (std::is_same_v<Kind, requests::ToLog>)
                return LogReply(request.name);
            else if constexpr (std::is_same_v<Kind, requests::ReplyMethod>)
                return Reply(reply);
            else
                return reply;
        },
        request.reply);
    SetRequest(std::move(*prepared), std::move(handler), request.bodyLog);
    // True means the task was started, not that the server answered.
    return true;
}

bool ConnectionManager::SendThen(const requests::Request& request,
                                 std::vector<requests::FieldValue> values, ReplyHandler then,
                                 const requests::PathValues& path) {
    std::optional<engine::HttpRequest> prepared = Prepare(request, values, path);
    if (!prepared) {
        // Runs before SendThen returns, so the caller must be ready for `then` by the time of the
        // call.
        if (then) then("");
        return false;
    }
    // ToCaller yields an empty handler here; `then` alone gets the reply in that case.
    ReplyHandler declared = std::visit(
        [&](const auto& reply) -> ReplyHandler {
            using Kind = std::decay_t<decltype(reply)>;
            if constexpr (std::is_same_v<Kind, requests::ReplyMethod>)
                return Reply(reply);
            else if constexpr (std::is_same_v<Kind, requests::ReplyFunction>)
                return reply;
            else if constexpr (std::is_same_v<Kind, requests::ToLog>)
                return LogReply(request.name);
            else
                return {};
        },
        request.reply);
    SetRequest(
        std::move(*prepared),
        [declared = std::move(declared), then = std::move(then)](const std::string& reply) {
            // The declared handler goes first, so `then` finds the state that it has already
            // updated. Both get "" for a failed request.
            if (declared) declared(reply);
            if (then) then(reply);
        },
        request.bodyLog);
    return true;
}

void ConnectionManager::SetRequest(engine::HttpRequest request, ReplyHandler handler,
                                   BodyLog bodyLog) {
    StartCoroutine(SendRequest(std::move(request), std::move(handler), bodyLog), "SendRequest");
}

// The parameters are taken by value because the task outlives the call that started it; references
// could dangle across the wait.
engine::Task ConnectionManager::SendRequest(engine::HttpRequest request, ReplyHandler handler,
                                            BodyLog bodyLog) {
    // Taken before the request is moved into Send, since the log lines after the wait still need
    // it.
    const std::string url = engine::RequestUrl(request);
    Log::Info("Time: " + Seconds(world().clock().RealTime()) +
              "  url: " + url);
    // Shared with the HTTP callback, so a response that arrives after the task has ended still has
    // a valid place to go.
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    http_.Send(std::move(request),
               [reply](engine::HttpResponse response) { *reply = std::move(response); });
    // The condition holds a plain pointer: the shared reply lives in this frame for as long as
    // the task waits (g++ 12 mishandles the life of owning captures inside a co_await operand).
    const std::optional<engine::HttpResponse>* arrived = reply.get();
    co_await engine::WaitUntil([arrived] { return arrived->has_value(); });
    engine::HttpResponse& response = **reply;
    if (!response.ok()) {
        // Comes before ReportFailure, which reads blockViewConnectionError: a handler that changes
        // the flag decides whether this same failure shows a popup.
        if (handler) handler("");
        ReportFailure(url, response.error);
        co_return;
    }
    // A body of 2048 bytes that its handler logs appears here just as "2048 bytes, logged by their
    // reader".
    Log::Info(url + " " +
              (bodyLog == BodyLog::Logged
                   ? response.body
                   : std::to_string(response.body.size()) + " bytes, logged by their reader"));
    if (handler) handler(response.body);
}

void ConnectionManager::ReportFailure(const std::string& url, const std::string& error) {
    // Logged ahead of the check below, so failures without a popup still leave a trace.
    Log::Error(error + " url: " + url);
    // While a fail-over walk runs, its failures are not shown and a server switch stays under
    // way: the walk's last failure shows the switch's popup.
    if (blockViewConnectionError) return;
    // Ends a switch under way and yields its text, so it must stay behind the check above. Its
    // popup replaces the general connection error, so one failure opens one popup.
    if (auto text = EndServerSwitch(world())) {
        popups_.OpenCantLoginToServer(*text);
        return;
    }
    popups_.OpenConnectionError();
}

