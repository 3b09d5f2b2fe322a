// The gift requests of the account server and their control hooks: what the router does with the
// gift book (Gifts.h), the dealer's tables, the profiles and the player channel.
#include <chrono>

#include <nlohmann/json.hpp>

#include "tools/devserver/Query.h"
#include "tools/devserver/Router.h"

namespace devserver {

namespace {

using nlohmann::json;

Response JsonText(int status, std::string body) {
    return JsonAnswer(status, std::move(body));
}

Response Failure(int code, std::string_view cause) {
    // A refusal goes out with HTTP status 200 and its code in the JSON body alone: Failure(404,
    // ...) reaches the client as a 200 answer holding "code":404.
    return JsonText(200, json{{"success", false}, {"cause", cause}, {"code", code}}.dump());
}

Response Plain(int status, std::string body) {
    return TextAnswer(status, std::move(body));
}

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The text still holds placeholders: PlayerChannel::Frames fills {target}, then FillAddresses
// handles {base} where the details carry it. dump() escapes line breaks inside strings, so Frames
// makes exactly one frame of it.
std::string PlayerNotification(std::string_view type, int playerId, const json& details) {
    return json{{"target", "{target}"},
                {"eventType", "NotificationEvent"},
                {"index", 0},
                {"timestamp", "2026-12-26T12:00:00Z"},
                {"data", {{"type", type}, {"playerId", std::to_string(playerId)}, {"details", details}}}}
        .dump();
}

}  // namespace

// A player's own send passes him as both atTableOf and from; the control hook passes the computer
// player as from and the signed-in player as atTableOf. The gift book goes first because it
// decides whether the gift exists: when it refuses, the dealer hears nothing. The last Person
// field is false for a player's own send and true for the hook's computer player.
std::optional<Gifts::Handover> Router::HandOver(int atTableOf, int from,
                                                const std::string& fromName, int to,
                                                std::string_view giftId) {
    const std::int64_t now = NowMillis();
    // The gift book takes whole seconds, the dealer milliseconds of the same moment: 1700000000123
    // is recorded as 1700000000.
    auto handover = gifts_.Give(from, fromName, to, giftId, now / 1000);
    if (!handover) return std::nullopt;
    const json record = {{"id", handover->gift->id},
                         {"name", handover->gift->name},
                         {"pic", handover->gift->pic},
                         {"w", 160},
                         {"h", 160}};
    dealer_->GiftAtTable(atTableOf, dealer::Person{from, fromName, "", 0, from != atTableOf}, to,
                         record, now);
    return handover;
}

// The catalogue is answered before the token is read, so it needs no sign-in. Further down, a path
// that is neither accept nor refuse is handled as a send, so the caller must pass gift paths
// alone.
Response Router::GiftRequest(std::string_view path, const Fields& fields) {
    if (path == "/api/v1/gifts") return JsonText(200, gifts_.CatalogueAnswer());
    const std::string token = FieldValue(fields, "authToken").value_or("");
    Account* sender = accounts_.ByAccountToken(token);
    // Gifts::Give refuses a party with id 0, and the balance notification is addressed by game
    // token, so both must be there. Unlike Failure, this refusal also has 403 as its HTTP status.
    if (!sender || sender->gameToken.empty() || sender->gameId == 0)
        return JsonText(403, json{{"success", false}, {"cause", "not signed in"}, {"code", 403}}.dump());
    if (path == "/api/v1/gifts/accept" || path == "/api/v1/gifts/refuse") {
        // A missing id becomes an empty text, which Gifts::Answer turns down just as it does an
        // unknown or already answered one.
        if (!gifts_.Answer(FieldValue(fields, "id").value_or(""), path == "/api/v1/gifts/accept",
                           sender->gameId))
            return Failure(404, "no such gift");
        return JsonText(200, R"({"success":true})");
    }
    // A send: the signed-in player gives a catalogue gift.
    const std::string receiverText = FieldValue(fields, "user_id").value_or("");
    int receiver = 0;
    try {
        // std::stoi throws on an empty, non-numeric or oversized text; the 0 set then fails the
        // test below and ends in the ordinary refusal.
        receiver = std::stoi(receiverText);
    } catch (...) {
        receiver = 0;
    }
    std::optional<Gifts::Handover> handover;
    if (receiver > 0 && receiver != sender->gameId)
        handover = HandOver(sender->gameId, sender->gameId, NameOf(*sender), receiver,
                            FieldValue(fields, "id").value_or(""));
    std::string body = handover ? std::string(R"({"success":true})")
                                : json{{"success", false},
                                       {"cause", "no such gift or receiver"},
                                       {"code", 400}}
                                      .dump();
    dealerAnswers_.push_back("/api/v1/gifts/send 200 " + body);
    // The sender pays the gift's price from his account, as the notification tells his client.
    if (handover && handover->gift->price > 0) sender->balanceCents -= handover->gift->price * 100;
    if (handover && handover->gift->price > 0)
        for (const std::string& frame :
             PlayerChannel::Frames(PlayerNotification("balance_update", sender->gameId,
                                                       {{"id", "ev-gift-" + std::to_string(handover->receivedId)},
                                                        {"amount", -handover->gift->price},
                                                        {"why", "gift_sent"},
                                                        {"balance", 0}}),
                                   sender->gameToken))
            hub_.PushTo(sender->gameToken, FillAddresses(frame));
    return JsonText(200, std::move(body));
}

Response Router::GiftControl(std::string_view path, const Request& request, const Fields& query) {
    if (path == "/__control/gifts/log") {
        if (request.method != "GET") return Plain(405, "GET only\n");
        std::string text;
        for (const std::string& line : gifts_.Log()) text += line + "\n";
        return Plain(200, std::move(text));
    }
    if (path != "/__control/gifts/send") return Plain(404, "not found\n");
    if (request.method != "POST") return Plain(405, "POST only\n");
    const Account* player = ControlledPlayer(query);
    if (!player || player->gameId == 0) return Plain(409, "no player has signed in\n");
    int from = 0;
    try {
        from = std::stoi(FieldValue(query, "from").value_or(""));
    } catch (...) {
        from = 0;
    }
    const std::optional<std::string> name = dealer::BotName(from);
    if (!name) return Plain(400, "from= a computer player's id\n");
    auto handover =
        HandOver(player->gameId, from, *name, player->gameId, FieldValue(query, "id").value_or(""));
    if (!handover) return Plain(400, "id= a gift of the catalogue\n");
    const json details = {
        {"gift",
         {{"id", handover->receivedId},
          {"gid", "g-" + std::to_string(handover->receivedId)},
          {"name", handover->gift->name},
          {"pic", handover->gift->pic}}},
        {"receiver", {{"id", std::to_string(player->gameId)}, {"name", NameOf(*player)}, {"online", true}}},
        {"sender",
         {{"id", std::to_string(from)}, {"name", *name}, {"photo", "{base}/files/avatars/guest.png"}, {"online", true}}}};
    // HandOver has already recorded the gift, so the 409 below does not take it back: it stays in
    // the log and among the receiver's entries.
    int reached = 0;
    for (const std::string& frame : PlayerChannel::Frames(
             PlayerNotification("gift", player->gameId, details), player->gameToken))
        reached = hub_.PushTo(player->gameToken, FillAddresses(frame));
    if (reached == 0) return Plain(409, "no realtime client is connected\n");
    return Plain(200, "received gift " + std::to_string(handover->receivedId) + "\n");
}

}  // namespace devserver
