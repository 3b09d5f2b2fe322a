/*
 * Runs one poker room as a state machine driven by requests and by time: seats, chips, betting,
 * showdown and tournament prizes. Requests change the seats and queue events in outbox_, which
 * TakeOutbox hands over; Step and Advance do what is due in the phases Idle, Betting and Result. A
 * hand goes from StartHand through AskNext, Act and AfterMove to CloseStreet for each street, then
 * through Showdown or Uncontested to FinishHand. A seat can be freed whenever a hand ends, so
 * references to it must not be used past that point.
 */
#include "tools/devserver/dealer/Table.h"

#include <algorithm>
#include <array>

#include "tools/devserver/dealer/Bot.h"

namespace dealer {
namespace {

constexpr std::array<const char*, 12> kBotNames = {"Ada", "Boris", "Chen", "Dara", "Emil", "Fay",
                                                   "Gus", "Hana",  "Ivo",  "Juno", "Kai",  "Lena"};
// Ids from here on belong to computer players; BotName relies on that to tell them from people.
constexpr int kFirstBotId = 900001;
// Drawn by index, so repeats act as weights: 2 fills four of the eight entries, 3 two, and 5 and
// 10 one each. StartHand lists the distinct values again for the lobby, so the two must be changed
// together.
constexpr std::array<Chips, 8> kSpinMultipliers = {2, 2, 2, 2, 3, 3, 5, 10};
constexpr int kMaxStepsPerAdvance = 64;

const char* RoundName(int street) {
    static constexpr std::array<const char*, 4> kNames = {"PREFLOP", "FLOP", "TURN", "RIVER"};
    return kNames.at(static_cast<std::size_t>(street));
}

}  // namespace

// Names repeat after twelve ids: 900001 and 900013 are both Ada. FillWithBots picks names by the
// same remainder, so the two agree for every computer player it seats.
std::optional<std::string> BotName(int playerId) {
    if (playerId < kFirstBotId) return std::nullopt;
    return kBotNames[static_cast<std::size_t>(playerId - kFirstBotId) % kBotNames.size()];
}

// A cash table gets its computer players at once; a Sit'n'Go stays empty until SitIn registers the
// first person.
Table::Table(RoomSettings settings, Bank& bank, std::uint64_t seed)
    : settings_(std::move(settings)),
      bank_(bank),
      random_(seed),
      seats_(static_cast<std::size_t>(settings_.maxPlaces)) {
    if (!settings_.sitAndGo) FillWithBots();
    outbox_.clear();  // nobody listens before the first join
}

// ---- lookups ----

int Table::FindSeat(int playerId) const {
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] && seats_[i]->person.id == playerId) return static_cast<int>(i);
    return -1;
}

Table::Seat* Table::SeatOf(int playerId) {
    const int index = FindSeat(playerId);
    return index < 0 ? nullptr : &*seats_[static_cast<std::size_t>(index)];
}

// Looks at the seats after `from` in turn and at `from` itself last, so a lone match is found even
// there. A `from` of -1 starts at seat 0. Returns -1 when no occupied seat passes the test.
int Table::Next(int from, bool (*pick)(const Seat&)) const {
    const int n = static_cast<int>(seats_.size());
    for (int step = 1; step <= n; ++step) {
        const int i = ((from + step) % n + n) % n;
        if (seats_[static_cast<std::size_t>(i)] && pick(*seats_[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}

namespace {
bool InHand(const auto& seat) {
    return seat.inHand;
}
bool Live(const auto& seat) {
    return seat.inHand && !seat.folded;
}
// An all-in player is still live and can win, but is asked for no more decisions. This gap between
// Live and CanMove is what lets a board be dealt out without betting.
bool CanMove(const auto& seat) {
    return seat.inHand && !seat.folded && !seat.allIn;
}
// A player who asked to sit out or has run out of chips fails these tests and is passed over when
// StartHand deals.
bool Dealable(const auto& seat) {
    return seat.stack > 0 && !seat.standingUp &&
           (seat.status == "sitin" || seat.status == "player");
}
}  // namespace

// Occupied seats from the one after the button, with the button's own seat last. Dealing, showing
// hands and giving out odd chips use this order. It includes players who are not in the hand, so
// callers have to filter.
std::vector<int> Table::OrderFromButton() const {
    std::vector<int> order;
    const int n = static_cast<int>(seats_.size());
    for (int step = 1; step <= n; ++step) {
        const int i = ((button_ + step) % n + n) % n;
        if (seats_[static_cast<std::size_t>(i)]) order.push_back(i);
    }
    return order;
}

int Table::LiveCount() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s && Live(*s); }));
}

// Counts folded players too and, through departed_, the chips of those who left mid-hand. Once
// FinishHand clears inHand the sum is no longer the pot, so it has to be read before that.
Chips Table::PotTotal() const {
    Chips total = 0;
    for (const auto& seat : seats_)
        if (seat && seat->inHand) total += seat->total;
    for (const auto& c : departed_) total += c.amount;
    return total;
}

int Table::TakenPlaces() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s.has_value(); }));
}

bool Table::HasPerson() const {
    for (const auto& w : watchers_)
        if (!w.bot) return true;
    for (const auto& s : seats_)
        if (s && !s->person.bot) return true;
    return false;
}

bool Table::IsJoined(int playerId) const {
    return FindSeat(playerId) >= 0 ||
           std::any_of(watchers_.begin(), watchers_.end(),
                       [&](const Person& p) { return p.id == playerId; });
}

Chips Table::StackOf(int playerId) const {
    const int index = FindSeat(playerId);
    return index < 0 ? 0 : seats_[static_cast<std::size_t>(index)]->stack;
}

int Table::PlayerToAct() const {
    return toAct_ < 0 ? 0 : seats_[static_cast<std::size_t>(toAct_)]->person.id;
}

// facedBet and facedRaise are the bet and the minimum raise as they stood after the player's own
// last move. With 100 and 50, an all-in to 130 adds just 30 and does not let him raise; a further
// raise to 180 adds 80 in all and does.
bool Table::CanRaise(const Seat& seat) const {
    // Betting reopens for a player who has acted only when the raises since then add up to a
    // full raise: an all-in below the minimum raise does not reopen it.
    return !seat.acted || currentBet_ - seat.facedBet >= seat.facedRaise;
}

// ---- events ----

void Table::Emit(std::string eventType, Json data) {
    outbox_.push_back({Outgoing::Channel::Room, std::move(eventType), std::move(data), 0});
}

void Table::EmitTo(int playerId, std::string eventType, Json data) {
    outbox_.push_back({Outgoing::Channel::Player, std::move(eventType), std::move(data), playerId});
}

void Table::EmitLobby(std::string eventType, Json data) {
    outbox_.push_back({Outgoing::Channel::Lobby, std::move(eventType), std::move(data), 0});
}

// The swap leaves the outbox empty, so each event is handed out once.
std::vector<Outgoing> Table::TakeOutbox() {
    std::vector<Outgoing> out;
    out.swap(outbox_);
    return out;
}

// `showCards` guards both the hole cards and the combination worked out from them, so a caller
// that passes false gives away neither.
Json Table::RoomUserJson(const Seat& seat, bool showCards) const {
    Json user;
    user["id"] = seat.person.id;
    user["userName"] = seat.person.name;
    user["placeId"] = FindSeat(seat.person.id);
    user["lastActiveTime"] = "";
    user["pocketCards"] = showCards ? CardTexts(seat.hole) : std::vector<std::string>{};
    user["stack"] = {{"value", seat.stack}};
    user["inbox"] = seat.inbox;
    user["photo"] = seat.person.photo;
    user["role"] = seat.person.bot ? "bot" : "player";
    user["betChips"] = {{"value", seat.bet}};
    user["canChat"] = true;
    user["vip"] = seat.person.vip;
    user["state"] = {
        {"commands", seat.commands}, {"position", seat.position}, {"status", seat.status}};
    Json combination = {{"shortDescription", ""}, {"description", ""}};
    // With fewer than three board cards neither variant can form a hand, so before the flop the
    // descriptions stay empty.
    if (showCards && seat.hole.size() >= 2 && board_.size() >= 3) {
        const HandRank rank = RankOf(seat);
        combination = {{"shortDescription", CategoryName(CategoryOf(rank))},
                       {"description", Describe(rank)}};
    }
    user["cardsCombination"] = combination;
    user["waitingListPosition"] = 0;
    user["sitoutCount"] = 0;
    return user;
}

Json Table::PlayersJson(bool showShown) const {
    Json players = Json::array();
    for (const auto& seat : seats_)
        if (seat) players.push_back(RoomUserJson(*seat, showShown && seat->shown));
    return players;
}

// The one source of what a player may do: the turn event, the snapshot, Act, time-outs and
// computer players all go by it. With a bet of 20 to match, 10 already in, 30 left and a minimum
// raise of 20, a call is allowed but a raise is not, since 30 is no more than 10 + 20; such a
// stack raises by going all-in.
Json Table::ActionsJson(const Seat& seat) const {
    const Chips toCall = currentBet_ - seat.bet;
    // In an all-in room this switches off call, check, raise and bet, which leaves all-in and
    // fold.
    const bool free = !settings_.allIn;
    Json actions;
    actions["call"] = free && toCall > 0 && seat.stack > toCall;
    actions["check"] = free && toCall <= 0;
    actions["raise"] = free && currentBet_ > 0 && CanRaise(seat) && seat.stack > toCall + minRaise_;
    actions["bet"] = free && currentBet_ == 0 && seat.stack > settings_.smallBet;
    // A stack that cannot more than cover the call may go all-in even where betting is not
    // reopened, because that raises nothing.
    actions["all_in"] =
        seat.stack > 0 && (seat.stack <= toCall || currentBet_ == 0 || CanRaise(seat));
    actions["fold"] = true;
    return actions;
}

Json Table::RoomInfoJson() const {
    Json room;
    room["roomId"] = settings_.roomId;
    room["roomName"] = settings_.roomName;
    room["roomType"] = settings_.RoomType();
    room["creatorId"] = settings_.creatorId;
    room["gameType"] = settings_.GameType();
    room["path"] = "";
    room["autoFold"] = settings_.autoFold;
    room["smallBet"] = settings_.smallBet;
    // A tournament has one fixed price, so both ends of the buy-in range show the entry fee.
    room["minBuyIn"] = settings_.sitAndGo ? settings_.payment : settings_.minBuyIn;
    room["maxBuyIn"] = settings_.sitAndGo ? settings_.payment : settings_.maxBuyIn;
    room["maxPlaces"] = settings_.maxPlaces;
    room["takenPlaces"] = TakenPlaces();
    room["freePlaces"] = settings_.maxPlaces - TakenPlaces();
    room["joinedUsersCount"] = static_cast<int>(watchers_.size());
    room["password"] = !settings_.password.empty();
    room["specialPlaces"] = 0;
    room["payment"] = std::to_string(settings_.payment);
    room["stack"] = settings_.startStack;
    room["prizes"] = settings_.PrizesText();
    room["interval"] = Json::object();
    room["vip"] = settings_.vip;
    room["flags"] = settings_.Flags();
    return room;
}

// A snapshot for one player: his own cards are in it, those of others only once shown.
Json Table::GameInfoJson(int forPlayerId) const {
    Json game;
    game["gameId"] = gameId_;
    game["roomId"] = settings_.roomId;
    game["round"] = round_;
    game["freePlaces"] = settings_.maxPlaces - TakenPlaces();
    game["takenPlaces"] = TakenPlaces();
    game["currentPlayerId"] = PlayerToAct();
    Json none = {{"call", false}, {"check", false},  {"raise", false},
                 {"bet", false},  {"all_in", false}, {"fold", false}};
    game["actions"] = toAct_ < 0 ? none : ActionsJson(*seats_[static_cast<std::size_t>(toAct_)]);
    // Measured from lastNow_, the latest time the table was told, and rounded down to whole
    // seconds; a passed deadline gives 0.
    game["currentPlayerTimeLeft"] =
        turnDeadline_ ? static_cast<int>(std::max<Millis>(*turnDeadline_ - lastNow_, 0) / 1000) : 0;
    game["bankAmount"] = phase_ == Phase::Betting ? PotTotal() : 0;
    game["ante"] = settings_.ante;
    game["smallBet"] = settings_.smallBet;
    game["communityCards"] = CardTexts(board_);
    Json players = Json::array();
    for (const auto& seat : seats_)
        if (seat)
            players.push_back(RoomUserJson(*seat, seat->shown || seat->person.id == forPlayerId));
    game["players"] = players;
    game["waitingListCount"] = static_cast<int>(waiting_.size());
    game["lastBetAmount"] = currentBet_;
    game["lastRaiseAmount"] = minRaise_;
    game["eventIndex"] = 0;
    int position = 0;
    for (std::size_t i = 0; i < waiting_.size(); ++i)
        if (waiting_[i].person.id == forPlayerId) position = static_cast<int>(i) + 1;
    game["waitingListPosition"] = position;
    return game;
}

// ---- watching and seats ----

void Table::FillWithBots() {
    // A Sit'n'Go asks for a full table whatever `bots` says, so its loop goes on until the free
    // places run out; a cash table stops at its set number.
    const int wanted = settings_.sitAndGo ? settings_.maxPlaces : settings_.bots;
    int bots = static_cast<int>(std::count_if(seats_.begin(), seats_.end(),
                                              [](const auto& s) { return s && s->person.bot; }));
    for (std::size_t place = 0; place < seats_.size() && bots < wanted; ++place) {
        if (seats_[place]) continue;
        Person bot;
        bot.id = kFirstBotId + nextBotId_;
        bot.name = kBotNames[static_cast<std::size_t>(nextBotId_) % kBotNames.size()];
        bot.bot = true;
        ++nextBotId_;
        // Half the maximum, kept within the allowed range: 400 to 2000 gives 1000. In a Sit'n'Go,
        // SitIn replaces it with the entry fee and the starting stack.
        const Chips buyIn =
            std::clamp(settings_.maxBuyIn / 2, settings_.minBuyIn, settings_.maxBuyIn);
        SitIn(bot, buyIn, static_cast<int>(place), lastNow_);
        ++bots;
    }
}

Outcome Table::Join(const Person& person) {
    // Joining again adds no second watcher but still sends a fresh snapshot, so a client can catch
    // up this way.
    if (!IsJoined(person.id)) watchers_.push_back(person);
    Emit("JoinRoomEvent",
         {{"status", "joined"}, {"playerId", person.id}, {"roomId", settings_.roomId}});
    EmitTo(person.id, "JoinRoomEvent",
           {{"gameInfo", GameInfoJson(person.id)}, {"roomInfo", RoomInfoJson()}});
    return Outcome::Done();
}

Outcome Table::Leave(int playerId, Millis now) {
    if (!IsJoined(playerId)) return Outcome::Refused("not in this room");
    // Giving up the seat comes before the watchers are cleaned, because RemoveSeat puts a person
    // who loses a seat back among them.
    if (FindSeat(playerId) >= 0) StopPlaying(playerId, now);
    LeaveWaitingList(playerId);
    std::erase_if(watchers_, [&](const Person& p) { return p.id == playerId; });
    Emit("LeaveRoomEvent", {{"roomId", settings_.roomId}, {"playerId", playerId}});
    // His own channel confirms it too: it reaches him also where the room's frames no longer do
    // (a tournament he has finished).
    EmitTo(playerId, "LeaveRoomEvent",
           {{"playerId", std::to_string(playerId)}, {"roomId", settings_.roomId}});
    return Outcome::Done();
}

// Every check comes before the withdrawal, so a refusal costs no chips. A place of -1 takes the
// first free seat. In a Sit'n'Go the buy-in passed in is ignored: the entry fee is withdrawn and
// the player gets startStack.
Outcome Table::SitIn(const Person& person, Chips buyIn, int place, Millis now) {
    lastNow_ = std::max(lastNow_, now);
    if (FindSeat(person.id) >= 0) return Outcome::Refused("already seated");
    if (settings_.sitAndGo && tournamentRunning_)
        return Outcome::Refused("the tournament has started");
    if (place == -1) {
        for (std::size_t i = 0; i < seats_.size() && place == -1; ++i)
            if (!seats_[i]) place = static_cast<int>(i);
        if (place == -1) return Outcome::Refused("the table is full");
    }
    if (place < 0 || place >= settings_.maxPlaces) return Outcome::Refused("no such place");
    if (seats_[static_cast<std::size_t>(place)]) return Outcome::Refused("the place is taken");
    Chips stack = buyIn;
    if (settings_.sitAndGo) {
        stack = settings_.startStack;
        buyIn = settings_.payment;
    } else if (buyIn < settings_.minBuyIn || buyIn > settings_.maxBuyIn) {
        return Outcome::Refused("buy-in out of range");
    }
    if (!person.bot && !bank_.Withdraw(person.id, buyIn))
        return Outcome::Refused("not enough chips");
    Seat seat;
    seat.person = person;
    seat.stack = stack;
    seats_[static_cast<std::size_t>(place)] = std::move(seat);
    std::erase_if(watchers_, [&](const Person& p) { return p.id == person.id; });
    Emit("SitInEvent", {{"amount", buyIn},
                        {"balance", std::to_string(bank_.Balance(person.id))},
                        {"player", RoomUserJson(*seats_[static_cast<std::size_t>(place)], false)},
                        {"playerId", person.id},
                        {"roomId", settings_.roomId}});
    // A person who registers brings in the computer players that fill the table. They come through
    // SitIn too, and the test for a person keeps those calls from starting another round of
    // filling.
    if (settings_.sitAndGo && !person.bot) FillWithBots();
    return Outcome::Done();
}

// Frees the seat, and a person stays in the room as a watcher. `returnChips` is false for
// tournament players, whose stacks are not paid into the bank.
void Table::RemoveSeat(int index, bool returnChips, const std::string& status) {
    Seat& seat = *seats_[static_cast<std::size_t>(index)];
    // Chips already in the pot must outlive the seat: recorded as a folded contribution, they
    // still count in PotTotal and in the pots but win nothing.
    if (phase_ == Phase::Betting && seat.inHand)
        departed_.push_back({seat.person.id, seat.total, true});
    Chips returned = 0;
    if (returnChips && !seat.person.bot) {
        returned = seat.stack + seat.pendingRebuy;
        bank_.Deposit(seat.person.id, returned);
    }
    Emit("StopPlayingEvent", {{"amount", returned},
                              {"balance", bank_.Balance(seat.person.id)},
                              {"forced", false},
                              {"playerId", seat.person.id},
                              {"roomId", settings_.roomId},
                              {"status", status}});
    // Copied, because reset destroys the seat that holds it.
    const Person person = seat.person;
    if (toAct_ == index) toAct_ = -1;
    seats_[static_cast<std::size_t>(index)].reset();
    if (!person.bot) watchers_.push_back(person);
}

// Expects a live player during betting. If it is his turn he folds through Act, which passes the
// turn on. Otherwise the turn stays where it is, and the hand ends here if just one live player is
// left.
void Table::FoldOutOfTurn(int index, Millis now) {
    Seat& seat = *seats_[static_cast<std::size_t>(index)];
    if (index == toAct_) {
        Act(seat.person.id, Action::Fold, 0, now);
        return;
    }
    seat.folded = true;
    seat.commands.push_back("fold");
    Emit("FoldEvent", {{"gameId", gameId_},
                       {"player", RoomUserJson(seat, false)},
                       {"playerId", seat.person.id},
                       {"roomId", settings_.roomId}});
    if (LiveCount() == 1) {
        ReturnUncalled();
        Uncontested(now);
    }
}

Outcome Table::StopPlaying(int playerId, Millis now) {
    lastNow_ = std::max(lastNow_, now);
    const int index = FindSeat(playerId);
    if (index < 0) return Outcome::Refused("not seated");
    Seat& seat = *seats_[static_cast<std::size_t>(index)];
    if (settings_.sitAndGo) {
        if (!tournamentRunning_) {
            if (!seat.person.bot) bank_.Deposit(playerId, settings_.payment);
            RemoveSeat(index, false, "unregistered");
            return Outcome::Done();
        }
        // A player who leaves a running tournament gives up his chips at the end of the hand.
        seat.standingUp = true;
        // The fold may end the hand, and FinishHand then settles the tournament and frees this
        // seat; hence the fresh look at the phase and the seat below instead of a further use of
        // `seat`.
        if (phase_ == Phase::Betting && Live(seat)) FoldOutOfTurn(index, now);
        if (phase_ != Phase::Betting && seats_[static_cast<std::size_t>(index)]) {
            // Between hands there is nothing to wait for: SettleSitAndGo counts him out now and
            // gives him his place.
            seats_[static_cast<std::size_t>(index)]->stack = 0;
            SettleSitAndGo();
        }
        return Outcome::Done();
    }
    // Folding goes first, because RemoveSeat only records the chips in the pot and would not pass
    // the turn on.
    if (phase_ == Phase::Betting && Live(seat)) FoldOutOfTurn(index, now);
    if (seats_[static_cast<std::size_t>(index)]) RemoveSeat(index, true, "stop_playing");
    SeatFromWaitingList();
    return Outcome::Done();
}

Outcome Table::SitOut(int playerId) {
    Seat* seat = SeatOf(playerId);
    if (!seat) return Outcome::Refused("not seated");
    if (settings_.sitAndGo) return Outcome::Refused("no sitting out in a tournament");
    if (seat->status.starts_with("sitout")) return Outcome::Refused("already sitting out");
    // A live player finishes the hand first, and StartHand turns the waiting status into
    // sitout_now. FinishHand resets only the status player, so the request outlasts the hand
    // unless he goes broke in it.
    seat->status = phase_ == Phase::Betting && Live(*seat) ? "sitout_next_round" : "sitout_now";
    Emit("SitOutEvent",
         {{"status", seat->status}, {"playerId", playerId}, {"roomId", settings_.roomId}});
    return Outcome::Done();
}

Outcome Table::SitBack(int playerId) {
    Seat* seat = SeatOf(playerId);
    if (!seat) return Outcome::Refused("not seated");
    if (!seat->status.starts_with("sitout")) return Outcome::Refused("not sitting out");
    seat->status = phase_ == Phase::Betting && seat->inHand
                       ? "player"
                       : (seat->stack > 0 ? "sitin" : "no_money");
    Emit("SitBackEvent",
         {{"status", "sitin"}, {"playerId", playerId}, {"roomId", settings_.roomId}});
    return Outcome::Done();
}

Outcome Table::Rebuy(int playerId, Chips amount) {
    Seat* seat = SeatOf(playerId);
    if (!seat) return Outcome::Refused("not seated");
    if (settings_.sitAndGo) return Outcome::Refused("no rebuy in a tournament");
    // Chips bought but not yet in play count towards the limit: with 1500 in the stack, 300
    // pending and a maximum of 2000, at most 200 more can be bought.
    if (amount <= 0 || seat->stack + seat->pendingRebuy + amount > settings_.maxBuyIn)
        return Outcome::Refused("rebuy out of range");
    if (!seat->person.bot && !bank_.Withdraw(playerId, amount))
        return Outcome::Refused("not enough chips");
    if (phase_ == Phase::Betting && Live(*seat)) {
        // Chips in play do not change during a hand: they come with the next one.
        seat->pendingRebuy += amount;
        return Outcome::Done();
    }
    seat->stack += amount;
    if (seat->status == "no_money") seat->status = "sitin";
    Emit("BuyInEvent", {{"balance", bank_.Balance(playerId)},
                        {"buyIn", amount},
                        {"gameId", gameId_},
                        {"playerId", playerId},
                        {"roomId", settings_.roomId},
                        {"status", seat->status}});
    return Outcome::Done();
}

// The balance is checked but nothing is withdrawn; SitIn takes the buy-in when a place comes free,
// and can still refuse if the chips are gone by then.
Outcome Table::JoinWaitingList(const Person& person, Chips buyIn) {
    if (settings_.sitAndGo) return Outcome::Refused("no waiting list in a tournament");
    if (FindSeat(person.id) >= 0) return Outcome::Refused("already seated");
    if (TakenPlaces() < settings_.maxPlaces) return Outcome::Refused("a place is free");
    if (std::any_of(waiting_.begin(), waiting_.end(),
                    [&](const Waiting& w) { return w.person.id == person.id; }))
        return Outcome::Refused("already waiting");
    if (buyIn < settings_.minBuyIn || buyIn > settings_.maxBuyIn)
        return Outcome::Refused("buy-in out of range");
    if (!person.bot && bank_.Balance(person.id) < buyIn)
        return Outcome::Refused("not enough chips");
    waiting_.push_back({person, buyIn});
    Emit("WaitingListUpdateEvent", {{"action", "add"},
                                    {"roomId", settings_.roomId},
                                    {"index", static_cast<int>(waiting_.size())},
                                    {"playerId", person.id},
                                    {"waitingListLength", static_cast<int>(waiting_.size())}});
    return Outcome::Done();
}

Outcome Table::LeaveWaitingList(int playerId) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Waiting& w) { return w.person.id == playerId; });
    if (it == waiting_.end()) return Outcome::Refused("not waiting");
    const int index = static_cast<int>(it - waiting_.begin()) + 1;
    waiting_.erase(it);
    Emit("WaitingListUpdateEvent", {{"action", "remove"},
                                    {"roomId", settings_.roomId},
                                    {"index", index},
                                    {"playerId", playerId},
                                    {"waitingListLength", static_cast<int>(waiting_.size())}});
    return Outcome::Done();
}

// Each pass drops one entry before trying to seat it, so the loop ends even when SitIn refuses;
// such a person has lost his place in the list. The copy is needed because leaving the list erases
// the front entry.
void Table::SeatFromWaitingList() {
    while (!waiting_.empty() && TakenPlaces() < settings_.maxPlaces) {
        const Waiting next = waiting_.front();
        LeaveWaitingList(next.person.id);
        SitIn(next.person, next.buyIn, -1, lastNow_);
    }
}

Outcome Table::Chat(int playerId, const std::string& message) {
    if (!IsJoined(playerId)) return Outcome::Refused("not in this room");
    if (message.empty() || message.size() > kMaxChatBytes)
        return Outcome::Refused("bad chat message");
    std::string name;
    if (const Seat* seat = SeatOf(playerId)) name = seat->person.name;
    for (const auto& w : watchers_)
        if (w.id == playerId) name = w.name;
    Emit("ChatMessageEvent", {{"message", message},
                              {"playerName", name},
                              {"playerId", playerId},
                              {"roomId", settings_.roomId},
                              {"playerRole", "player"}});
    return Outcome::Done();
}

// The gift goes out in two forms: as JSON text in the seat's inbox, where a new one replaces the
// old, and as a room frame of its own. The sender's id is text in the first and a number in the
// second.
Outcome Table::Gift(const Person& sender, int receiverId, const Json& gift) {
    Seat* seat = SeatOf(receiverId);
    if (!seat) return Outcome::Refused("the receiver is not seated");
    const Json inboxGift = {{"type", "gift"},
                            {"gift", gift},
                            {"sender", {{"id", std::to_string(sender.id)}, {"name", sender.name}}}};
    seat->inbox = {inboxGift.dump()};
    Json eventGift = {{"id", gift.value("id", "")},
                      {"name", gift.value("name", "")},
                      {"w", std::to_string(gift.value("w", 0))},
                      {"h", std::to_string(gift.value("h", 0))},
                      {"pic", gift.value("pic", "")}};
    outbox_.push_back({Outgoing::Channel::RoomFrame,
                       "InboxEvent",
                       {{"playerId", receiverId},
                        {"gameId", gameId_},
                        {"value",
                         {{"type", "gift"},
                          {"gift", eventGift},
                          {"sender", {{"id", sender.id}, {"name", sender.name}}},
                          {"roomId", settings_.roomId}}}},
                       0});
    return Outcome::Done();
}

// Open just to the winner of a hand that ended without a showdown, once, and while the table is
// still in the result phase.
Outcome Table::ShowCards(int playerId) {
    Seat* seat = SeatOf(playerId);
    if (!seat || phase_ != Phase::Result || uncontestedWinner_ != playerId || seat->shown ||
        seat->hole.empty())
        return Outcome::Refused("nothing to show");
    seat->shown = true;
    Emit("ShowHandEvent", {{"pocketCards", CardTexts(seat->hole)},
                           {"communityCards", CardTexts(board_)},
                           {"shortDescription", ""},
                           {"playerId", playerId},
                           {"description", ""},
                           {"gameId", gameId_}});
    return Outcome::Done();
}

// ---- the hand ----

bool Table::ReadyToDeal() const {
    // Computer players do not play among themselves: a person must be seated or watching.
    if (!HasPerson()) return false;
    // A tournament starts with every place taken; once it runs, it goes by the players who can be
    // dealt in, like a cash table.
    if (settings_.sitAndGo && !tournamentRunning_) return TakenPlaces() == settings_.maxPlaces;
    return std::count_if(seats_.begin(), seats_.end(),
                         [](const auto& s) { return s && Dealable(*s); }) >= 2;
}

// `bet` counts the current street and `total` the whole hand: calls are worked out from the first,
// pots from the second.
void Table::Put(Seat& seat, Chips amount) {
    seat.stack -= amount;
    seat.bet += amount;
    seat.total += amount;
    if (seat.stack == 0) seat.allIn = true;
}

void Table::PostBlind(int index, Chips amount) {
    Seat& seat = *seats_[static_cast<std::size_t>(index)];
    // A stack below the blind posts what it has and is all-in: 12 chips against a blind of 20 post
    // 12.
    const Chips posted = std::min(amount, seat.stack);
    Put(seat, posted);
    Emit("BlindEvent", {{"amount", posted},
                        {"playerId", seat.person.id},
                        {"roomId", settings_.roomId},
                        {"gameId", gameId_}});
}

// Needs at least two players who can be dealt in, which ReadyToDeal ensures: the seats of the
// button and the blinds are used without a check for -1.
void Table::StartHand(Millis now) {
    if (settings_.sitAndGo && !tournamentRunning_) {
        tournamentRunning_ = true;
        finishers_ = 0;
        const Chips pool = settings_.payment * settings_.maxPlaces;
        Json entries = Json::array();
        if (settings_.spin) {
            // The prize of a Spin'n'Go depends on the draw, not on the sum of the fees: with a fee
            // of 100 it is 200, 300, 500 or 1000.
            prizeFund_ = settings_.payment * kSpinMultipliers[random_() % kSpinMultipliers.size()];
            for (Chips m : {2, 3, 5, 10}) entries.push_back(settings_.payment * m);
        } else {
            prizeFund_ = pool;
        }
        EmitLobby("SitNGoStartedEvent", {{"roomId", settings_.roomId},
                                         {"prizeFundEntries", entries},
                                         {"prizeFund", prizeFund_}});
    }
    phase_ = Phase::Betting;
    ++handNumber_;
    gameId_ = settings_.roomId + "-" + std::to_string(handNumber_);
    uncontestedWinner_ = 0;
    // Seats that sit this hand out are cleared as well, so no cards, bets or commands of the last
    // hand linger in snapshots.
    for (auto& seat : seats_) {
        if (!seat) continue;
        if (seat->status == "sitout_next_round") {
            seat->status = "sitout_now";
            Emit("SitOutEvent", {{"status", "sitout_now"},
                                 {"playerId", seat->person.id},
                                 {"roomId", settings_.roomId}});
        }
        if (seat->pendingRebuy > 0) {
            seat->stack += seat->pendingRebuy;
            Emit("BuyInEvent", {{"balance", bank_.Balance(seat->person.id)},
                                {"buyIn", seat->pendingRebuy},
                                {"gameId", gameId_},
                                {"playerId", seat->person.id},
                                {"roomId", settings_.roomId},
                                {"status", seat->status}});
            seat->pendingRebuy = 0;
        }
        seat->inHand = Dealable(*seat);
        if (seat->inHand) seat->status = "player";
        seat->folded = seat->allIn = seat->acted = seat->shown = false;
        seat->bet = seat->total = seat->facedBet = seat->facedRaise = 0;
        // Taken before antes and blinds; SettleSitAndGo compares it for players who go out in the
        // same hand.
        seat->startStack = seat->stack;
        seat->hole.clear();
        seat->commands.clear();
        seat->position.clear();
    }
    departed_.clear();
    board_.clear();
    street_ = Street::Preflop;
    // inHand has to be set by now, since the button skips seats that are not dealt in.
    button_ = Next(button_, InHand);
    const int players = static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s && s->inHand; }));
    // With two players the button posts the small blind. The search for the first player starts
    // after the big blind before the flop and after the button later, so the button then acts
    // first before the flop and last on the other streets.
    const int small = players == 2 ? button_ : Next(button_, InHand);
    const int big = Next(small, InHand);
    seats_[static_cast<std::size_t>(button_)]->position = players == 2 ? "dealer_SB" : "dealer";
    if (players > 2) seats_[static_cast<std::size_t>(small)]->position = "SB";
    seats_[static_cast<std::size_t>(big)]->position = "BB";
    // A prepared deck serves for one hand; after it the decks come from random seeds again.
    deck_.emplace(stacked_ ? Deck(*stacked_) : Deck(random_()));
    stacked_.reset();

    round_ = "START_GAME";
    Emit("RoundEvent", {{"roomId", settings_.roomId},
                        {"round", round_},
                        {"communityCards", Json::array()},
                        {"bankAmount", 0},
                        {"gameId", gameId_}});
    for (auto& seat : seats_)
        if (seat && seat->inHand && settings_.ante > 0) {
            // An ante goes into `total` but not into `bet`, so it is in the pot without counting
            // towards a call.
            const Chips ante = std::min(settings_.ante, seat->stack);
            seat->stack -= ante;
            seat->total += ante;
            if (seat->stack == 0) seat->allIn = true;
        }
    Emit("DealEvent", {{"roomId", settings_.roomId},
                       {"ante", settings_.ante},
                       {"smallBet", settings_.smallBet},
                       {"players", PlayersJson(false)},
                       {"gameId", gameId_}});
    // The blinds go out before the round that deals: a client deals the hole cards only once a
    // blind of the hand has been shown.
    const Chips antes = PotTotal();
    PostBlind(small, settings_.SmallBlind());
    PostBlind(big, settings_.smallBet);
    round_ = "PREFLOP";
    Emit("RoundEvent", {{"roomId", settings_.roomId},
                        {"round", round_},
                        {"communityCards", Json::array()},
                        {"bankAmount", antes},
                        {"gameId", gameId_}});
    // The bet to match is the full big blind even when the player posting it had less.
    currentBet_ = settings_.smallBet;
    minRaise_ = settings_.smallBet;

    const int cards = settings_.variant == Variant::Omaha ? 4 : 2;
    const std::vector<int> order = OrderFromButton();
    // One card at a time round the table, so a prepared deck has to be arranged for this order.
    for (int round = 0; round < cards; ++round)
        for (int index : order)
            if (seats_[static_cast<std::size_t>(index)]->inHand)
                seats_[static_cast<std::size_t>(index)]->hole.push_back(deck_->Draw());
    for (int index : order) {
        const Seat& seat = *seats_[static_cast<std::size_t>(index)];
        if (seat.inHand)
            EmitTo(seat.person.id, "PocketCardsEvent",
                   {{"pocketCards", CardTexts(seat.hole)},
                    {"roomId", settings_.roomId},
                    {"gameId", gameId_}});
    }
    const int first = NextToAct(big);
    if (first >= 0)
        AskNext(first, now);
    else
        CloseStreet(now);
}

// A player is asked if he has not acted yet or has bet less than currentBet_. That gives the big
// blind his turn when everyone has just called, and brings back earlier players after a raise. -1
// means that the street is over.
int Table::NextToAct(int from) const {
    const int movers = static_cast<int>(std::count_if(
        seats_.begin(), seats_.end(), [](const auto& s) { return s && CanMove(*s); }));
    const int n = static_cast<int>(seats_.size());
    for (int step = 1; step <= n; ++step) {
        const int i = ((from + step) % n + n) % n;
        const auto& seat = seats_[static_cast<std::size_t>(i)];
        if (!seat || !CanMove(*seat)) continue;
        if (seat->acted && seat->bet >= currentBet_) continue;
        // Alone against all-in players, a player with nothing to call has nothing to decide.
        if (movers <= 1 && seat->bet >= currentBet_) continue;
        return i;
    }
    return -1;
}

void Table::AskNext(int index, Millis now) {
    toAct_ = index;
    const Seat& seat = *seats_[static_cast<std::size_t>(index)];
    Emit("NextPlayerEvent", {{"roomId", settings_.roomId},
                             {"lastRaiseAmount", minRaise_},
                             {"currentBetAmount", currentBet_},
                             {"playerId", seat.person.id},
                             {"actions", ActionsJson(seat)},
                             {"gameId", gameId_}});
    turnDeadline_ = now + static_cast<Millis>(settings_.autoFold) * 1000;
    botMoveAt_.reset();
    // A computer player answers after 700 to 1799 ms; while idle it has no move time and is left
    // to the turn deadline.
    if (seat.person.bot && !botsIdle_)
        botMoveAt_ = now + 700 + static_cast<Millis>(random_() % 1100);
}

void Table::SetBotsIdle(bool idle) {
    botsIdle_ = idle;
    const bool botToAct = phase_ == Phase::Betting && toAct_ >= 0 &&
                          seats_[static_cast<std::size_t>(toAct_)]->person.bot;
    // Waking up sets the move time to the last known time, so the next Step plays the move. The
    // turn deadline is untouched either way.
    if (idle)
        botMoveAt_.reset();
    else if (botToAct && !botMoveAt_)
        botMoveAt_ = lastNow_;
}

// Checks the move against ActionsJson and then applies it. Each refusal returns before chips, bets
// or the turn change, so the caller may try another move, as BotMoveNow does.
Outcome Table::Act(int playerId, Action action, Chips amount, Millis now) {
    lastNow_ = std::max(lastNow_, now);
    if (phase_ != Phase::Betting || toAct_ < 0 ||
        seats_[static_cast<std::size_t>(toAct_)]->person.id != playerId)
        return Outcome::Refused("not your turn");
    Seat& seat = *seats_[static_cast<std::size_t>(toAct_)];
    const Json allowed = ActionsJson(seat);
    const Chips toCall = currentBet_ - seat.bet;
    // Reads currentBet_ when called, so it has to come after the update for the event to show the
    // new bet. A negative `raised` leaves that field out.
    const auto moveEvent = [&](const char* type, Chips put, Chips raised) {
        Json data = {
            {"amount", put}, {"roomId", settings_.roomId}, {"currentBetAmount", currentBet_}};
        if (raised >= 0) data["raisedAmount"] = raised;
        data["playerId"] = playerId;
        data["gameId"] = gameId_;
        Emit(type, std::move(data));
    };
    // At a bet of 100 with a minimum raise of 50, a player with 20 in and 110 left reaches 130:
    // the bet to match becomes 130, but the minimum raise stays 50, as 30 is not a full raise. An
    // all-in that does not exceed the bet changes neither.
    const auto allIn = [&] {
        const Chips put = seat.stack;
        const Chips reached = seat.bet + put;
        if (reached > currentBet_) {
            if (reached - currentBet_ >= minRaise_) minRaise_ = reached - currentBet_;
            currentBet_ = reached;
        }
        Put(seat, put);
        seat.commands.push_back("all_in");
        moveEvent("AllInEvent", put, -1);
    };
    switch (action) {
        case Action::Fold:
            seat.folded = true;
            seat.commands.push_back("fold");
            Emit("FoldEvent", {{"gameId", gameId_},
                               {"player", RoomUserJson(seat, false)},
                               {"playerId", playerId},
                               {"roomId", settings_.roomId}});
            break;
        case Action::Check:
            if (!allowed["check"]) return Outcome::Refused("cannot check");
            seat.commands.push_back("check");
            Emit("CheckEvent", {{"currentBetAmount", currentBet_},
                                {"playerId", playerId},
                                {"roomId", settings_.roomId},
                                {"gameId", gameId_}});
            break;
        case Action::Call:
            if (!allowed["call"]) {
                // Calling with every chip left is going all-in.
                if (toCall > 0 && seat.stack <= toCall && !settings_.allIn) {
                    allIn();
                    break;
                }
                return Outcome::Refused("cannot call");
            }
            Put(seat, toCall);
            seat.commands.push_back("call");
            moveEvent("CallEvent", toCall, -1);
            break;
        case Action::Bet:
            // A bet of the whole stack passes as an all-in even where a plain bet is not offered,
            // for example with a stack no larger than the big blind.
            if (!allowed["bet"] && !(allowed["all_in"] && currentBet_ == 0 && amount == seat.stack))
                return Outcome::Refused("cannot bet");
            if (amount < settings_.smallBet && amount != seat.stack)
                return Outcome::Refused("bet below the big blind");
            if (amount > seat.stack) return Outcome::Refused("bet above the stack");
            if (amount == seat.stack) {
                allIn();
                break;
            }
            currentBet_ = amount;
            minRaise_ = amount;
            Put(seat, amount);
            seat.commands.push_back("bet");
            moveEvent("BetEvent", amount, amount);
            break;
        case Action::Raise: {
            // The amount of a raise is what goes on top of the call: with 60 to match and 20
            // already in, a raise of 50 puts in 40 + 50 = 90 and moves the bet to 110.
            const Chips put = toCall + amount;
            if (put == seat.stack && allowed["all_in"] && currentBet_ > 0) {
                allIn();
                break;
            }
            if (!allowed["raise"]) return Outcome::Refused("cannot raise");
            if (amount < minRaise_) return Outcome::Refused("raise below the minimum");
            if (put > seat.stack) return Outcome::Refused("raise above the stack");
            currentBet_ += amount;
            minRaise_ = amount;
            Put(seat, put);
            seat.commands.push_back("raise");
            moveEvent("RaiseEvent", put, amount);
            break;
        }
        case Action::AllIn:
            if (!allowed["all_in"]) return Outcome::Refused("cannot go all-in");
            allIn();
            break;
    }
    // Stored after the move so that CanRaise measures later raises from it. This must precede
    // AfterMove, which can end the hand and free the seat that `seat` refers to.
    seat.acted = true;
    seat.facedBet = currentBet_;
    seat.facedRaise = minRaise_;
    AfterMove(toAct_, now);
    return Outcome::Done();
}

void Table::AfterMove(int index, Millis now) {
    toAct_ = -1;
    turnDeadline_.reset();
    botMoveAt_.reset();
    if (LiveCount() == 1) {
        ReturnUncalled();
        Uncontested(now);
        return;
    }
    const int next = NextToAct(index);
    if (next >= 0)
        AskNext(next, now);
    else
        CloseStreet(now);
}

// Takes the part of the largest total that nobody matched out of the pot. With totals of 500 and
// 300, 200 go back to the first player, who is then no longer all-in. The chips of folded and
// departed players count as a match, so only the excess over them returns.
void Table::ReturnUncalled() {
    Chips top = 0, second = 0;
    Seat* leader = nullptr;
    for (auto& seat : seats_) {
        if (!seat || !seat->inHand) continue;
        if (seat->total > top) {
            second = top;
            top = seat->total;
            leader = &*seat;
        } else if (seat->total > second) {
            second = seat->total;
        }
    }
    // Capped at `top`, so that a larger contribution of someone who left cannot push `second`
    // above it.
    for (const auto& c : departed_) second = std::max(second, std::min(c.amount, top));
    if (!leader || top <= second) return;
    const Chips back = top - second;
    leader->stack += back;
    leader->total -= back;
    leader->bet -= std::min(back, leader->bet);
    if (leader->stack > 0) leader->allIn = false;
}

// Must not run on the river, because there is no further street to name; CloseStreet checks this
// before calling.
void Table::DealStreet() {
    street_ = static_cast<Street>(static_cast<int>(street_) + 1);
    deck_->Draw();  // the burn card
    const int cards = street_ == Street::Flop ? 3 : 1;
    std::vector<Card> dealt;
    for (int i = 0; i < cards; ++i) dealt.push_back(deck_->Draw());
    board_.insert(board_.end(), dealt.begin(), dealt.end());
    round_ = RoundName(static_cast<int>(street_));
    // A round event carries the cards new in its street; the room snapshot has the whole board.
    Emit("RoundEvent", {{"roomId", settings_.roomId},
                        {"round", round_},
                        {"communityCards", CardTexts(dealt)},
                        {"bankAmount", PotTotal()},
                        {"gameId", gameId_}});
}

void Table::CloseStreet(Millis now) {
    // Runs before the bets are reset, since it lowers the leader's bet, and before the pots are
    // built, which rely on uncalled chips being gone.
    ReturnUncalled();
    for (auto& seat : seats_)
        if (seat && seat->inHand) {
            seat->bet = 0;
            seat->acted = false;
            seat->facedBet = seat->facedRaise = 0;
        }
    currentBet_ = 0;
    minRaise_ = settings_.smallBet;
    if (street_ == Street::River) {
        Showdown(now);
        return;
    }
    const int movers = static_cast<int>(std::count_if(
        seats_.begin(), seats_.end(), [](const auto& s) { return s && CanMove(*s); }));
    if (movers <= 1) {
        // Nobody can bet any more: the hands are shown and the board is dealt out.
        for (int index : OrderFromButton()) ShowHand(index);
        while (street_ != Street::River) DealStreet();
        Showdown(now);
        return;
    }
    DealStreet();
    const int first = NextToAct(button_);
    if (first >= 0)
        AskNext(first, now);
    else
        CloseStreet(now);
}

// Passes over seats that folded, are not in the hand or are shown already, so callers can go
// through the whole table and Showdown repeats nothing after an early reveal.
void Table::ShowHand(int index) {
    Seat& seat = *seats_[static_cast<std::size_t>(index)];
    if (!Live(seat) || seat.shown) return;
    seat.shown = true;
    std::string shortDescription, description;
    if (board_.size() >= 3) {
        const HandRank rank = RankOf(seat);
        shortDescription = CategoryName(CategoryOf(rank));
        description = Describe(rank);
    }
    Emit("ShowHandEvent", {{"pocketCards", CardTexts(seat.hole)},
                           {"communityCards", CardTexts(board_)},
                           {"shortDescription", shortDescription},
                           {"playerId", seat.person.id},
                           {"description", description},
                           {"gameId", gameId_}});
}

BestHand Table::BestHandOf(const Seat& seat) const {
    if (settings_.variant == Variant::Omaha) return BestOmaha(seat.hole, board_);
    std::vector<Card> cards = seat.hole;
    cards.insert(cards.end(), board_.begin(), board_.end());
    return BestOf(cards);
}

HandRank Table::RankOf(const Seat& seat) const {
    return BestHandOf(seat).rank;
}

void Table::Showdown(Millis now) {
    round_ = "SHOWDOWN";
    Emit("RoundEvent", {{"roomId", settings_.roomId},
                        {"round", round_},
                        {"communityCards", Json::array()},  // no new card
                        {"bankAmount", PotTotal()},
                        {"gameId", gameId_}});
    const std::vector<int> order = OrderFromButton();
    std::map<int, HandRank> ranks;
    std::map<int, BestHand> hands;
    // Starts with the players who left mid-hand: their chips must be in the pots, or the shares
    // would fall short of what was put in.
    std::vector<Contribution> contributions = departed_;
    // Ids from the seat after the button on, the order by which AwardPots gives out odd chips.
    std::vector<int> idsInOrder;
    for (int index : order) {
        ShowHand(index);
        const Seat& seat = *seats_[static_cast<std::size_t>(index)];
        if (!seat.inHand) continue;
        contributions.push_back({seat.person.id, seat.total, seat.folded});
        idsInOrder.push_back(seat.person.id);
        if (seat.folded) continue;
        hands[seat.person.id] = BestHandOf(seat);
        ranks[seat.person.id] = hands[seat.person.id].rank;
    }
    const std::map<int, Chips> shares = AwardPots(BuildPots(contributions), ranks, idsInOrder);
    HandRank best = 0;
    for (const auto& [id, rank] : ranks) best = std::max(best, rank);
    Json winners = Json::array(), rest = Json::array(), losers = Json::array();
    for (int index : order) {
        Seat& seat = *seats_[static_cast<std::size_t>(index)];
        if (!Live(seat)) continue;
        const BestHand& hand = hands.at(seat.person.id);
        const auto share = shares.find(seat.person.id);
        const Chips amount = share == shares.end() ? 0 : share->second;
        seat.stack += amount;
        Json entry = {{"amount", amount},
                      {"playerId", seat.person.id},
                      {"userName", seat.person.name},
                      {"shortDescription", CategoryName(CategoryOf(hand.rank))},
                      {"description", Describe(hand.rank)},
                      {"comboCards", CardTexts(hand.five)}};
        // A short all-in player with the best hand takes the main pot and is a winner; someone who
        // takes a side pot with a weaker hand lands in `rest`, and whoever gets nothing in
        // `losers`.
        if (amount == 0)
            losers.push_back(std::move(entry));
        else if (hand.rank == best)
            winners.push_back(std::move(entry));
        else
            rest.push_back(std::move(entry));
    }
    // Comes before the event, so that the players in it show no open bets and the broke ones their
    // new status.
    MarkBroke();
    Emit("WinnerEvent", {{"auto", false},
                         {"winners", winners},
                         {"loosers", losers},
                         {"gameId", gameId_},
                         {"players", PlayersJson(true)},
                         {"roomId", settings_.roomId},
                         {"rest", rest},
                         {"pause", kShowdownPause}});
    FinishHand(now, kShowdownPause);
}

// One live player remains, so the pot needs no ranks and his cards stay hidden. ReturnUncalled
// must have run, or the amount won would include his own unmatched bet.
void Table::Uncontested(Millis now) {
    const int index = Next(button_, Live);
    Seat& seat = *seats_[static_cast<std::size_t>(index)];
    const Chips pot = PotTotal();
    seat.stack += pot;
    uncontestedWinner_ = seat.person.id;
    MarkBroke();
    Json winner = {
        {"amount", pot},          {"playerId", seat.person.id}, {"userName", seat.person.name},
        {"shortDescription", ""}, {"description", ""},          {"comboCards", Json::array()}};
    Emit("WinnerEvent", {{"auto", true},
                         {"winners", Json::array({winner})},
                         {"loosers", Json::array()},
                         {"gameId", gameId_},
                         {"players", PlayersJson(false)},
                         {"roomId", settings_.roomId},
                         {"rest", Json::array()},
                         {"pause", kUncontestedPause}});
    FinishHand(now, kUncontestedPause);
}

void Table::MarkBroke() {
    for (auto& seat : seats_) {
        if (!seat || !seat->inHand) continue;
        seat->bet = 0;
        if (seat->stack == 0 && !settings_.sitAndGo) seat->status = "no_money";
    }
}

void Table::FinishHand(Millis now, int pauseSeconds) {
    round_ = "END_GAME";
    Emit("RoundEvent", {{"roomId", settings_.roomId},
                        {"round", round_},
                        {"communityCards", Json::array()},
                        {"bankAmount", 0},
                        {"gameId", gameId_}});
    // Set before seats are touched: in this phase RemoveSeat records no departed chips and Rebuy
    // credits the stack at once.
    phase_ = Phase::Result;
    toAct_ = -1;
    turnDeadline_.reset();
    botMoveAt_.reset();
    departed_.clear();
    nextHandAt_ = now + static_cast<Millis>(pauseSeconds) * 1000;
    for (auto& seat : seats_) {
        if (!seat || !seat->inHand) continue;
        seat->inHand = false;
        if (seat->status == "player") seat->status = seat->stack > 0 ? "sitin" : "no_money";
    }
    if (settings_.sitAndGo) {
        SettleSitAndGo();
        return;
    }
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        auto& seat = seats_[i];
        if (!seat) continue;
        if (seat->standingUp) {
            RemoveSeat(static_cast<int>(i), true, "stop_playing");
        } else if (seat->person.bot && seat->stack == 0) {
            // Computer players buy in again so that the table keeps going.
            Rebuy(seat->person.id,
                  std::clamp(settings_.maxBuyIn / 2, settings_.minBuyIn, settings_.maxBuyIn));
        } else if (seat->stack == 0 && seat->status == "sitin") {
            seat->status = "no_money";
        }
    }
    SeatFromWaitingList();
}

// Places after the first get their percentage rounded down. A fund of 105 with shares 50/30/20
// gives them 31 and 21, and the first place gets the remaining 53. Places past the list get 0.
Chips Table::PrizeFor(int place) const {
    if (settings_.spin) return place == 1 ? prizeFund_ : 0;
    if (place < 1 || place > static_cast<int>(settings_.prizes.size())) return 0;
    if (place > 1) return prizeFund_ * settings_.prizes[static_cast<std::size_t>(place - 1)] / 100;
    Chips others = 0;
    for (int p = 2; p <= static_cast<int>(settings_.prizes.size()); ++p) others += PrizeFor(p);
    return prizeFund_ - others;  // the first place also takes what the rounding left
}

void Table::Finish(int index, int place) {
    const Seat& seat = *seats_[static_cast<std::size_t>(index)];
    const Chips prize = PrizeFor(place);
    // Paid before the events, so that the balance in them includes the prize. A computer player's
    // prize is announced but goes to no account.
    if (prize > 0 && !seat.person.bot) bank_.Deposit(seat.person.id, prize);
    if (prize > 0)
        EmitLobby("SitNGoWinnerEvent", {{"amount", std::to_string(prize)},
                                        {"balance", std::to_string(bank_.Balance(seat.person.id))},
                                        {"playerId", std::to_string(seat.person.id)},
                                        {"name", seat.person.name},
                                        {"gameId", gameId_},
                                        {"roomId", settings_.roomId},
                                        {"experience", "0"},
                                        {"photo", seat.person.photo},
                                        {"place", place}});
    ++finishers_;
    RemoveSeat(index, false, place == 1 ? "winner" : "eliminated");
}

void Table::SettleSitAndGo() {
    if (!tournamentRunning_) return;
    std::vector<int> out;
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] && (seats_[i]->stack == 0 || seats_[i]->standingUp))
            out.push_back(static_cast<int>(i));
    // Of players out in the same hand, the one who started it with more chips places better.
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        return seats_[static_cast<std::size_t>(a)]->startStack >
               seats_[static_cast<std::size_t>(b)]->startStack;
    });
    // With five seated and two out, `remaining` is 3: the one who began the hand with 300 chips
    // gets place 4, the one with 120 place 5. Equal stacks keep seat order.
    const int remaining = TakenPlaces() - static_cast<int>(out.size());
    for (std::size_t k = 0; k < out.size(); ++k)
        Finish(out[k], remaining + 1 + static_cast<int>(k));
    // The last player is first and gives up his seat as well, so the table is empty and can take
    // registrations again. With nobody left, the first of `out` already had place 1.
    if (remaining <= 1) {
        for (std::size_t i = 0; i < seats_.size(); ++i)
            if (seats_[i]) Finish(static_cast<int>(i), 1);
        tournamentRunning_ = false;
        button_ = -1;
        phase_ = Phase::Idle;
        nextHandAt_.reset();
    }
}

// ---- time ----

bool Table::Step(Millis now) {
    lastNow_ = std::max(lastNow_, now);
    // Does at most one thing that is due; true means that more may be due at the same time, so
    // Advance calls again.
    switch (phase_) {
        case Phase::Betting:
            if (botMoveAt_ && now >= *botMoveAt_) {
                BotMoveNow(now);
                return true;
            }
            if (turnDeadline_ && now >= *turnDeadline_) {
                TimeOut(now);
                return true;
            }
            return false;
        case Phase::Result:
            if (now < *nextHandAt_) return false;
            phase_ = Phase::Idle;
            nextHandAt_.reset();
            // The pause after a hand serves as the wait, so a ready table deals straight away;
            // kStartDelay applies just to a start from Idle.
            if (ReadyToDeal()) StartHand(now);
            return true;
        case Phase::Idle:
            if (!ReadyToDeal()) {
                // Losing a needed player cancels the countdown, so it begins anew when the table
                // is ready again.
                nextHandAt_.reset();
                return false;
            }
            if (!nextHandAt_) {
                nextHandAt_ = now + kStartDelay;
                return false;
            }
            if (now < *nextHandAt_) return false;
            nextHandAt_.reset();
            StartHand(now);
            return true;
    }
    return false;
}

// New deadlines count from `now` and not from the missed ones, so a late call does not rush
// through the turns in between.
void Table::Advance(Millis now) {
    for (int i = 0; i < kMaxStepsPerAdvance && Step(now); ++i) {
    }
}

// The time at which Step next has something to do; nullopt when that depends on a request. In Idle
// with no countdown yet it gives lastNow_, so that Step is called at once to start one.
std::optional<Millis> Table::NextDeadline() const {
    switch (phase_) {
        case Phase::Betting:
            if (botMoveAt_) return std::min(*botMoveAt_, *turnDeadline_);
            return turnDeadline_;
        case Phase::Result:
            return nextHandAt_;
        case Phase::Idle:
            if (!ReadyToDeal()) return std::nullopt;
            return nextHandAt_ ? *nextHandAt_ : lastNow_;
    }
    return std::nullopt;
}

// A player out of time checks where that is allowed and folds otherwise, so in an all-in room he
// folds each time.
void Table::TimeOut(Millis now) {
    const Seat& seat = *seats_[static_cast<std::size_t>(toAct_)];
    const bool free = ActionsJson(seat)["check"];
    Act(seat.person.id, free ? Action::Check : Action::Fold, 0, now);
}

// The view holds just the player's own cards, the board and public figures, so a computer player
// decides without knowing other hands.
void Table::BotMoveNow(Millis now) {
    const Seat& seat = *seats_[static_cast<std::size_t>(toAct_)];
    const Json allowed = ActionsJson(seat);
    BotView view;
    view.variant = settings_.variant;
    view.hole = seat.hole;
    view.board = board_;
    view.toCall = currentBet_ - seat.bet;
    view.pot = PotTotal();
    view.stack = seat.stack;
    view.minRaise = minRaise_;
    view.bigBlind = settings_.smallBet;
    view.check = allowed["check"];
    view.call = allowed["call"];
    view.bet = allowed["bet"];
    view.raise = allowed["raise"];
    view.allIn = allowed["all_in"];
    const BotMove move = DecideBotMove(view, random_);
    const int id = seat.person.id;
    // A refused move has changed nothing, so a check or fold can take its place and keep the hand
    // moving.
    if (!Act(id, move.action, move.amount, now).ok)
        Act(id, view.check ? Action::Check : Action::Fold, 0, now);
}

}  // namespace dealer
