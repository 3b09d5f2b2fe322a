/*
 * Routes the client's lobby and table requests and turns the events that tables queue into
 * realtime frames. Handle notes the player's token, then answers with the room list, a new room, a
 * join or a table action; a table action finds its table through the room that Join stored for the
 * player. Once a table has acted, Flush empties its outbox into SendFrame, which numbers frames
 * from one counter shared by all rooms. The dealer is also the bank that its tables are given, so
 * it has to outlive them.
 */
#include "tools/devserver/dealer/Dealer.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Log.h"

namespace dealer {
namespace {

using engine::Log;

std::optional<std::string> Field(const FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    // An absent field differs from an empty one here, so callers can put their own default in
    // place of the former.
    return std::nullopt;
}

// A chip amount as the client writes it: whole chips, with or without zero decimals ("12",
// "12.00"); nothing for anything else.
std::optional<Chips> ParseAmount(const std::string& text) {
    const auto dot = text.find('.');
    // Without a dot the position is npos, and substr then takes the whole text.
    const std::string whole = text.substr(0, dot);
    if (dot != std::string::npos) {
        const std::string fraction = text.substr(dot + 1);
        // "12." is refused for its empty fraction and "12.50" for the 5, so chips are never
        // rounded.
        if (fraction.empty() || fraction.find_first_not_of('0') != std::string::npos)
            return std::nullopt;
    }
    Chips value = 0;
    auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    // The end check refuses trailing characters such as "12x", which from_chars alone would accept
    // as 12. It also reads a minus sign, hence the test for negative values; ".00" fails because
    // its whole part is empty.
    if (whole.empty() || error != std::errc{} || end != whole.data() + whole.size() || value < 0 ||
        value > kMaxRequestAmount)
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Dealer::Reply Result(bool ok, const std::string& cause = {}) {
    Json body = {{"result", ok}};
    if (!cause.empty()) body["cause"] = cause;
    // A refused move is an answer, not a failed request: the outcome reaches the table as events.
    return {200, body.dump()};
}

Dealer::Reply From(const Outcome& outcome) {
    return Result(outcome.ok, outcome.cause);
}

// "/poker/game/raise" -> "game/raise"; "/sitngo/join_room" -> "join_room"; "" for another path.
std::string_view TableAction(std::string_view path) {
    // The result is a view into the caller's path and is valid just as long as those characters
    // are. Both prefixes lead to the same actions, so "/sitngo/game/raise" also gives
    // "game/raise".
    for (std::string_view game : {"/poker/", "/sitngo/"})
        if (path.starts_with(game)) return path.substr(game.size());
    return {};
}

// Keyed by the path with its game prefix already removed by TableAction.
const std::vector<std::pair<std::string_view, Action>> kMoves = {
    {"game/fold", Action::Fold}, {"game/check", Action::Check}, {"game/call", Action::Call},
    {"game/bet", Action::Bet},   {"game/raise", Action::Raise}, {"game/all_in", Action::AllIn}};

}  // namespace

// Each table gets a seed of its own, counting up from the given one: seed 5 with three rooms gives
// 5, 6 and 7. The order of the rooms therefore decides which cards each one deals.
Dealer::Dealer(std::vector<RoomSettings> rooms, std::uint64_t seed, FrameSink& sink) : sink_(sink) {
    for (auto& room : rooms)
        tables_.push_back(std::make_unique<Table>(std::move(room), *this, seed++));
}

// Accepts any non-empty remainder after a game prefix, not just known actions. A path such as
// "/poker/foo" is thus passed on, and TableRequest answers it with 404 once the player is in a
// room.
bool Dealer::Serves(std::string_view path) {
    return path == "/lobby/get_rooms" || path == "/lobby/create_room" ||
           !TableAction(path).empty();
}

// The tables are held by unique_ptr, so the returned pointer stays valid when CreateRoom adds a
// table and the vector reallocates.
Table* Dealer::FindTable(const std::string& roomId) {
    for (auto& table : tables_)
        if (table->Settings().roomId == roomId) return table.get();
    return nullptr;
}

// A player without an entry has the starting balance; asking does not create one. The first
// withdrawal or deposit stores it: 300 chips taken from a new player leave 999,700.
Chips Dealer::Balance(int playerId) const {
    auto it = balances_.find(playerId);
    return it == balances_.end() ? kStartingBalance : it->second;
}

// A refused withdrawal changes nothing, so the caller has to check the result before handing out
// chips.
bool Dealer::Withdraw(int playerId, Chips amount) {
    if (amount < 0 || Balance(playerId) < amount) return false;
    balances_[playerId] = Balance(playerId) - amount;
    return true;
}

void Dealer::Deposit(int playerId, Chips amount) {
    balances_[playerId] = Balance(playerId) + amount;
}

Person Dealer::PersonFor(int playerId) const {
    return Person{playerId, "Player " + std::to_string(playerId), "", 0, false};
}

Dealer::Reply Dealer::Handle(std::string_view path, const FormFields& fields, int playerId,
                             const std::string& playerToken, Millis now) {
    // Stored before routing, because a Flush during this same request already needs the token to
    // address the player's channel. A later request with a new token replaces the old one.
    tokens_[playerId] = playerToken;
    if (path == "/lobby/get_rooms") return RoomList(fields);
    const Person person = PersonFor(playerId);
    if (path == "/lobby/create_room") return CreateRoom(fields, person, now);
    const std::string_view action = TableAction(path);
    if (action == "join_room") return Join(fields, person, now);
    return TableRequest(action, fields, person, now);
}

Dealer::Reply Dealer::RoomList(const FormFields& fields) const {
    const std::string type = Field(fields, "type").value_or("QZ_POKER");
    const std::string subType = Field(fields, "subType").value_or("default");
    const std::string game = Field(fields, "game").value_or("");
    const std::string flags = Field(fields, "flags").value_or("");
    Json rooms = Json::array();
    for (const auto& table : tables_) {
        const RoomSettings& room = table->Settings();
        if (room.GameType() != type) continue;
        if (room.sitAndGo) {
            // Sit-and-go rooms are chosen by spin alone: "sng:random" lists those that have it,
            // any other flags those that do not.
            if ((flags == "sng:random") != room.spin) continue;
        } else if (subType == "private") {
            // Private rooms are those with a positive creator id, as CreateRoom stores the
            // player's id there.
            if (room.creatorId <= 0) continue;
        } else if (subType == "vip") {
            if (!room.vip) continue;
        } else if (room.creatorId != -1) {
            // Any subtype other than the two above lists just the rooms whose creator id is -1,
            // which keeps the rooms players created out of the default list.
            continue;
        }
        // An empty game means no filter, and the private list ignores it.
        if (!game.empty() && subType != "private" && room.RoomType() != game) continue;
        Json info = table->RoomInfoJson();
        // The list's record carries the fee and the stack as amounts.
        info["payment"] = room.payment;
        info.erase("roomType");
        info.erase("interval");
        rooms.push_back(std::move(info));
    }
    return {200, Json{{"rooms", rooms}}.dump()};
}

Dealer::Reply Dealer::Join(const FormFields& fields, const Person& person, Millis now) {
    const std::string roomId = Field(fields, "roomId").value_or("");
    Table* table = FindTable(roomId);
    if (!table) return Result(false, "no such room");
    const std::string& password = table->Settings().password;
    // A room with an empty password admits everyone, whatever the request carries.
    if (!password.empty() && Field(fields, "password").value_or("") != password)
        return Result(false, "wrong password");
    // The old room is left only after the new room and its password have been accepted, so a
    // refused join keeps the player where he was. Joining the same room again skips the leaving.
    if (auto current = rooms_.find(person.id); current != rooms_.end() && current->second != roomId)
        if (Table* previous = FindTable(current->second)) {
            previous->Leave(person.id, now);
            // Sends the old table's events first, so they get lower indexes than those of the new
            // room.
            Flush(*previous, now);
        }
    rooms_[person.id] = roomId;
    table->Join(person);
    Flush(*table, now);
    return Result(true);
}

Dealer::Reply Dealer::TableRequest(std::string_view action, const FormFields& fields,
                                   const Person& person, Millis now) {
    auto joined = rooms_.find(person.id);
    // The player may have no room or one that no table carries; both end as "not in a room".
    Table* table = joined == rooms_.end() ? nullptr : FindTable(joined->second);
    if (!table) return Result(false, "not in a room");
    const auto amount = [&](const char* name) {
        return ParseAmount(Field(fields, name).value_or(""));
    };
    Outcome outcome = Outcome::Refused("unknown request");
    if (action == "leave_room") {
        outcome = table->Leave(person.id, now);
        // Needed so that later table actions are refused until he joins a room again.
        rooms_.erase(person.id);
    } else if (action == "sit_in") {
        const auto buyIn = amount("buyIn");
        const auto place = ParseInt(Field(fields, "placeId").value_or(""));
        // Malformed input returns before the table is touched, so this path has nothing to flush.
        if (!buyIn || !place) return Result(false, "bad buy-in or place");
        outcome = table->SitIn(person, *buyIn, *place, now);
    } else if (action == "stop_playing") {
        outcome = table->StopPlaying(person.id, now);
    } else if (action == "room/join_waiting_list") {
        const auto buyIn = amount("buyIn");
        if (!buyIn) return Result(false, "bad buy-in");
        outcome = table->JoinWaitingList(person, *buyIn);
    } else if (action == "room/leave_waiting_list") {
        outcome = table->LeaveWaitingList(person.id);
    } else if (action == "game/sit_out") {
        outcome = table->SitOut(person.id);
    } else if (action == "game/sit_back") {
        outcome = table->SitBack(person.id);
    } else if (action == "game/rebuy") {
        const auto buyIn = amount("buyIn");
        if (!buyIn) return Result(false, "bad buy-in");
        outcome = table->Rebuy(person.id, *buyIn);
    } else if (action == "game/send_message") {
        outcome = table->Chat(person.id, Field(fields, "message").value_or(""));
    } else if (action == "game/show_muck") {
        // {"show":true} shows the cards of an uncontested win; anything else keeps them hidden.
        const Json data = Json::parse(Field(fields, "data").value_or(""), nullptr, false);
        const bool show = data.is_object() && data.value("show", false) == true;
        outcome = show ? table->ShowCards(person.id) : Outcome::Done();
        if (!outcome.ok) outcome = Outcome::Done();  // nothing to show is no failure
    } else if (action == "game/order_cards") {
        outcome = Outcome::Done();
    } else {
        const auto move = std::find_if(kMoves.begin(), kMoves.end(),
                                       [&](const auto& m) { return m.first == action; });
        // An unknown action is the one case answered with an error status; refused moves come back
        // as 200 with a cause.
        if (move == kMoves.end()) return {404, "not found\n"};
        Chips value = 0;
        // The other moves pass 0 and ignore an amount in the request.
        if (move->second == Action::Bet || move->second == Action::Raise) {
            const auto given = amount("amount");
            if (!given) return Result(false, "bad amount");
            value = *given;
        }
        outcome = table->Act(person.id, move->second, value, now);
    }
    if (!outcome.ok)
        Log::Info(std::string(action) + " refused: " + outcome.cause);
    // Runs for refused requests too, so whatever the table has queued goes out before the reply is
    // returned.
    Flush(*table, now);
    return From(outcome);
}

bool Dealer::GiftAtTable(int atTableOf, const Person& sender, int receiverId, const Json& gift,
                         Millis now) {
    // The table is looked up by the player who joined it, which need not be the sender.
    auto joined = rooms_.find(atTableOf);
    Table* table = joined == rooms_.end() ? nullptr : FindTable(joined->second);
    if (!table) return false;
    const Outcome outcome = table->Gift(sender, receiverId, gift);
    Flush(*table, now);
    return outcome.ok;
}

void Dealer::Advance(Millis now) {
    for (auto& table : tables_) {
        table->Advance(now);
        // Flushing inside the loop keeps one table's events together before the next table moves
        // on.
        Flush(*table, now);
    }
}

bool Dealer::StackNextDeck(const std::string& roomId, std::vector<Card> cards) {
    Table* table = FindTable(roomId);
    if (!table) return false;
    table->StackNextDeck(std::move(cards));
    return true;
}

bool Dealer::RecordTo(const std::string& file) {
    // Truncation starts the recording afresh, dropping what the file held before.
    record_.open(file, std::ios::binary | std::ios::trunc);
    return record_.is_open();
}

void Dealer::SendFrame(std::string target, const std::string& eventType, const Json& data,
                       Millis now, const std::string& recordedTarget) {
    Json frame = {{"target", target},
                  {"eventType", eventType},
                  {"index", ++index_},
                  {"timestamp", std::to_string(now)},
                  {"data", data}};
    // Serialized before the target is replaced below, so clients get the real target and the file
    // gets the recorded one.
    const std::string text = frame.dump();
    // Written down before it goes out, so that a client that has the frame finds it recorded.
    if (record_.is_open()) {
        frame["target"] = recordedTarget;
        record_ << frame.dump() << '\n';
        // Without this the line could still sit in the stream's buffer when the client already has
        // the frame.
        record_.flush();
    }
    sink_.Send(text);
}

void Dealer::Flush(Table& table, Millis now) {
    const std::string roomTarget = "room_" + table.Settings().roomId;
    Json batch = Json::array();
    const auto sendBatch = [&] {
        // Avoids an empty RoomEvent frame, which would also use up an index.
        if (batch.empty()) return;
        SendFrame(roomTarget, "RoomEvent", {{"events", batch}}, now, roomTarget);
        batch = Json::array();
    };
    for (Outgoing& event : table.TakeOutbox()) {
        switch (event.channel) {
            case Outgoing::Channel::Room:
                // Room events are collected and numbered as they come, and the frame around them
                // takes its number when it is sent. With the counter at 10, two events get 11 and
                // 12 and their frame gets 13.
                batch.push_back({{"target", roomTarget},
                                 {"eventType", event.eventType},
                                 {"index", ++index_},
                                 {"timestamp", std::to_string(now)},
                                 {"data", std::move(event.data)}});
                break;
            case Outgoing::Channel::RoomFrame:
                // Pending room events go out first, so clients see everything in the order the
                // table queued it.
                sendBatch();
                SendFrame(roomTarget, event.eventType, event.data, now, roomTarget);
                break;
            case Outgoing::Channel::Player: {
                auto token = tokens_.find(event.playerId);
                if (token == tokens_.end()) break;  // computer players have no channel
                // Comes after the token check, so an event that is dropped does not split the
                // batch.
                sendBatch();
                SendFrame("player_" + token->second, event.eventType, event.data, now,
                          "player_recorded");
                break;
            }
            case Outgoing::Channel::Lobby:
                sendBatch();
                SendFrame("lobby", event.eventType, event.data, now, "lobby");
                break;
        }
    }
    // Room events at the end of the outbox have no later event to push them out.
    sendBatch();
}

}  // namespace dealer
