#include "data/records/Notifications.h"

#include "data/json/JsonReader.h"

using core::json::AsText;
using core::json::Field;
using core::json::IntOrText;

void ReadJson(core::json::ObjectReader& in, Notification_BuddyRequest& out) {
    in.Fields({Field("sender", out.sender)});
}

void ReadJson(core::json::ObjectReader& in, Notification_BuddyRequest_Response& out) {
    in.Fields({Field("receiver", out.receiver)});
}

void ReadJson(core::json::ObjectReader& in, Notification_Chips& out) {
    in.Fields({AsText("id", out.id), Field("amount", out.amount), Field("why", out.why),
               Field("sender", out.sender), Field("balance", out.balance)});
}

void ReadJson(core::json::ObjectReader& in, Notification_GetVip& out) {
    in.Fields({AsText("id", out.id), AsText("vip", out.vip), AsText("vipLeft", out.vipLeft),
               Field("buyer", out.buyer)});
}

void ReadJson(core::json::ObjectReader& in, Notification_GetVip::Buyer& out) {
    in.Fields({AsText("id", out.id), Field("name", out.name), Field("photo", out.photo)});
}

void ReadJson(core::json::ObjectReader& in, Notification_Gift& out) {
    in.Fields(
        {Field("gift", out.gift), Field("receiver", out.receiver), Field("sender", out.sender)});
}

void ReadJson(core::json::ObjectReader& in, Notification_Gift::Gift& out) {
    in.Fields({IntOrText("id", out.id), AsText("gid", out.gid), Field("name", out.name),
               Field("pic", out.pic)});
}
