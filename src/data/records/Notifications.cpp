/*
 * Reads the details of each notification type into its own record. These records hold no type of
 * their own, so the caller must choose the record from the notification's type before reading.
 */
#include "data/records/Notifications.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::AsText;
using core::json::Field;
using core::json::IntOrText;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, Notification_BuddyRequest& out) {
    in.Fields({Field("sender", out.sender)});
}

void ReadJson(core::json::ObjectReader& in, Notification_BuddyRequest_Response& out) {
    // An accepted, refused or deleted buddy all give this same record; only the notification's
    // type tells them apart.
    in.Fields({Field("receiver", out.receiver)});
}

void ReadJson(core::json::ObjectReader& in, Notification_Chips& out) {
    // Amount and balance are bound separately; neither is worked out from the other here.
    in.Fields({AsText("id", out.id), Field("amount", out.amount),
               Text("why", out.why, kMaxDescriptionLetters), Field("sender", out.sender),
               Field("balance", out.balance)});
}

void ReadJson(core::json::ObjectReader& in, Notification_GetVip& out) {
    // The level stays text, so "0" for no VIP is not an empty string.
    in.Fields({AsText("id", out.id), AsText("vip", out.vip), AsText("vipLeft", out.vipLeft),
               Field("buyer", out.buyer)});
}

void ReadJson(core::json::ObjectReader& in, Notification_GetVip::Buyer& out) {
    in.Fields(
        {AsText("id", out.id), Text("name", out.name, kMaxNameLetters), Field("photo", out.photo)});
}

void ReadJson(core::json::ObjectReader& in, Notification_Gift& out) {
    in.Fields(
        {Field("gift", out.gift), Field("receiver", out.receiver), Field("sender", out.sender)});
}

void ReadJson(core::json::ObjectReader& in, Notification_Gift::Gift& out) {
    in.Fields({IntOrText("id", out.id), AsText("gid", out.gid),
               Text("name", out.name, kMaxNameLetters), Field("pic", out.pic)});
}
