/*
 * Binds the JSON keys of a seated player to the members of RoomUser. The outer overload lists the
 * player's own keys; the stack, bets, state and hand description are nested objects, each filled
 * by its own overload below. Those members are optional, so a seat without one of them stays
 * distinct from one holding zeros or empty text.
 */
#include "data/records/RoomUser.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, RoomUser& out) {
    in.Fields({Field("id", out.id), Text("userName", out.userName, kMaxNameLetters),
               Field("placeId", out.placeId), Field("lastActiveTime", out.lastActiveTime),
               Field("pocketCards", out.pocketCards), Field("stack", out.stack),
               Field("inbox", out.inbox), Field("photo", out.photo), Field("role", out.role),
               Field("betChips", out.betChips), Field("canChat", out.canChat),
               Field("vip", out.vip), Field("state", out.state),
               Field("cardsCombination", out.cardsCombination),
               Field("waitingListPosition", out.waitingListPosition),
               Field("sitoutCount", out.sitoutCount)});
}

// Same single key as BetChips, yet a separate type, so chips on the seat cannot be assigned to
// chips bet by mistake.
void ReadJson(core::json::ObjectReader& in, RoomUser::UserStack& out) {
    in.Fields({Field("value", out.value)});
}

void ReadJson(core::json::ObjectReader& in, RoomUser::BetChips& out) {
    in.Fields({Field("value", out.value)});
}

void ReadJson(core::json::ObjectReader& in, RoomUser::State& out) {
    in.Fields({Field("commands", out.commands), Field("position", out.position),
               Field("status", out.status)});
}

void ReadJson(core::json::ObjectReader& in, RoomUser::CardCombination& out) {
    in.Fields({Text("shortDescription", out.shortDescription, kMaxDescriptionLetters),
               Text("description", out.description, kMaxDescriptionLetters)});
}
