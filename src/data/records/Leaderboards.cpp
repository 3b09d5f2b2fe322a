/*
 * Reads the answers of four chips boards through one shared entry reader. The board replies differ
 * only in the key of their list, and each list member is the same Leaderboard entry type, so a key
 * added to the entry reader reaches all four boards.
 */
#include "data/records/Leaderboards.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::AsText;
using core::json::Field;
using core::json::IntOrText;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, LeaderboardEntry& out) {
    // The balance is bound as a Decimal, while level, experience and rank stay text: compared as
    // strings, rank "10" sorts before "9".
    in.Fields({IntOrText("id", out.id), AsText("facebook", out.facebook),
               Text("name", out.name, kMaxNameLetters), Text("login", out.login, kMaxNameLetters),
               Field("photo", out.photo), AsText("country", out.country),
               AsText("level", out.level), Field("balance", out.balance),
               AsText("experience", out.experience), AsText("rank", out.rank),
               AsText("before", out.before)});
}

void ReadJson(core::json::ObjectReader& in, FriendsLeaderboard& out) {
    // The kMaxLeaderboardEntries limit is not applied in these board readers.
    in.Fields({Field("success", out.success), Field("top_chips_friends", out.top_chips_friends)});
}

void ReadJson(core::json::ObjectReader& in, CountryLeaderboard& out) {
    in.Fields({Field("success", out.success), Field("top_chips_country", out.top_chips_country)});
}

void ReadJson(core::json::ObjectReader& in, WorldLeaderboard& out) {
    in.Fields({Field("success", out.success), Field("top_chips_world", out.top_chips_world)});
}

void ReadJson(core::json::ObjectReader& in, ClubLeaderboard& out) {
    in.Fields({Field("success", out.success), Field("top_chips_club", out.top_chips_club)});
}
