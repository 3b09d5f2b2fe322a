// The game server's relay of private messages between players: "/lobby/send_private_message"
// with the game token and the form field "data", {"message": <text>, "receivers": [<game ids as
// text>]}. Each receiver who has a game session gets "PrivateMessageEvent" on his player
// channel with the message text as sent and the sender that the game token names: a client
// never chooses the sender.
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "tools/devserver/Query.h"
#include "tools/devserver/Router.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

// The largest "data" field the relay reads, and the most receivers one message names.
constexpr std::size_t kMaxPrivateMessageBytes = 4096;
constexpr std::size_t kMaxReceivers = 16;
constexpr std::string_view kPhoto = "{base}/files/avatars/guest.png";

Response Answer(bool ok, const std::string& cause = {}) {
    Json body = {{"result", ok}};
    if (!cause.empty()) {
        body["cause"] = cause;
        engine::Log::Info("private message refused: " + cause);
    }
    return JsonAnswer(200, body.dump());
}

std::optional<int> GameIdOf(const Json& receiver) {
    if (!receiver.is_string()) return std::nullopt;
    const std::string text = receiver;
    int id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || id <= 0)
        return std::nullopt;
    return id;
}

}  // namespace

Response Router::PrivateMessage(const Fields& fields) {
    const Account* sender = accounts_.ByGameToken(FieldValue(fields, "authToken").value_or(""));
    if (!sender) {
        Response refused = Answer(false, "unknown game token");
        refused.status = 403;
        return refused;
    }
    const std::string data = FieldValue(fields, "data").value_or("");
    if (data.size() > kMaxPrivateMessageBytes) return Answer(false, "message too long");
    const Json payload = Json::parse(data, nullptr, false);
    if (!payload.is_object() || !payload.contains("message") || !payload["message"].is_string() ||
        !payload.contains("receivers") || !payload["receivers"].is_array())
        return Answer(false, "no message and receivers");
    if (payload["receivers"].size() > kMaxReceivers) return Answer(false, "too many receivers");
    const std::string senderName = NameOf(*sender);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    for (const Json& receiver : payload["receivers"]) {
        const auto id = GameIdOf(receiver);
        const Account* account = id ? accounts_.ByGameId(*id) : nullptr;
        if (!account || account->gameToken.empty()) {
            engine::Log::Info("private message to " + receiver.dump() + ": no such player");
            continue;
        }
        const Json frame = {{"target", "player_" + account->gameToken},
                            {"eventType", "PrivateMessageEvent"},
                            {"index", 1},
                            {"timestamp", std::to_string(now)},
                            {"data",
                             {{"message", payload["message"]},
                              {"senderId", sender->gameId},
                              {"senderName", senderName},
                              {"senderPhoto", FillAddresses(std::string(kPhoto))}}}};
        hub_.PushTo(account->gameToken, frame.dump());
    }
    return Answer(true);
}

}  // namespace devserver
