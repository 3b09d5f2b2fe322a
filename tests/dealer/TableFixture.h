/*
 * Runs a dealer Table by hand: the test moves the clock, chooses the cards and reads what the
 * table sends. Open builds the table and seats the players, Deal or StartHand brings a hand to its
 * first turn, and Act passes on a move. These empty the table's outbox into the event log that
 * RoomTypes, Last and Count search. After a call made on the table itself, a test must call Take
 * before the new events show up there.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/devserver/dealer/Table.h"

namespace dealertest {

using namespace dealer;

class FakeBank final : public Bank {
  public:
    Chips Balance(int playerId) const override {
        // A player without an entry has kStart, so both changes below start from Balance;
        // balances[playerId] alone would start him at 0.
        auto it = balances.find(playerId);
        return it == balances.end() ? kStart : it->second;
    }
    bool Withdraw(int playerId, Chips amount) override {
        if (Balance(playerId) < amount) return false;
        balances[playerId] = Balance(playerId) - amount;
        return true;
    }
    void Deposit(int playerId, Chips amount) override {
        balances[playerId] = Balance(playerId) + amount;
    }

    static constexpr Chips kStart = 100000;
    std::map<int, Chips> balances;
};

inline RoomSettings CashRoom(int places) {
    RoomSettings room;
    room.roomId = "t1";
    room.roomName = "Test";
    room.maxPlaces = places;
    // This is the big blind; the small blind is half of it, 10.
    room.smallBet = 20;
    room.minBuyIn = 20;
    room.maxBuyIn = 5000;
    room.autoFold = 10;
    return room;
}

inline Person Player(int id) {
    std::string name = "P";
    name += std::to_string(id);
    return Person{id, name, "", 0, false};
}

// A table whose seats the test moves: players 1..n at places 0..n-1, the first button at
// place 0, so the cards are dealt from place 1 round to place 0.
class TableTest : public ::testing::Test {
  protected:
    void Open(RoomSettings room, std::vector<Chips> stacks) {
        table = std::make_unique<Table>(std::move(room), bank, 42);
        table->SetBotsIdle(true);
        for (std::size_t i = 0; i < stacks.size(); ++i)
            EXPECT_TRUE(
                table->SitIn(Player(static_cast<int>(i) + 1), stacks[i], static_cast<int>(i), now)
                    .ok);
        players = static_cast<int>(stacks.size());
        Take();
        // Drops the seating events, so events[0] is the first event of the first hand.
        events.clear();
    }

    // The next hand from these hole cards (by place) and board.
    void Deal(const std::vector<std::vector<const char*>>& holes,
              const std::vector<const char*>& board) {
        std::vector<Card> order;
        const std::size_t cards = holes.at(0).size();
        for (std::size_t round = 0; round < cards; ++round)
            for (int k = 1; k <= players; ++k)
                order.push_back(
                    *ParseCard(holes.at(static_cast<std::size_t>(k % players)).at(round)));
        // Burns the first card of the deck that is neither placed already nor on the board, so no
        // card comes twice.
        const auto burn = [&] {
            for (int i = 0; i < kDeckSize; ++i) {
                Card c = CardAt(i);
                bool used = std::find(order.begin(), order.end(), c) != order.end();
                for (const char* b : board) used = used || *ParseCard(b) == c;
                if (!used) {
                    order.push_back(c);
                    return;
                }
            }
        };
        for (std::size_t i = 0; i < board.size(); ++i) {
            // One burn before the flop (i = 0), one before the turn (3) and one before the river
            // (4).
            if (i == 0 || i >= 3) burn();
            order.push_back(*ParseCard(board[i]));
        }
        table->StackNextDeck(order);
        StartHand();
    }

    // The hand begins kStartDelay after the table first sees the present time, hence two Advance
    // calls.
    void StartHand() {
        table->Advance(now);
        now += kStartDelay;
        table->Advance(now);
        Take();
    }

    Outcome Act(int id, Action action, Chips amount = 0) {
        auto outcome = table->Act(id, action, amount, now);
        Take();
        return outcome;
    }

    void Take() {
        for (auto& event : table->TakeOutbox()) events.push_back(std::move(event));
    }

    std::vector<std::string> RoomTypes() const {
        std::vector<std::string> types;
        for (const auto& e : events)
            if (e.channel == Outgoing::Channel::Room) types.push_back(e.eventType);
        return types;
    }

    // The reference points into events, and a later Take can move them: read it before the next
    // Act.
    const Outgoing& Last(const std::string& type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->eventType == type) return *it;
        throw std::runtime_error("no " + type);
    }

    int Count(const std::string& type) const {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [&](const Outgoing& e) { return e.eventType == type; }));
    }

    // Declared before the table that uses it, so it is destroyed after it.
    FakeBank bank;
    std::unique_ptr<Table> table;
    std::vector<Outgoing> events;
    Millis now = 1'000'000;
    int players = 0;
};

}  // namespace dealertest
