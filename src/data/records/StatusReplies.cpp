/*
 * Binds short server replies, mostly success flags, to their records; the block list also carries
 * entries, each read by the IgnoredUser overload.
 */
#include "data/records/StatusReplies.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

// The flag's key is "result" here, not "success" as in the other replies, so the two records are
// not interchangeable.
void ReadJson(core::json::ObjectReader& in, JoinResponse& out) {
    in.Fields({Field("result", out.result)});
}

void ReadJson(core::json::ObjectReader& in, SingleResponse& out) {
    in.Fields({Field("success", out.success)});
}

// "accepted" is read as an int, "success" as a bool.
void ReadJson(core::json::ObjectReader& in, ResponseDefaultData& out) {
    in.Fields({Field("accepted", out.accepted), Field("success", out.success)});
}

void ReadJson(core::json::ObjectReader& in, IgnoredUser& out) {
    in.Fields({Field("id", out.id), Text("name", out.name, kMaxNameLetters),
               Field("photo", out.photo), Field("chat", out.chat), Field("gifts", out.gifts)});
}

void ReadJson(core::json::ObjectReader& in, BlockList& out) {
    in.Fields({Field("success", out.success), Field("ignored", out.ignored)});
}
