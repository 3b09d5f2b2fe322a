#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/EventTypes.h"
#include "core/RequestStatus.h"
#include "engine/event/Event.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "net/FieldSet.h"

class ConnectionPopups;

// The REST client of the account and game servers, on the locator's object. A request operation
// builds its fields, prepares a form POST or a query GET against a base address of ConstantData
// and starts the request task, which waits for the reply and hands its text to the reply
// handler: the body on success, "" on a transport failure or an HTTP status of 400 or more (the
// connection popup follows, unless blockViewConnectionError is set). Requests never throw to
// their callers; any number may be in flight, each reaching the handler it was started with.
class ConnectionManager : public engine::Component {
  public:
    // Gets the reply text; "" means the request failed.
    using ReplyHandler = std::function<void(const std::string& reply)>;
    using RequesttDelegate = engine::Event<RequestStatus>;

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

    // The purchase that the chip-transfer retry reports, read at the moment of posting (the
    // store manager's player id and product id).
    struct ChipPurchase {
        std::function<std::string()> playerId;
        std::function<std::string()> productId;
    };

    ConnectionManager(engine::HttpClient& http, ConnectionPopups& popups);

    int portIndex = 0;
    int hostIndex = 1;
    // While set, a failed request opens neither connection popup; its handler still gets "".
    bool blockViewConnectionError = false;
    int manualReconnectServerId = -1;

    RequesttDelegate LoginEvent;
    RequesttDelegate LoginPockerEvent;
    RequesttDelegate GetRoomsDataEvent;
    RequesttDelegate GetUserDataEvent;
    RequesttDelegate JoinRoomEvent;
    RequesttDelegate LeaveRoomEvent;
    ClubHandler OnJoinClub;
    ClubHandler OnClubLeave;

    std::optional<BuyData> buyData;
    int countOfAttempts = 0;
    // The last payment-validation fields, kept for posting again.
    std::optional<FieldSet> tempRequest;
    int countOfAttemptsPaymentVerifications = 0;

    // A form POST of the fields, in their order, to the URL.
    static engine::HttpRequest PostRequest(std::string url, const FieldSet& fields);
    // A GET of url + "?" + the escaped fields joined by "&" (url + "?" when there are none).
    static engine::HttpRequest GetRequest(std::string url, const FieldSet& fields);
    // A GET of the URL as it stands.
    static engine::HttpRequest GetRequest(std::string url);
    // Starts the request task for a prepared request; the handler gets the reply text.
    void SetRequest(engine::HttpRequest request, ReplyHandler handler);

    void SendLoginEvent(RequestStatus status) const { LoginEvent.Raise(status); }
    void SendLoginPockerEvent(RequestStatus status) const { LoginPockerEvent.Raise(status); }
    void SendGetRoomsDataEvent(RequestStatus status) const { GetRoomsDataEvent.Raise(status); }
    void SendGetUserDataEvent(RequestStatus status) const { GetUserDataEvent.Raise(status); }
    void SendJoinRoomEvent(RequestStatus status) const { JoinRoomEvent.Raise(status); }
    void SendLeaveRoomEvent(RequestStatus status) const { LeaveRoomEvent.Raise(status); }
    // Drops every listener of LoginEvent.
    void LoginEventToDefault() { LoginEvent.Clear(); }

    // The retry tasks of the chip purchase: each waits 3 s, then posts once more with the account
    // token of that moment; the reply goes to the given handler (the purchase flow's reply
    // method, which decides on a further retry).
    engine::Task TrySendChips(ChipPurchase purchase, ReplyHandler reply);
    // Posts tempRequest again, its "authToken" set to the current account token in its place.
    engine::Task TryPaymentVerification(ReplyHandler reply);

    // The request task of one prepared request.
    engine::Task SendRequest(engine::HttpRequest request, ReplyHandler handler);

  private:
    void ReportFailure(const std::string& url, const std::string& error);

    engine::HttpClient& http_;
    ConnectionPopups& popups_;
};
