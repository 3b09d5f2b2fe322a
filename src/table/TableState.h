#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/records/GameInfo.h"
#include "data/records/HandEvents.h"
#include "data/records/RoomUser.h"

// One place at the table and what the server has said of it during the hand.
struct SeatState {
    int place = 0;
    int playerId = 0;  // 0: the place is free
    std::string name;
    Decimal stack;       // chips at the table not yet bet
    Decimal bet;         // chips bet in the current betting round
    std::string status;  // the server's status text: "player", "sitout_now", ...
    bool folded = false;
    bool allIn = false;
    std::vector<std::string> cards;  // the cards shown, when the player has shown them
    std::vector<std::string> gifts;  // the pictures of the gifts at the seat, latest last

    bool Free() const { return playerId == 0; }
};

// Whose turn it is and what he may do: the actions the server allows and the bounds of the
// amount of a bet or raise.
struct TurnState {
    int playerId = 0;  // 0: no one's turn
    Actions actions;
    Decimal minAmount;   // the least amount of a bet or raise
    Decimal maxAmount;   // the most: the stack less the bet to match
    Decimal currentBet;  // the bet to match
};

// What changed in the table's part of the state, as its followers are told.
enum class TableChange {
    Table,      // a new table, or the table rebuilt from the game state of a join
    Hand,       // a new hand was dealt
    Button,     // the dealer's button moved
    Blinds,     // a blind was posted
    Turn,       // the turn passed to a player (Turn()), or ended with his check
    MinRaise,   // the least raise changed: a bet, a raise, the hole cards' round
    Street,     // a new betting round: the bets went into the pot, the street's cards came
    BetFolded,  // a player folded: his bet went into the pot
    Result,     // the hand's result: the winners and the stacks after the payout
    SatDown,    // a player sat down at his place (SitDown)
};

// A change of the table's part and what the followers need of the event that made it.
struct TableNews {
    TableChange change = TableChange::Table;
    int playerId = 0;                     // BetFolded: the player who folded
    std::span<const std::string> cards{};  // Street: the cards as the street's event carried them
    int pause = 0;                        // Result: the server's pause before the next hand, in s
    const RoomUser* player = nullptr;     // SatDown: the record he sat down with
};

// The state of the hand at one table, as the room events give it: the places with their players,
// stacks, bets, statuses, shown cards and gifts; the pot and the community cards; the dealer's
// button and the blinds; the turn with its allowed actions and amount bounds; the minimum raise;
// the winners of the last result. The server decides everything: this applies what it says, in
// order, and refuses nothing (the room handler's checks have done that already).
//
// Each change is told to whoever follows its part: a seat's followers hear of that seat only.
class TableState {
  public:
    // The most places at a table.
    static constexpr int kMaxPlaces = 9;
    // The most gifts a seat keeps: a gift past it drops the seat's oldest.
    static constexpr std::size_t kMaxSeatGifts = 100;

    using SeatListener = std::function<void(const SeatState&)>;
    using Listener = std::function<void(const TableState&, const TableNews&)>;

    // A new table of that many places (0 to kMaxPlaces; more are cut), all free.
    void Reset(int places);
    int Places() const { return static_cast<int>(seats_.size()); }
    // The table as the game state of a join gives it: its players at their places with their
    // bets, the pot and the board of a hand under way, the turn and the least raise (the small
    // bet when the server gives none).
    void Rebuild(int places, const GameInfo& game);

    // A street's event carries the cards new in its round, or, when it carries more cards than
    // the board holds, the whole board: the index of its first new card.
    static std::size_t FirstNewCard(std::size_t carried, std::size_t onBoard) {
        return carried > onBoard ? onBoard : 0;
    }

    // ---- reading ------------------------------------------------------------------------------
    const std::vector<SeatState>& Seats() const { return seats_; }
    // The place, or the seat of a player; null for a place outside the table or a player not
    // seated.
    const SeatState* AtPlace(int place) const;
    const SeatState* SeatOf(int playerId) const;
    // The pot: the server's last amount and the bets folded into it since.
    const Decimal& Pot() const { return pot_; }
    const std::vector<std::string>& CommunityCards() const { return communityCards_; }
    int Button() const { return button_; }  // the dealer's player id; 0 none
    int SmallBlind() const { return smallBlind_; }
    int BigBlind() const { return bigBlind_; }
    const TurnState& Turn() const { return turn_; }
    // The least raise: the last bet, or the amount the last raise raised by; 0 on a new street.
    const Decimal& MinRaise() const { return minRaise_; }
    const std::vector<Winner>& Winners() const { return winners_; }

    // ---- the room events ----------------------------------------------------------------------
    // A player takes his place (a record for a place outside the table is left out); a player
    // seated elsewhere moves.
    void Seat(const RoomUser& player);
    // A player sits down: he takes his place (Seat), and the table's followers hear of it with
    // his record, once he holds it.
    void SitDown(const RoomUser& player);
    void Leave(int playerId);
    // A new hand: the dealt players brought up to date (a new one seated) with the button; the
    // folds, shown cards, pot, board, blinds, turn, minimum raise and winners of the last hand
    // gone.
    void Deal(const DealEventObject& deal);
    // The hand's first blind is the small one, the next the big one. A blind, call, bet, raise
    // or all-in of nothing changes no amount.
    void Blind(int playerId, const Decimal& amount);
    void Call(int playerId, const Decimal& amount);
    void Bet(int playerId, const Decimal& amount);
    void Raise(int playerId, const Decimal& amount, const Decimal& raisedBy);
    // The whole stack goes into the bet.
    void AllIn(int playerId, const Decimal& amount);
    void Check(int playerId);
    // The bet goes into the pot.
    void Fold(int playerId);
    // A new betting round: the bets are in the pot, which is the server's amount; the street's
    // new cards join the board (FirstNewCard) and the minimum raise starts again.
    void Street(const std::vector<std::string>& cards, const Decimal& pot);
    // A new betting round that lays no cards (the hole cards' round).
    void NewRound();
    // The turn: the bounds from the allowed actions, the least raise the server gives (the small
    // bet without one), the player's stack and the bet to match.
    void NextTurn(int playerId, const Actions& actions, const Decimal& lastRaise,
                  const Decimal& currentBet, const Decimal& smallBet);
    void ShowHand(int playerId, const std::vector<std::string>& cards);
    // The result: the winners kept (the further payouts after them), the seated players' stacks
    // and statuses as the server gives them after the payout; the pot, the board and the turn
    // are cleared.
    void Result(const WinnerEventObject& result);
    void BuyIn(int playerId, const Decimal& amount);
    // The stack of a player, as his seat's view gives it: a player the state does not know yet
    // takes that place (nothing for a place outside the table).
    void SetStack(int playerId, int place, const Decimal& stack);
    // A gift arrives at the player's seat, the latest of at most kMaxSeatGifts.
    void Gift(int playerId, const std::string& picture);
    void SetStatus(int playerId, const std::string& status);
    void SetMinRaise(const Decimal& amount);

    // ---- following ----------------------------------------------------------------------------
    // The followers of a place hear of each change of its seat (a player leaving too); the
    // table's followers of the pot, the board, the button and blinds, the turn and the result,
    // each with what changed (TableNews).
    // The id that follows removes it.
    int FollowSeat(int place, SeatListener listener);
    int FollowTable(Listener listener);
    void Unfollow(int id);

  private:
    // What a hand leaves on the table (pot, board, button and blinds, turn, minimum raise,
    // winners) goes; the seats stay.
    void ClearHand();
    struct SeatFollower {
        int id;
        int place;
        SeatListener listener;
    };
    struct TableFollower {
        int id;
        Listener listener;
    };

    SeatState* Find(int playerId);
    // The player puts that much of his stack into his bet.
    void PutIn(SeatState& seat, const Decimal& amount);
    void SeatChanged(const SeatState& seat) const;
    void TableChanged(const TableNews& news) const;
    void TableChanged(TableChange change) const { TableChanged(TableNews{change}); }
    // The turn's fields, without telling anyone.
    void TakeTurn(int playerId, const Actions& actions, const Decimal& lastRaise,
                  const Decimal& currentBet, const Decimal& smallBet);
    // The followers have heard of a change: those that stopped following meanwhile go.
    void Heard() const;

    std::vector<SeatState> seats_;
    Decimal pot_;
    std::vector<std::string> communityCards_;
    int button_ = 0;
    int smallBlind_ = 0;
    int bigBlind_ = 0;
    TurnState turn_;
    Decimal minRaise_;
    std::vector<Winner> winners_;

    int nextFollower_ = 0;
    mutable int notifying_ = 0;  // how deep the followers are being told of a change
    // Deques: a follower added while the others hear leaves the one hearing where it is.
    mutable std::deque<SeatFollower> seatFollowers_;
    mutable std::deque<TableFollower> tableFollowers_;
};
