/*
 * Maps JSON keys onto two separate gift shapes: the event sent when a gift is handed over, and the
 * gift lying at a seat. An outer reader binds its nested gift and sender as fields, and their keys
 * are listed in the overloads for those nested types. The shapes are not interchangeable: the
 * event keeps w and h as text and the sender's id as an int, the seat entry the reverse.
 */
#include "data/records/InboxRecords.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::AsText;
using core::json::Field;
using core::json::IntOrText;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, InBoxEventData::Gift& out) {
    in.Fields({AsText("id", out.id), Text("name", out.name, kMaxNameLetters), AsText("w", out.w),
               AsText("h", out.h), Field("pic", out.pic)});
}

void ReadJson(core::json::ObjectReader& in, InBoxEventData::Sender& out) {
    in.Fields({IntOrText("id", out.id), Text("name", out.name, kMaxNameLetters)});
}

void ReadJson(core::json::ObjectReader& in, InBoxEventData::Value& out) {
    // Covers only the inner value; the playerId and gameId of the enclosing event are not bound
    // here.
    in.Fields({Field("type", out.type), Field("gift", out.gift), Field("sender", out.sender),
               Field("roomId", out.roomId)});
}

void ReadJson(core::json::ObjectReader& in, InboxGift& out) {
    in.Fields({Field("type", out.type), Field("gift", out.gift), Field("sender", out.sender)});
}

void ReadJson(core::json::ObjectReader& in, InboxGift::Gift& out) {
    in.Fields({Field("id", out.id), Text("name", out.name, kMaxNameLetters), Field("pic", out.pic),
               Field("w", out.w), Field("h", out.h)});
}

void ReadJson(core::json::ObjectReader& in, InboxGift::Sender& out) {
    in.Fields({Field("id", out.id), Text("name", out.name, kMaxNameLetters)});
}
