// The room handler's refusals: the events that the table cannot take as they stand. Amounts are
// never below zero and a player never puts in more than his seat's stack; a list is no longer
// than the table holds (players per room, cards per hand); a place holds one player.

#include <set>
#include <variant>

#include "data/records/RoomInfo.h"
#include "table/Mask.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/UserViewController.h"

namespace {

using Refusal = std::optional<std::string>;

std::string Text(const Decimal& amount) {
    return amount.ToString();
}

Refusal BelowZero(const char* what, const Decimal& amount) {
    if (!amount.IsNegative()) return std::nullopt;
    return std::string(what) + " " + Text(amount) + " is below zero";
}

// A balance is given as decimal text; text that is no number is the balance step's to report.
Refusal BalanceBelowZero(const std::string& balance) {
    Decimal value;
    if (!Decimal::TryParse(balance, value) || !value.IsNegative()) return std::nullopt;
    return "the balance " + balance + " is below zero";
}

Refusal TooMany(const char* what, std::size_t count, std::size_t most) {
    if (count <= most) return std::nullopt;
    return std::to_string(count) + " " + what + " (at most " + std::to_string(most) + ")";
}

// What the table holds: the room's places and the players listed at them.
struct TableNow {
    int places = 0;  // 0 when the room has no seat table
    const GameInfo* game = nullptr;
    const RoomGameManager* table = nullptr;

    static TableNow Now(const TableContext& context) {
        TableNow state;
        const RoomInfo* room = context.Room();
        const int places = room ? room->maxPlaces : 0;
        if (Mask::GetMask(places)) state.places = places;
        state.game = context.Game();
        state.table = context.Table();
        return state;
    }

    const RoomUser* Listed(int id) const {
        if (!game) return nullptr;
        for (const RoomUser& player : game->players)
            if (player.id == id) return &player;
        return nullptr;
    }

    const RoomUser* AtPlace(int place) const {
        if (!game) return nullptr;
        for (const RoomUser& player : game->players)
            if (player.placeId == place) return &player;
        return nullptr;
    }

    // A player's chips put in: never below zero, never beyond the stack his seat shows.
    Refusal PutIn(int playerId, const Decimal& amount) const {
        if (Refusal below = BelowZero("the amount", amount)) return below;
        const UserViewController* seat = table ? table->GetController(playerId) : nullptr;
        if (seat && amount > seat->GetUserStack())
            return "the amount " + Text(amount) + " is beyond the stack " +
                   Text(seat->GetUserStack()) + " of player " + std::to_string(playerId);
        return std::nullopt;
    }

    // One player record as a seat takes it.
    Refusal Seat(const RoomUser& player) const {
        if (player.id <= 0) return "a player without an id";
        const std::string who = "player " + std::to_string(player.id);
        if (player.placeId < 0 || player.placeId >= places)
            return who + " at place " + std::to_string(player.placeId) + " of a room of " +
                   std::to_string(places);
        if (player.stack)
            if (Refusal below = BelowZero("the stack", player.stack->value))
                return who + ": " + *below;
        if (player.betChips)
            if (Refusal below = BelowZero("the bet", player.betChips->value))
                return who + ": " + *below;
        if (Refusal many =
                TooMany("pocket cards", player.pocketCards.size(), RoomHandler::kMaxHoleCards))
            return who + ": " + *many;
        return std::nullopt;
    }

    // The players of a deal or a result: at most one a place, each listed once, each at the
    // place the table lists him at, and no place of a listed player that the list leaves out
    // given to another.
    Refusal Players(const std::vector<RoomUser>& players) const {
        if (Refusal many = TooMany("players", players.size(), static_cast<std::size_t>(places)))
            return *many + " at the table";
        std::set<int> ids;
        std::set<int> taken;
        for (const RoomUser& player : players) {
            if (Refusal refusal = Seat(player)) return refusal;
            const std::string who = "player " + std::to_string(player.id);
            if (!ids.insert(player.id).second) return who + " is listed twice";
            if (!taken.insert(player.placeId).second)
                return "place " + std::to_string(player.placeId) + " is given twice";
            if (const RoomUser* listed = Listed(player.id);
                listed && listed->placeId != player.placeId)
                return who + " sits at place " + std::to_string(listed->placeId) + ", not " +
                       std::to_string(player.placeId);
            if (const RoomUser* holder = AtPlace(player.placeId); holder && holder->id != player.id)
                return "place " + std::to_string(player.placeId) + " is player " +
                       std::to_string(holder->id) + "'s, not " + who + "'s";
        }
        return std::nullopt;
    }

    Refusal Payouts(const std::vector<Winner>& payouts) const {
        if (Refusal many = TooMany("payouts", payouts.size(), static_cast<std::size_t>(places)))
            return many;
        for (const Winner& payout : payouts) {
            if (Refusal below = BelowZero("the payout", payout.amount)) return below;
            if (Refusal many =
                    TooMany("winning cards", payout.comboCards.size(), RoomHandler::kMaxBoardCards))
                return many;
        }
        return std::nullopt;
    }

    // ---- one check an event record ----------------------------------------------------------

    Refusal operator()(const SetInEventObject& data) const {
        if (Refusal below = BelowZero("the amount", data.amount)) return below;
        if (Refusal below = BalanceBelowZero(data.balance)) return below;
        if (!data.player) return std::nullopt;  // the handler reports it
        const RoomUser& player = *data.player;
        if (player.id != data.playerId)
            return "the sit-down of player " + std::to_string(data.playerId) +
                   " carries player " + std::to_string(player.id);
        if (Refusal refusal = Seat(player)) return refusal;
        if (Listed(player.id)) return std::nullopt;  // seated already: the handler ignores it
        if (const RoomUser* holder = AtPlace(player.placeId))
            return "place " + std::to_string(player.placeId) + " is taken by player " +
                   std::to_string(holder->id);
        return std::nullopt;
    }
    Refusal operator()(const AllInEventObject& data) const {
        return PutIn(data.playerId, data.amount);
    }
    Refusal operator()(const RaiseEventObject& data) const {
        if (Refusal below = BelowZero("the raise", data.raisedAmount)) return below;
        return PutIn(data.playerId, data.amount);
    }
    Refusal operator()(const BlindEventObject& data) const {
        return PutIn(data.playerId, data.amount);
    }
    Refusal operator()(const CallEventObject& data) const {
        return PutIn(data.playerId, data.amount);
    }
    Refusal operator()(const DealEventObject& data) const {
        if (data.ante < 0) return "the ante " + std::to_string(data.ante) + " is below zero";
        if (Refusal below = BelowZero("the small bet", data.smallBet)) return below;
        return Players(data.players);
    }
    Refusal operator()(const RoundEventObject& data) const {
        if (Refusal below = BelowZero("the pot", data.bankAmount)) return below;
        return TooMany("community cards", data.communityCards.size(), RoomHandler::kMaxBoardCards);
    }
    Refusal operator()(const NextPlayerEventObject& data) const {
        if (Refusal below = BelowZero("the last raise", data.lastRaiseAmount)) return below;
        return BelowZero("the bet to match", data.currentBetAmount);
    }
    Refusal operator()(const ShowHandEventObject& data) const {
        if (Refusal many =
                TooMany("pocket cards", data.pocketCards.size(), RoomHandler::kMaxHoleCards))
            return many;
        return TooMany("community cards", data.communityCards.size(), RoomHandler::kMaxBoardCards);
    }
    Refusal operator()(const CommunityCardsEventObject& data) const {
        return TooMany("community cards", data.communityCards.size(), RoomHandler::kMaxBoardCards);
    }
    Refusal operator()(const WinnerEventObject& data) const {
        if (data.pause > RoomHandler::kMaxResultPauseSeconds)
            return "a pause of " + std::to_string(data.pause) + " s (at most " +
                   std::to_string(RoomHandler::kMaxResultPauseSeconds) + ")";
        if (Refusal refusal = Payouts(data.winners)) return refusal;
        if (Refusal refusal = Payouts(data.rest)) return refusal;
        if (Refusal refusal = Payouts(data.losers)) return refusal;
        return Players(data.players);
    }
    Refusal operator()(const BuyInEventObject& data) const {
        if (Refusal below = BelowZero("the buy-in", data.buyIn)) return below;
        return BalanceBelowZero(data.balance);
    }
    // Events without amounts, lists or places.
    template <class Other>
    Refusal operator()(const Other&) const {
        return std::nullopt;
    }
};

}  // namespace

std::optional<std::string> RoomHandler::Refusal(const RoomEventRecord& record) const {
    return std::visit(TableNow::Now(context()), record);
}
