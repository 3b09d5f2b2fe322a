#include "net/ConnectionManager.h"

#include <memory>

#include "core/holders/DirectoryHolder.h"
#include "engine/http/UrlEncoding.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/ServerSwitch.h"

using engine::Log;

namespace {

std::string Seconds(double seconds) {
    return std::to_string(seconds);
}

std::string AccountToken() {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->user ? directory->user->authToken : std::string();
}

}  // namespace

ConnectionManager::ConnectionManager(engine::HttpClient& http, ConnectionPopups& popups)
    : http_(http), popups_(popups) {}

engine::HttpRequest ConnectionManager::PostRequest(std::string url, const FieldSet& fields) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = std::move(url);
    request.form = fields.Entries();
    return request;
}

engine::HttpRequest ConnectionManager::GetRequest(std::string url, const FieldSet& fields) {
    engine::HttpRequest request;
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
    return [self = engine::Ref<ConnectionManager>(this), method](const std::string& reply) {
        if (ConnectionManager* manager = self.Get()) (manager->*method)(reply);
    };
}

void ConnectionManager::Post(std::string_view base, std::string_view path, const FieldSet& fields,
                             ReplyHandler reply, BodyLog bodyLog) {
    SetRequest(PostRequest(ConstantData::Url(base, path), fields), std::move(reply), bodyLog);
}

void ConnectionManager::Get(std::string_view base, std::string_view path, const FieldSet& fields,
                            ReplyHandler reply) {
    SetRequest(GetRequest(ConstantData::Url(base, path), fields), std::move(reply));
}

void ConnectionManager::SetRequest(engine::HttpRequest request, ReplyHandler handler,
                                   BodyLog bodyLog) {
    StartCoroutine(SendRequest(std::move(request), std::move(handler), bodyLog), "SendRequest");
}

engine::Task ConnectionManager::SendRequest(engine::HttpRequest request, ReplyHandler handler,
                                            BodyLog bodyLog) {
    const std::string url = engine::RequestUrl(request);
    Log::Info("[ConnectionManager][SendRequest] Time: " + Seconds(world().clock().RealTime()) +
              "  url: " + url);
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    http_.Send(std::move(request),
               [reply](engine::HttpResponse response) { *reply = std::move(response); });
    // The condition holds a plain pointer: the shared reply lives in this frame for as long as
    // the task waits (g++ 12 mishandles the life of owning captures inside a co_await operand).
    const std::optional<engine::HttpResponse>* arrived = reply.get();
    co_await engine::WaitUntil([arrived] { return arrived->has_value(); });
    engine::HttpResponse& response = **reply;
    if (!response.ok()) {
        if (handler) handler("");
        ReportFailure(url, response.error);
        co_return;
    }
    Log::Info("[ConnectionManager][SendRequest] <color=green>" + url + "</color> " +
              (bodyLog == BodyLog::Logged
                   ? response.body
                   : std::to_string(response.body.size()) + " bytes, logged by their reader"));
    if (handler) handler(response.body);
}

void ConnectionManager::ReportFailure(const std::string& url, const std::string& error) {
    Log::Error("[ConnectionManager][SendRequest] <color=red>" + error + "</color> url: " + url);
    // While a fail-over walk runs, its failures are not shown and a server switch stays under
    // way: the walk's last failure shows the switch's popup.
    if (blockViewConnectionError) return;
    if (auto text = EndServerSwitch(world())) {
        popups_.OpenCantLoginToServer(*text);
        return;
    }
    popups_.OpenConnectionError();
}

engine::Task ConnectionManager::TrySendChips(ChipPurchase purchase, ReplyHandler reply) {
    co_await engine::WaitSeconds(3);
    Log::Info("[ConnectionManager][TrySendChips] TrySendChips");
    FieldSet fields;
    fields.AddField("authToken", AccountToken());
    fields.AddField("user_id", purchase.playerId ? purchase.playerId() : std::string());
    fields.AddField("id", purchase.productId ? purchase.productId() : std::string());
    co_await SendRequest(PostRequest(ConstantData::Url(ConstantData::CASINO_PATH,
                                                       ConstantData::CASINO_GIFTS_SEND_CHIPS),
                                     fields),
                         std::move(reply));
}

engine::Task ConnectionManager::TryPaymentVerification(ReplyHandler reply) {
    co_await engine::WaitSeconds(3);
    if (!tempRequest) {
        Log::Error("[ConnectionManager][TryPaymentVerification] no payment validation to repeat");
        co_return;
    }
    tempRequest->AddField("authToken", AccountToken());
    co_await SendRequest(PostRequest(ConstantData::Url(ConstantData::CASINO_PATH,
                                                       ConstantData::PAYMENTS_VERIFICATION),
                                     *tempRequest),
                         std::move(reply));
}
