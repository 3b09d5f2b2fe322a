/*
 * Binds the shop's JSON to its records: the product list, purchase receipts, chip transfers, the
 * transfer allowance and brag replies. InappSettings and BragResponseObject hold nested records,
 * which are filled by the overloads for those nested types. ReceiptData is the one record here
 * that is also written. Most ids, prices and counts of the product list go through AsText into
 * strings, so code that calculates with them has to convert them first.
 */
#include "data/records/Shop.h"

#include "data/json/JsonReader.h"
#include "data/json/JsonWriter.h"
#include "data/records/TextLimits.h"

using core::json::AsText;
using core::json::Field;
using core::json::IntOrText;
using core::json::Text;

// "store", "vip" and "basic" bind to optionals, so a missing list can be told from an empty one;
// replacing them with plain vectors would lose that difference.
void ReadJson(core::json::ObjectReader& in, InappSettings& out) {
    in.Fields({Field("success", out.success), Field("status", out.status),
               Field("store", out.store), Field("vip", out.vip), Field("basic", out.basic)});
}

// A name is held to kMaxNameLetters: one of 70 characters keeps its first 64. "pic", "icon" and
// "code" use plain Field and so get no such short limit.
void ReadJson(core::json::ObjectReader& in, InappSettings::Store& out) {
    in.Fields({AsText("id", out.id), AsText("amount", out.amount), AsText("xp", out.xp),
               AsText("price", out.price), AsText("price_disc", out.price_disc),
               AsText("price_ios", out.price_ios), Text("name", out.name, kMaxNameLetters),
               AsText("active", out.active), Field("pic", out.pic), Field("icon", out.icon),
               AsText("vip", out.vip), AsText("vip_store_id", out.vip_store_id),
               Field("code", out.code), AsText("model_id", out.model_id)});
}

// Nearly the key set of a chip pack, plus "days" and "description"; a key renamed for both kinds
// of product has to be changed in both overloads.
void ReadJson(core::json::ObjectReader& in, InappSettings::Vip& out) {
    in.Fields({AsText("id", out.id), AsText("amount", out.amount), AsText("xp", out.xp),
               AsText("price", out.price), AsText("price_disc", out.price_disc),
               AsText("price_ios", out.price_ios), Text("name", out.name, kMaxNameLetters),
               AsText("active", out.active), AsText("model_id", out.model_id),
               Field("pic", out.pic), Field("icon", out.icon), AsText("vip", out.vip),
               AsText("days", out.days), AsText("vip_store_id", out.vip_store_id),
               Field("code", out.code),
               Text("description", out.description, kMaxDescriptionLetters)});
}

void ReadJson(core::json::ObjectReader& in, InappSettings::Basic& out) {
    in.Fields({AsText("giftsLimit", out.giftsLimit)});
}

void ReadJson(core::json::ObjectReader& in, ReceiptData& out) {
    in.Fields({Field("Store", out.Store), Field("TransactionID", out.TransactionID),
               Field("Payload", out.Payload)});
}

// Uses the same three capitalised keys as the reader above, so a written receipt reads back into
// the same members. Change a key in both places or that round trip breaks.
void WriteJson(core::json::ObjectWriter& out, const ReceiptData& in) {
    out.Field("Store", in.Store)
        .Field("TransactionID", in.TransactionID)
        .Field("Payload", in.Payload);
}

void ReadJson(core::json::ObjectReader& in, PaymentVerificationResponse& out) {
    in.Fields({Field("success", out.success), Field("type", out.type)});
}

// The key is "friend" but the member is friend_, because friend is a reserved word in C++. The key
// "reciever" is matched as spelled, so correcting it on this side alone would leave the member
// empty.
void ReadJson(core::json::ObjectReader& in, SendChipsResponse& out) {
    in.Fields({Field("success", out.success), Field("reciever", out.reciever),
               Field("amount", out.amount), Text("friend", out.friend_, kMaxNameLetters),
               AsText("id", out.id)});
}

void ReadJson(core::json::ObjectReader& in, SendChipsResponseObject& out) {
    in.Fields({Field("success", out.success), Field("amount", out.amount), AsText("id", out.id),
               Text("friend", out.friend_, kMaxNameLetters)});
}

// "amount" becomes a Decimal, ready for arithmetic, while "limit", "send" and "done" stay text.
void ReadJson(core::json::ObjectReader& in, ChipsLimit& out) {
    in.Fields({Field("success", out.success), Field("amount", out.amount),
               AsText("limit", out.limit), AsText("send", out.send), AsText("done", out.done)});
}

void ReadJson(core::json::ObjectReader& in, BragResponseObject& out) {
    in.Fields({Field("success", out.success), Field("my_data", out.my_data),
               Field("friend_data", out.friend_data)});
}

// The ids stay strings, while rank, level and experience end up as int through IntOrText. Both
// sides of a brag, "my_data" and "friend_data", are filled here.
void ReadJson(core::json::ObjectReader& in, BragResponseObject::BraUserData& out) {
    in.Fields({AsText("id", out.id), AsText("facebookId", out.facebookId),
               Text("name", out.name, kMaxNameLetters), Field("photo", out.photo),
               IntOrText("rank", out.rank), IntOrText("level", out.level),
               IntOrText("experience", out.experience)});
}
