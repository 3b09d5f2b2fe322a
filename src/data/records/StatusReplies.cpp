#include "data/records/StatusReplies.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, JoinResponse& out) {
    in.Fields({Field("result", out.result)});
}

void ReadJson(core::json::ObjectReader& in, SingleResponce& out) {
    in.Fields({Field("success", out.success)});
}

void ReadJson(core::json::ObjectReader& in, ResponceDefaultData& out) {
    in.Fields({Field("accepted", out.accepted), Field("success", out.success)});
}

void ReadJson(core::json::ObjectReader& in, IgnoredUser& out) {
    in.Fields({Field("id", out.id), Field("name", out.name), Field("photo", out.photo),
               Field("chat", out.chat), Field("gifts", out.gifts)});
}

void ReadJson(core::json::ObjectReader& in, BlockList& out) {
    in.Fields({Field("success", out.success), Field("ignored", out.ignored)});
}
