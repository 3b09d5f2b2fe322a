// Replays a hand that the development server's dealer recorded (fixtures/dealt_hand.jsonl, one
// frame a line) through the client's realtime records, keeping the seats' chips as the table
// does from the events alone, and checks them against the stacks the hand's result reports.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <variant>

#include "Fixtures.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RoomMessageData.h"

using core::json::Read;

namespace {

// One string for each line, without its line break; a break at the very end of the file adds no
// empty frame.
std::vector<std::string> Frames() {
    std::vector<std::string> lines;
    std::istringstream in(Fixture("dealt_hand.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(DealtHandReplay, TheChipsMovedByTheEventsAddUpToTheResult) {
    // Chips by player id, built from the events alone until the result is compared.
    std::map<int, Decimal> stacks;
    std::vector<std::string> order;
    bool resultSeen = false;
    int ownCards = 0;
    for (const std::string& frame : Frames()) {
        // The kind of envelope is chosen from the raw text, before parsing. The match is exact, so
        // a space after the colon would send a room frame down the player branch.
        if (frame.find(R"("target":"room_)") == std::string::npos) {
            auto envelope = Read<PlayerMessageData>(frame);
            ASSERT_TRUE(envelope) << envelope.error().Describe();
            if (envelope->eventType == "PocketCardsEvent") ++ownCards;
            continue;
        }
        auto envelope = Read<RoomMessageData>(frame);
        ASSERT_TRUE(envelope) << envelope.error().Describe();
        ASSERT_TRUE(envelope->data.events);
        for (const RoomData& event : *envelope->data.events) {
            ASSERT_FALSE(event.recordError) << event.eventType;
            order.push_back(event.eventType);
            // A failed assertion in here leaves only the lambda, before an unknown player could be
            // added to the map; the replay itself goes on.
            const auto take = [&](int id, const Decimal& amount) {
                ASSERT_TRUE(stacks.count(id)) << event.eventType << " for a player not dealt in";
                stacks[id] = stacks[id] - amount;
            };
            // Records without a branch below, such as round changes, move no chips and are passed
            // over.
            std::visit(
                [&](const auto& record) {
                    using T = std::decay_t<decltype(record)>;
                    // The deal sets the opening stacks. Clearing first drops anyone left over who
                    // is not dealt in.
                    if constexpr (std::is_same_v<T, DealEventObject>) {
                        stacks.clear();
                        for (const RoomUser& player : record.players)
                            stacks[player.id] = player.stack->value;
                    } else if constexpr (std::is_same_v<T, BlindEventObject> ||
                                         std::is_same_v<T, CallEventObject> ||
                                         std::is_same_v<T, RaiseEventObject> ||
                                         std::is_same_v<T, AllInEventObject>) {
                        // Each amount has to be what this action adds, not the player's total bet:
                        // a stack of 100 with a blind of 2 and then a call of 3 must end at 95.
                        take(record.playerId, record.amount);
                    } else if constexpr (std::is_same_v<T, NextPlayerEventObject>) {
                        EXPECT_TRUE(stacks.count(record.playerId));
                        EXPECT_TRUE(record.actions && record.actions->fold);
                    } else if constexpr (std::is_same_v<T, ShowHandEventObject>) {
                        EXPECT_EQ(record.pocketCards.size(), 2u);
                    } else if constexpr (std::is_same_v<T, WinnerEventObject>) {
                        resultSeen = true;
                        // Payouts from both lists are added before comparing, or players in the
                        // second one would end up short.
                        for (const Winner& w : record.winners)
                            stacks[w.playerId] = stacks[w.playerId] + w.amount;
                        for (const Winner& w : record.rest)
                            stacks[w.playerId] = stacks[w.playerId] + w.amount;
                        ASSERT_FALSE(record.winners.empty());
                        EXPECT_EQ(record.winners[0].comboCards.size(), 5u);
                        // Compared as text, so the number of decimals must agree as well.
                        for (const RoomUser& player : record.players)
                            EXPECT_EQ(stacks[player.id].ToString(), player.stack->value.ToString())
                                << player.id;
                    }
                },
                event.record);
        }
    }
    // Without this, a recording with no result would pass without a single stack being compared.
    EXPECT_TRUE(resultSeen);
    // Hole cards are sent privately, and the recording holds one player's view.
    EXPECT_EQ(ownCards, 1);
    ASSERT_GE(order.size(), 6u);
    // A hand opens with its round, the deal, the two blinds and then the pre-flop round, which
    // deals the hole cards once a blind has been shown.
    const auto start = std::find(order.begin(), order.end(), "DealEvent");
    ASSERT_NE(start, order.end());
    // The range runs from the event before the deal to the third after it: five events, with the
    // end left out.
    EXPECT_EQ(std::vector<std::string>(start - 1, start + 4),
              (std::vector<std::string>{"RoundEvent", "DealEvent", "BlindEvent", "BlindEvent",
                                        "RoundEvent"}));
}
