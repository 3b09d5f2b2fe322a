#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/devserver/dealer/Cards.h"
#include "tools/devserver/dealer/HandEvaluator.h"
#include "tools/devserver/dealer/Outgoing.h"
#include "tools/devserver/dealer/Pots.h"
#include "tools/devserver/dealer/RoomSettings.h"

namespace dealer {

// Milliseconds on the clock that drives the table (the server's wall clock, a test's own).
using Millis = std::int64_t;

// The chips that players hold away from the table.
class Bank {
  public:
    virtual ~Bank() = default;
    virtual Chips Balance(int playerId) const = 0;
    // False, and nothing taken, when the balance is short.
    virtual bool Withdraw(int playerId, Chips amount) = 0;
    virtual void Deposit(int playerId, Chips amount) = 0;
};

struct Person {
    int id = 0;
    std::string name;
    std::string photo;
    int vip = 0;
    bool bot = false;
};

enum class Action { Fold, Check, Call, Bet, Raise, AllIn };

// What a table request gave: done, or refused with the reason.
struct Outcome {
    bool ok = true;
    std::string cause;
    static Outcome Done() { return {}; }
    static Outcome Refused(std::string why) { return {false, std::move(why)}; }
};

// Longest chat line a table relays; a longer one is refused.
inline constexpr std::size_t kMaxChatBytes = 256;
// Seconds the result of a hand stays on the table before the next hand.
inline constexpr int kShowdownPause = 6;
inline constexpr int kUncontestedPause = 3;
// Milliseconds between a table becoming ready and its first hand.
inline constexpr Millis kStartDelay = 2000;

// One poker table: its seats, the waiting list and the hand being played, by the no-limit rules.
// Every change goes out as events (TakeOutbox); time-outs, computer players and the start of the
// next hand happen in Advance. Plain C++ with no networking: the server and the tests drive it.
// The name of the computer player with that id at any table, or none for an id of no computer
// player.
std::optional<std::string> BotName(int playerId);

class Table {
  public:
    Table(RoomSettings settings, Bank& bank, std::uint64_t seed);

    const RoomSettings& Settings() const { return settings_; }

    // Watching: joined players get the room's events; the dealer plays hands only while someone
    // who is not a computer player watches or sits.
    Outcome Join(const Person& person);
    Outcome Leave(int playerId, Millis now);
    bool IsJoined(int playerId) const;

    // A seat with a buy-in (cash tables) or a tournament registration (Sit'n'Go: `buyIn` is
    // ignored, the entry fee is taken). `place` -1 takes the first free seat.
    Outcome SitIn(const Person& person, Chips buyIn, int place, Millis now);
    // Stands up: the chips on the seat go back to the player's balance.
    Outcome StopPlaying(int playerId, Millis now);
    Outcome SitOut(int playerId);
    Outcome SitBack(int playerId);
    Outcome Rebuy(int playerId, Chips amount);
    Outcome JoinWaitingList(const Person& person, Chips buyIn);
    Outcome LeaveWaitingList(int playerId);
    // A move of the player to act. `amount`: the bet for Bet, the raise over the current bet
    // for Raise; not read otherwise.
    Outcome Act(int playerId, Action action, Chips amount, Millis now);
    Outcome Chat(int playerId, const std::string& message);
    // A gift lands in the receiver's inbox (the latest replaces the one before).
    Outcome Gift(const Person& sender, int receiverId, const Json& gift);
    // A winner of an uncontested pot shows his cards.
    Outcome ShowCards(int playerId);

    // Runs what is due at `now`: the next hand, a computer player's move, a turn time-out.
    void Advance(Millis now);
    // When Advance has something to do next; nothing while the table waits for players.
    std::optional<Millis> NextDeadline() const;

    // Deals the next hand from this deck order instead of the shuffled one (tests).
    void StackNextDeck(std::vector<Card> firstCards) { stacked_ = std::move(firstCards); }
    // Computer players stop acting on their own (a test moves every seat, or lets them go
    // again); a move already planned is dropped. Let go, the computer player whose turn it is
    // moves at the next Advance.
    void SetBotsIdle(bool idle);

    std::vector<Outgoing> TakeOutbox();

    // Snapshots in the client's record shapes.
    Json RoomInfoJson() const;
    Json GameInfoJson(int forPlayerId) const;
    int TakenPlaces() const;
    bool HasPerson() const;  // someone not a computer player watches or sits
    Chips StackOf(int playerId) const;
    int PlayerToAct() const;
    const std::string& GameId() const { return gameId_; }
    bool TournamentRunning() const { return tournamentRunning_; }

  private:
    enum class Phase { Idle, Betting, Result };
    enum class Street { Preflop, Flop, Turn, River };

    struct Seat {
        Person person;
        Chips stack = 0;
        std::string status = "sitin";
        std::vector<std::string> inbox;
        Chips pendingRebuy = 0;
        bool standingUp = false;  // stands up when the hand ends
        // The hand being played.
        bool inHand = false;
        bool folded = false;
        bool allIn = false;
        bool acted = false;
        bool shown = false;
        Chips bet = 0;    // this street
        Chips total = 0;  // this hand
        Chips facedBet = 0;
        Chips facedRaise = 0;
        Chips startStack = 0;
        std::vector<Card> hole;
        std::vector<std::string> commands;
        std::string position;
    };
    struct Waiting {
        Person person;
        Chips buyIn = 0;
    };

    int FindSeat(int playerId) const;
    Seat* SeatOf(int playerId);
    int Next(int from, bool (*pick)(const Seat&)) const;
    std::vector<int> OrderFromButton() const;
    int LiveCount() const;
    Chips PotTotal() const;

    void Emit(std::string eventType, Json data);
    void EmitTo(int playerId, std::string eventType, Json data);
    void EmitLobby(std::string eventType, Json data);
    Json RoomUserJson(const Seat& seat, bool showCards) const;
    Json PlayersJson(bool showShown) const;
    Json ActionsJson(const Seat& seat) const;

    bool ReadyToDeal() const;
    void StartHand(Millis now);
    void PostBlind(int seat, Chips amount);
    void Put(Seat& seat, Chips amount);
    void AskNext(int seat, Millis now);
    void AfterMove(int seat, Millis now);
    void CloseStreet(Millis now);
    void ReturnUncalled();
    void Showdown(Millis now);
    void Uncontested(Millis now);
    void MarkBroke();
    void FinishHand(Millis now, int pauseSeconds);
    void SettleSitAndGo();
    void SeatFromWaitingList();
    void RemoveSeat(int seat, bool returnChips, const std::string& status);
    void FoldOutOfTurn(int seat, Millis now);
    void BotMoveNow(Millis now);
    void TimeOut(Millis now);
    bool Step(Millis now);
    int NextToAct(int from) const;
    void DealStreet();
    void ShowHand(int index);
    BestHand BestHandOf(const Seat& seat) const;
    HandRank RankOf(const Seat& seat) const;
    Chips PrizeFor(int place) const;
    void Finish(int index, int place);
    void FillWithBots();
    bool CanRaise(const Seat& seat) const;

    RoomSettings settings_;
    Bank& bank_;
    std::mt19937_64 random_;
    std::vector<std::optional<Seat>> seats_;
    std::vector<Person> watchers_;
    std::vector<Waiting> waiting_;
    std::vector<Outgoing> outbox_;

    Phase phase_ = Phase::Idle;
    Street street_ = Street::Preflop;
    std::optional<Millis> nextHandAt_;
    std::optional<Millis> turnDeadline_;
    std::optional<Millis> botMoveAt_;
    std::optional<std::vector<Card>> stacked_;
    std::optional<Deck> deck_;
    std::vector<Card> board_;
    std::vector<Contribution> departed_;  // chips of players who left during the hand
    int handNumber_ = 0;
    std::string gameId_;
    std::string round_ = "END_GAME";
    int button_ = -1;
    int toAct_ = -1;
    Chips currentBet_ = 0;
    Chips minRaise_ = 0;
    bool botsIdle_ = false;
    Millis lastNow_ = 0;
    int uncontestedWinner_ = 0;
    int nextBotId_ = 0;

    // Sit'n'Go
    bool tournamentRunning_ = false;
    Chips prizeFund_ = 0;
    int finishers_ = 0;  // places handed out so far
};

}  // namespace dealer
