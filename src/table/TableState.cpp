/*
 * Holds what is known of the table (seats, pot, shared cards, turn, blinds, winners) and tells its
 * followers when it changes. Reset or Rebuild sets the places up, Deal opens a hand, the players'
 * actions and Street carry it on, and Result closes it. News of a seat goes through SeatChanged to
 * the followers of that place, and news of the table through TableChanged to the rest. Listeners
 * run inside the call that made the change, so fields must be written before they are told. Player
 * id 0 means nobody.
 */
#include "table/TableState.h"

#include <algorithm>

#include "table/TurnRules.h"

namespace {

// Two positions carry the button, "dealer" and "dealer_SB"; a player without a state has an empty
// position and does not.
bool IsButton(const RoomUser& player) {
    const std::string& position = player.state ? player.state->position : std::string();
    return position == "dealer" || position == "dealer_SB";
}

}  // namespace

// Leaves the seats as they are and tells nobody; Reset and Deal deal with the seats and announce
// the result.
void TableState::ClearHand() {
    pot_ = Decimal();
    communityCards_.clear();
    button_ = smallBlind_ = bigBlind_ = 0;
    turn_ = TurnState{};
    minRaise_ = Decimal();
    winners_.clear();
}

void TableState::Reset(int places) {
    // A negative count gives no seats, and one above kMaxPlaces is cut to it. Seat pointers
    // obtained earlier must not be used after this.
    const int count = std::clamp(places, 0, kMaxPlaces);
    seats_.assign(static_cast<std::size_t>(count), SeatState{});
    for (int place = 0; place < count; ++place)
        seats_[static_cast<std::size_t>(place)].place = place;
    ClearHand();
    for (const SeatState& seat : seats_) SeatChanged(seat);
    TableChanged(TableChange::Table);
}

void TableState::Rebuild(int places, const GameInfo& game) {
    // Followers first hear of an emptied table, then of each player seated, and last of the table
    // as a whole.
    Reset(places);
    for (const RoomUser& player : game.players) Seat(player);
    const bool underWay = game.round != "END_GAME" && game.round != "START_GAME";
    if (underWay) {
        pot_ = game.bankAmount;
        communityCards_ = game.communityCards;
    }
    // The turn under way is the table's as it is rebuilt, not a turn that passes now.
    if (game.currentPlayerId != 0)
        TakeTurn(game.currentPlayerId, game.actions.value_or(Actions{}), game.lastRaiseAmount,
                 game.lastBetAmount, game.smallBet);
    // Without a raise so far the small bet is the least raise: a last raise of 0 with a small bet
    // of 10 gives 10, a last raise of 40 gives 40.
    minRaise_ = game.lastRaiseAmount.IsZero() ? game.smallBet : game.lastRaiseAmount;
    TableChanged(TableChange::Table);
}

const SeatState* TableState::AtPlace(int place) const {
    if (place < 0 || place >= Places()) return nullptr;
    return &seats_[static_cast<std::size_t>(place)];
}

const SeatState* TableState::SeatOf(int playerId) const {
    // Free seats carry id 0 as well, so a search for it would return an empty seat as if it were a
    // player's.
    if (playerId == 0) return nullptr;
    const auto seat = std::find_if(seats_.begin(), seats_.end(),
                                   [&](const SeatState& s) { return s.playerId == playerId; });
    return seat == seats_.end() ? nullptr : &*seat;
}

SeatState* TableState::Find(int playerId) {
    return const_cast<SeatState*>(std::as_const(*this).SeatOf(playerId));
}

// ---- seats --------------------------------------------------------------------------------------

void TableState::Seat(const RoomUser& player) {
    if (player.id == 0 || player.placeId < 0 || player.placeId >= Places()) return;
    // A player moving from place 2 to place 5 gives up place 2 first, so that one id is not found
    // in two seats.
    if (SeatState* elsewhere = Find(player.id); elsewhere && elsewhere->place != player.placeId)
        Leave(player.id);
    SeatState& seat = seats_[static_cast<std::size_t>(player.placeId)];
    const bool same = seat.playerId == player.id;
    seat.playerId = player.id;
    seat.name = player.userName;
    seat.stack = player.stack ? player.stack->value : Decimal();
    seat.bet = player.betChips ? player.betChips->value : Decimal();
    seat.status = player.state ? player.state->status : std::string();
    // A player updated in the same seat keeps the folded and all-in marks and the gifts; they are
    // cleared for a newcomer so that he does not inherit them.
    if (!same) {
        seat.folded = seat.allIn = false;
        seat.gifts.clear();
    }
    seat.cards = player.pocketCards;
    SeatChanged(seat);
    if (IsButton(player) && button_ != player.id) {
        button_ = player.id;
        TableChanged(TableChange::Button);
    }
}

void TableState::SitDown(const RoomUser& player) {
    Seat(player);
    const SeatState* seat = SeatOf(player.id);
    // Seat() reports no refusal, so the outcome is checked. A player at place 2 who asks for place
    // 12 of 9 stays at 2, and no arrival is announced.
    if (!seat || seat->place != player.placeId) return;
    TableChanged(TableNews{.change = TableChange::SatDown, .playerId = player.id, .player = &player});
}

void TableState::Leave(int playerId) {
    SeatState* seat = Find(playerId);
    if (!seat) return;
    const int place = seat->place;
    *seat = SeatState{};
    // Followers are matched by place, so the emptied seat needs its number back before they are
    // told.
    seat->place = place;
    SeatChanged(*seat);
}

void TableState::SetStatus(int playerId, const std::string& status) {
    if (SeatState* seat = Find(playerId); seat && seat->status != status) {
        seat->status = status;
        SeatChanged(*seat);
    }
}

void TableState::Gift(int playerId, const std::string& picture) {
    if (SeatState* seat = Find(playerId)) {
        // Makes room by dropping the oldest gifts. If the limit were 3 with three held, the range
        // up to end - 2 removes the first, and the push below brings the count back to 3.
        if (seat->gifts.size() >= kMaxSeatGifts)
            seat->gifts.erase(seat->gifts.begin(),
                              seat->gifts.end() - static_cast<std::ptrdiff_t>(kMaxSeatGifts - 1));
        seat->gifts.push_back(picture);
        SeatChanged(*seat);
    }
}

void TableState::BuyIn(int playerId, const Decimal& amount) {
    if (SeatState* seat = Find(playerId)) {
        seat->stack += amount;
        SeatChanged(*seat);
    }
}

void TableState::SetStack(int playerId, int place, const Decimal& stack) {
    if (playerId == 0) return;
    SeatState* seat = Find(playerId);
    // An unseated player takes the given place, replacing whatever was there, with name and status
    // blank until Seat() fills them. For a seated player the place is ignored, and an equal stack
    // is not announced.
    if (!seat) {
        if (place < 0 || place >= Places()) return;
        seat = &seats_[static_cast<std::size_t>(place)];
        *seat = SeatState{};
        seat->place = place;
        seat->playerId = playerId;
    } else if (seat->stack == stack) {
        return;
    }
    seat->stack = stack;
    SeatChanged(*seat);
}

// ---- a hand's flow ------------------------------------------------------------------------------

void TableState::Deal(const DealEventObject& deal) {
    ClearHand();
    for (SeatState& seat : seats_) {
        if (seat.Free()) continue;
        // Seat() keeps these marks for a player who stays in place, so a fold from the last hand
        // would otherwise carry over.
        seat.folded = seat.allIn = false;
        seat.cards.clear();
    }
    for (const RoomUser& player : deal.players) Seat(player);
    TableChanged(TableChange::Hand);
}

void TableState::Blind(int playerId, const Decimal& amount) {
    SeatState* seat = Find(playerId);
    if (!seat) return;
    // The order of calls decides: after Deal, Blind(7, 5) makes player 7 the small blind and
    // Blind(9, 10) makes player 9 the big one.
    if (smallBlind_ == 0) {
        smallBlind_ = playerId;
    } else {
        bigBlind_ = playerId;
    }
    PutIn(*seat, amount);
    TableChanged(TableChange::Blinds);
}

void TableState::Call(int playerId, const Decimal& amount) {
    if (SeatState* seat = Find(playerId)) PutIn(*seat, amount);
}

void TableState::Bet(int playerId, const Decimal& amount) {
    SeatState* seat = Find(playerId);
    if (!seat) return;
    PutIn(*seat, amount);
    // A bet of zero still ends the player's turn through PutIn, but leaves the least raise alone.
    if (!amount.IsZero()) SetMinRaise(amount);
}

void TableState::Raise(int playerId, const Decimal& amount, const Decimal& raisedBy) {
    SeatState* seat = Find(playerId);
    if (!seat) return;
    // The two amounts differ: with amount 60 and raisedBy 40, 60 moves from stack to bet and the
    // least raise becomes 40.
    PutIn(*seat, amount);
    if (!amount.IsZero()) SetMinRaise(raisedBy);
}

void TableState::AllIn(int playerId, const Decimal& amount) {
    SeatState* seat = Find(playerId);
    if (!seat || amount.IsZero()) return;
    seat->allIn = true;
    // PutIn takes its amount by reference. With a stack of 300 and a bet of 50, passing
    // seat->stack would zero the amount before it is added and leave the bet at 50; the copy makes
    // it 350.
    const Decimal stack = seat->stack;  // not the stack itself, which the step empties
    PutIn(*seat, stack);
}

void TableState::Check(int playerId) {
    // A check from anyone but the player whose turn it is changes nothing.
    if (turn_.playerId != playerId || playerId == 0) return;
    turn_ = TurnState{};
    TableChanged(TableChange::Turn);
}

void TableState::Fold(int playerId) {
    SeatState* seat = Find(playerId);
    if (!seat) return;
    seat->folded = true;
    if (turn_.playerId == playerId) turn_ = TurnState{};
    // A folded bet joins the pot at once, while the other bets stay at their seats until Street.
    // Street replaces the pot with the given total, so this sum is not counted twice.
    pot_ += seat->bet;
    seat->bet = Decimal();
    SeatChanged(*seat);
    TableChanged(TableNews{.change = TableChange::BetFolded, .playerId = playerId});
}

void TableState::PutIn(SeatState& seat, const Decimal& amount) {
    // Putting chips in ends the player's turn, and this comes before the seat's followers are told
    // so that they see it ended.
    if (turn_.playerId == seat.playerId) turn_ = TurnState{};
    if (!amount.IsZero()) {
        seat.stack -= amount;
        seat.bet += amount;
    }
    SeatChanged(seat);
}

void TableState::NewRound() {
    minRaise_ = Decimal();
    TableChanged(TableChange::MinRaise);
}

void TableState::Street(const std::vector<std::string>& cards, const Decimal& pot) {
    for (SeatState& seat : seats_) {
        if (seat.bet.IsZero()) continue;
        seat.bet = Decimal();
        SeatChanged(seat);
    }
    pot_ = pot;
    // Cards from this index on are appended to those already on the table; the news below carries
    // the list exactly as it was passed in.
    const std::size_t first = FirstNewCard(cards.size(), communityCards_.size());
    communityCards_.insert(communityCards_.end(),
                           cards.begin() + static_cast<std::ptrdiff_t>(first), cards.end());
    minRaise_ = Decimal();
    turn_ = TurnState{};
    TableChanged(TableNews{.change = TableChange::Street, .cards = cards});
}

void TableState::NextTurn(int playerId, const Actions& actions, const Decimal& lastRaise,
                          const Decimal& currentBet, const Decimal& smallBet) {
    // TakeTurn is silent so that Rebuild can restore a turn without announcing it as a new one;
    // the announcement is made here.
    TakeTurn(playerId, actions, lastRaise, currentBet, smallBet);
    TableChanged(TableChange::Turn);
}

void TableState::TakeTurn(int playerId, const Actions& actions, const Decimal& lastRaise,
                          const Decimal& currentBet, const Decimal& smallBet) {
    turn_ = TurnState{};
    turn_.playerId = playerId;
    turn_.actions = actions;
    turn_.currentBet = currentBet;
    turn_.minAmount = TurnAmountOf(actions, lastRaise, smallBet).minAmount;
    // With a stack of 500 and a current bet of 120 the most is 380. A player without a seat keeps
    // the default, since the turn was blanked first.
    if (const SeatState* seat = SeatOf(playerId)) turn_.maxAmount = seat->stack - currentBet;
}

void TableState::SetMinRaise(const Decimal& amount) {
    minRaise_ = amount;
    TableChanged(TableChange::MinRaise);
}

void TableState::ShowHand(int playerId, const std::vector<std::string>& cards) {
    if (SeatState* seat = Find(playerId)) {
        seat->cards = cards;
        SeatChanged(*seat);
    }
}

void TableState::Result(const WinnerEventObject& result) {
    // The winners come first and the rest after them; the list stays until the next ClearHand.
    winners_ = result.winners;
    winners_.insert(winners_.end(), result.rest.begin(), result.rest.end());
    for (const RoomUser& player : result.players) {
        SeatState* seat = Find(player.id);
        if (!seat) continue;
        // A stack or state that the result does not carry leaves the seat's own value standing.
        if (player.stack) seat->stack = player.stack->value;
        if (player.state) seat->status = player.state->status;
        SeatChanged(*seat);
    }
    pot_ = Decimal();
    communityCards_.clear();
    turn_ = TurnState{};
    TableChanged(TableNews{.change = TableChange::Result, .pause = result.pause});
}

// ---- following ----------------------------------------------------------------------------------

int TableState::FollowSeat(int place, SeatListener listener) {
    // Both kinds of follower draw ids from one counter, so Unfollow needs just the id to tell them
    // apart.
    const int id = ++nextFollower_;
    seatFollowers_.push_back({id, place, std::move(listener)});
    return id;
}

int TableState::FollowTable(Listener listener) {
    const int id = ++nextFollower_;
    tableFollowers_.push_back({id, std::move(listener)});
    return id;
}

void TableState::Unfollow(int id) {
    const auto gone = [id](const auto& f) { return f.id == id; };
    if (notifying_ == 0) {
        std::erase_if(seatFollowers_, gone);
        std::erase_if(tableFollowers_, gone);
        return;
    }
    // While the followers hear, one that stops following is only silenced (the one hearing may
    // be it, still running): it goes once they have all heard.
    for (SeatFollower& follower : seatFollowers_)
        if (gone(follower)) follower.id = 0;
    for (TableFollower& follower : tableFollowers_)
        if (gone(follower)) follower.id = 0;
}

void TableState::Heard() const {
    // A listener may change the state and so start another announcement inside this one. Going
    // from 2 to 1 returns here; the sweep waits for 0, because erasing earlier would shift the
    // indexes an outer loop still uses.
    if (--notifying_ > 0) return;
    std::erase_if(seatFollowers_, [](const SeatFollower& f) { return f.id == 0; });
    std::erase_if(tableFollowers_, [](const TableFollower& f) { return f.id == 0; });
}

void TableState::SeatChanged(const SeatState& seat) const {
    ++notifying_;
    // By index: a follower added while the others hear is heard from the next change on.
    const std::size_t count = seatFollowers_.size();
    // The id is read again at each step, since a listener heard earlier in this loop may have
    // silenced a later one.
    for (std::size_t i = 0; i < count; ++i)
        if (seatFollowers_[i].id != 0 && seatFollowers_[i].place == seat.place)
            seatFollowers_[i].listener(seat);
    Heard();
}

void TableState::TableChanged(const TableNews& news) const {
    ++notifying_;
    const std::size_t count = tableFollowers_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (tableFollowers_[i].id != 0) tableFollowers_[i].listener(*this, news);
    Heard();
}
