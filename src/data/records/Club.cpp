#include "data/records/Club.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, Club& out) {
    in.Fields({Field("id", out.id), Field("user_id", out.user_id),
               Text("name", out.name, kMaxNameLetters), Field("users", out.users),
               Field("is_abstract", out.is_abstract), Field("create_time", out.create_time),
               Field("pic", out.pic)});
}

void ReadJson(core::json::ObjectReader& in, Clubs& out) {
    in.Fields({Field("success", out.success), Field("total", out.total), Field("page", out.page),
               Field("perPage", out.perPage), Text("q", out.q, kMaxDescriptionLetters),
               Field("list", out.list)});
}

void ReadJson(core::json::ObjectReader& in, UserClub& out) {
    in.Fields({Field("success", out.success), Field("club", out.club)});
}
