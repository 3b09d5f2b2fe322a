/*
 * Runs computer players at a poker table in simulated time and checks that chips are conserved,
 * that a seed repeats its hands, that a person must be present and that a player can be held.
 * PlayAlone asks the table for its next deadline, advances to it and reads the events from the
 * outbox, adding up the chips of each hand. It keeps the events as text so that two runs can be
 * compared frame by frame.
 */
#include "TableFixture.h"

using namespace dealertest;

namespace {

struct Played {
    std::vector<std::string> frames;
    int hands = 0;
    int conservedHands = 0;
};

// Computer players alone at a table, watched by one person, for `hands` hands.
Played PlayAlone(RoomSettings room, std::uint64_t seed, int hands) {
    FakeBank bank;
    Table table(std::move(room), bank, seed);
    // The person joins without taking a place. With nobody in the room the table sets no deadline,
    // and the loop would end at once.
    table.Join(Player(1));
    Millis now = 0;
    Played run;
    Chips dealt = 0;
    // The step limit ends a run whose hands do not finish; the count then falls short and the test
    // fails.
    for (int step = 0; step < 200000 && run.hands < hands; ++step) {
        auto deadline = table.NextDeadline();
        if (!deadline) break;
        now = std::max(now, *deadline);
        table.Advance(now);
        for (const Outgoing& e : table.TakeOutbox()) {
            run.frames.push_back(e.eventType + e.data.dump());
            if (e.eventType == "DealEvent") {
                // The stacks at the deal are already less the antes, so the bank is added before
                // the flop. That sum must equal the stacks after the win.
                dealt = 0;
                for (const auto& p : e.data["players"]) dealt += p["stack"]["value"].get<Chips>();
            } else if (e.eventType == "RoundEvent" && e.data["round"] == "PREFLOP") {
                dealt += e.data["bankAmount"].get<Chips>();  // the antes
            } else if (e.eventType == "WinnerEvent") {
                ++run.hands;
                Chips after = 0;
                for (const auto& p : e.data["players"]) after += p["stack"]["value"].get<Chips>();
                if (after == dealt) ++run.conservedHands;
            }
        }
    }
    return run;
}

RoomSettings SixBots(Variant variant) {
    RoomSettings room = CashRoom(6);
    room.variant = variant;
    room.bots = 5;
    room.ante = 5;
    room.minBuyIn = 400;
    room.maxBuyIn = 2000;
    return room;
}

}  // namespace

TEST(ComputerPlayers, PlayHandAfterHandWithoutLosingOrMakingAChip) {
    for (Variant variant : {Variant::Texas, Variant::Omaha}) {
        const Played run = PlayAlone(SixBots(variant), 3, 100);
        EXPECT_EQ(run.hands, 100);
        EXPECT_EQ(run.conservedHands, run.hands);
    }
}

TEST(ComputerPlayers, TheSameSeedPlaysTheSameHands) {
    EXPECT_EQ(PlayAlone(SixBots(Variant::Texas), 8, 20).frames,
              PlayAlone(SixBots(Variant::Texas), 8, 20).frames);
    EXPECT_NE(PlayAlone(SixBots(Variant::Texas), 8, 20).frames,
              PlayAlone(SixBots(Variant::Texas), 9, 20).frames);
}

TEST(ComputerPlayers, NoHandIsDealtWithoutAPersonInTheRoom) {
    FakeBank bank;
    Table table(SixBots(Variant::Texas), bank, 1);
    EXPECT_EQ(table.TakenPlaces(), 5);
    EXPECT_FALSE(table.NextDeadline());
    table.Advance(1'000'000);
    EXPECT_TRUE(table.TakeOutbox().empty());
}

// A test holds the computer player while it is to act, then lets it go: held, it does not move
// however long the turn lasts short of the time-out; let go, it moves at the next step.
TEST(ComputerPlayers, AHeldComputerPlayerWaitsAndMovesOnceLetGo) {
    FakeBank bank;
    RoomSettings room = CashRoom(2);
    room.bots = 1;
    Table table(room, bank, 4);
    Millis now = 1'000'000;
    ASSERT_TRUE(table.SitIn(Player(1), 1000, -1, now).ok);
    table.Advance(now);
    table.Advance(now += kStartDelay);  // the first hand: the computer player is on the button
    const int bot = table.PlayerToAct();
    ASSERT_NE(bot, 1) << "heads-up, the button acts first before the flop";
    table.SetBotsIdle(true);
    table.TakeOutbox();
    // One millisecond short of the time-out, as autoFold is in seconds.
    table.Advance(now += room.autoFold * 1000 - 1);
    EXPECT_EQ(table.PlayerToAct(), bot);
    EXPECT_TRUE(table.TakeOutbox().empty());

    table.SetBotsIdle(false);
    ASSERT_TRUE(table.NextDeadline());
    // The move is already due once the player is let go, so advancing to the same time is enough.
    EXPECT_LE(*table.NextDeadline(), now);
    table.Advance(now);
    bool moved = false;
    // NextPlayerEvent can name the player too, but it tells whose turn it is and so does not count
    // as a move.
    for (const Outgoing& e : table.TakeOutbox())
        moved = moved || (e.data.contains("playerId") && e.data["playerId"] == bot &&
                          e.eventType != "NextPlayerEvent");
    EXPECT_TRUE(moved);
    EXPECT_NE(table.PlayerToAct(), bot);
}
