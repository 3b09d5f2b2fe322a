#pragma once

#include <optional>
#include <string>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"
#include "data/records/Sender.h"

// The "details" records of "NotificationEvent", one per notification type.

// "buddy_request"
struct Notification_BuddyRequest {
    std::optional<Sender> sender;
};

// "buddy_accepted", "buddy_refused", "buddy_delete"
struct Notification_BuddyRequest_Response {
    std::optional<Sender> receiver;
};

// "balance_update"
struct Notification_Chips {
    std::string id;   // read back to the server for gifts
    Decimal amount;   // chips received
    std::string why;  // "gift" for chips from another player
    std::optional<Sender> sender;
    Decimal balance;  // the new balance; 0 when only the amount is given
};

// "vip_update"
struct Notification_GetVip {
    struct Buyer {
        std::string id;
        std::string name;
        std::string photo;
    };

    std::string id;
    std::string vip;  // the new VIP level as text ("0" for none)
    std::string vipLeft;
    std::optional<Buyer> buyer;
};

// "gift", "gift_accepted", "gift_refused"
struct Notification_Gift {
    struct Gift {
        int id = 0;
        std::string gid;
        std::string name;
        std::string pic;  // picture name
    };

    std::optional<Gift> gift;
    std::optional<Sender> receiver;
    std::optional<Sender> sender;
};

void ReadJson(core::json::ObjectReader& in, Notification_BuddyRequest& out);
void ReadJson(core::json::ObjectReader& in, Notification_BuddyRequest_Response& out);
void ReadJson(core::json::ObjectReader& in, Notification_Chips& out);
void ReadJson(core::json::ObjectReader& in, Notification_GetVip& out);
void ReadJson(core::json::ObjectReader& in, Notification_GetVip::Buyer& out);
void ReadJson(core::json::ObjectReader& in, Notification_Gift& out);
void ReadJson(core::json::ObjectReader& in, Notification_Gift::Gift& out);
