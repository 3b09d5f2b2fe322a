// The dealer's recorded three-handed hand (the player all in before the flop, a side pot between
// the two computer players, a showdown) replayed frame by frame through the room dispatch into
// the room handler, the table manager and the seat views, without a layout or a window. After
// each frame the table shows the figures the frames themselves give: each seat's stack and bet,
// the pot and the community cards of each street, and at the end the winners' captions and the
// stacks after the payout.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RoomMessageData.h"
#include "net/NetFixture.h"
#include "net/StompMessageHandler.h"
#include "support/PlayerChannelDoubles.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/UserViewController.h"
#include "tablesupport/ShippedRoomLayout.h"

namespace {

constexpr int kOwnId = 5001;

std::vector<std::string> FixtureLines(const std::string& name) {
    std::ifstream in(std::string(RECORDED_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the frames say the table holds: stacks and bets by player, the pot, the board.
struct Figures {
    std::map<int, Decimal> stack;
    std::map<int, Decimal> bet;
    Decimal pot;
    std::size_t board = 0;  // the community cards dealt so far

    void Put(int id, const Decimal& amount) {
        stack[id] -= amount;
        bet[id] += amount;
    }

    void Apply(const RoomData& event) {
        const auto& r = event.record;
        if (const auto* sitIn = std::get_if<SetInEventObject>(&r)) {
            stack[sitIn->playerId] = sitIn->player->stack->value;
            bet[sitIn->playerId] = 0;
        } else if (const auto* deal = std::get_if<DealEventObject>(&r)) {
            for (const RoomUser& p : deal->players) {
                stack[p.id] = p.stack->value;
                bet[p.id] = 0;
            }
        } else if (const auto* blind = std::get_if<BlindEventObject>(&r)) {
            Put(blind->playerId, blind->amount);
        } else if (const auto* call = std::get_if<CallEventObject>(&r)) {
            Put(call->playerId, call->amount);
        } else if (const auto* raise = std::get_if<RaiseEventObject>(&r)) {
            Put(raise->playerId, raise->amount);
        } else if (const auto* allIn = std::get_if<AllInEventObject>(&r)) {
            Put(allIn->playerId, allIn->amount);
        } else if (const auto* round = std::get_if<RoundEventObject>(&r)) {
            if (round->round == "START_GAME" || round->round == "PREFLOP" ||
                round->round == "END_GAME")
                return;
            for (auto& [id, amount] : bet) amount = 0;
            pot = round->bankAmount;
            board += round->communityCards.size();  // each street brings its new cards
        } else if (const auto* result = std::get_if<WinnerEventObject>(&r)) {
            for (const RoomUser& p : result->players) stack[p.id] = p.stack->value;
        }
    }
};

// The shipped room screen, built from its layout with its pictures, with the room handler beside
// the table manager and the envelope dispatch in front of them; the player 5001 is signed in.
class RecordedHandReplayTest : public nettest::NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        application =
            &world.CreateObject("Application").AddComponent<nettest::FakeApplication>(calls);
        application->state = ApplicationState::Room;
        PlayerHolder& holder = *PlayerHolder::Instance();
        UserInfo me;
        me.id = kOwnId;
        me.balance = 1000000;
        holder.SetUserInfo(me);
        holder.gameType = "poker";
        holder.userState = UserState::Room;
        stomp =
            &world.CreateObject("StompMessageHandler").AddComponent<StompMessageHandler>(popups_);
        stomp->Init();

        std::string error;
        engine::GameObject* root = layout_.BuildRoom(world, &error);
        ASSERT_TRUE(root) << error;
        table = root->GetComponent<RoomGameManager>();
        ASSERT_TRUE(table);
        provider->EventManager()->OnMessage.Add(
            [this](const EventManager&, const MessageData& m) { messages.push_back(m); });
        Frame();
    }

    PlayerHolder& Holder() { return *PlayerHolder::Instance(); }

    // The player-channel snapshot of the join: the room and its running hand, then the table.
    void Join(const std::string& frame) {
        auto envelope = core::json::Read<PlayerMessageData>(frame);
        ASSERT_TRUE(envelope);
        auto room = core::json::Read<RoomInfo>(*envelope->data.Find("roomInfo"));
        auto game = core::json::Read<GameInfo>(*envelope->data.Find("gameInfo"));
        ASSERT_TRUE(room && game);
        Holder().roomInfo = *room;
        Holder().gameInfo = *game;
        Holder().SetPokerType(room->roomType);
        table->InitPlace(room->maxPlaces);
    }

    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) Frame();
    }

    // Hands a recorded frame to the client (the join snapshot straight to the holder) and notes
    // its figures; false for a frame of the player channel, which has no figures.
    bool Feed(const std::string& line, Figures& figures) {
        if (line.find(R"("target":"player_)") == 1) {
            if (line.find(R"("eventType":"JoinRoomEvent")") != std::string::npos) Join(line);
            return false;
        }
        auto envelope = core::json::Read<RoomMessageData>(line);
        EXPECT_TRUE(envelope && envelope->data.events) << line;
        if (!envelope || !envelope->data.events) return false;
        for (const RoomData& event : *envelope->data.events) figures.Apply(event);
        stomp->RoomMessage(line);
        return true;
    }

    // Every seat shows the stack the frames give it and, but while a result is shown, its bet.
    void ExpectFigures(const Figures& figures, bool result, int frameNo) {
        for (const auto& [id, stack] : figures.stack) {
            const UserViewController* seat = table->GetController(id);
            ASSERT_NE(seat, nullptr) << "frame " << frameNo << ": no seat for " << id;
            EXPECT_EQ(seat->GetUserStack(), stack) << "frame " << frameNo << ", stack of " << id;
            if (!result) {
                EXPECT_EQ(seat->GetShapeData(), figures.bet.at(id))
                    << "frame " << frameNo << ", bet of " << id;
            }
        }
    }

    // How many face-down cards the seat shows.
    int ShownBacks(int id) const {
        const UserViewController* seat = table->GetController(id);
        int shown = 0;
        if (seat)
            for (const auto& card : seat->cards.movingCards) shown += card && card->activeSelf();
        return shown;
    }

    int ShownCommunityCards() const {
        int shown = 0;
        for (const auto& card : table->communityCards) shown += card && card->activeSelf();
        return shown;
    }

    // The messages of that kind told to the seats, as "id text".
    std::vector<std::string> Told(IncomingMessage kind) const {
        std::vector<std::string> told;
        for (const MessageData& m : messages)
            if (m.message == kind)
                told.push_back(std::to_string(m.userId) + " " +
                               (m.text ? *m.text : m.amount.ToString()));
        return told;
    }

    nettest::ScopedPrefs prefs;
    nettest::Calls calls;
    nettest::FakeApplication* application = nullptr;
    StompMessageHandler* stomp = nullptr;
    RoomGameManager* table = nullptr;
    std::vector<MessageData> messages;

  private:
    nettest::RecordingPlayerPopups popups_{calls};
    tablesupport::ShippedRoomLayout layout_;
};

TEST_F(RecordedHandReplayTest, EveryFrameLeavesTheTableShowingTheFramesFigures) {
    const auto lines = FixtureLines("side_pot_hand.jsonl");
    ASSERT_EQ(lines.size(), 18u);
    Figures figures;
    int frameNo = 0;
    for (const std::string& line : lines) {
        ++frameNo;
        if (!Feed(line, figures)) continue;
        Advance(1.5);  // the chips of each bet and of each street's sweep have landed

        const bool result = line.find("WinnerEvent") != std::string::npos;
        if (line.find(R"("round":"PREFLOP")") != std::string::npos) {
            // The blinds came first, so the pre-flop round deals: every other player gets backs.
            for (const auto& [id, stack] : figures.stack) {
                if (id == kOwnId) continue;
                EXPECT_EQ(ShownBacks(id), 2) << "frame " << frameNo << ", " << id;
            }
        }
        ExpectFigures(figures, result, frameNo);
        if (!result && figures.board > 0) {
            EXPECT_EQ(table->GetShapeData(), figures.pot) << "frame " << frameNo << ", the pot";
            EXPECT_EQ(ShownCommunityCards(), static_cast<int>(figures.board))
                << "frame " << frameNo;
        }
    }
    EXPECT_EQ(Told(IncomingMessage::Winner),
              std::vector<std::string>{
                  "5001 wins 3,000 with Full House, Fours full of Tens (4♥4♦4♣10♣10♦)"});
    EXPECT_EQ(
        Told(IncomingMessage::Gets),
        (std::vector<std::string>{"900002 gets 50 gets Two Pair, Tens and Sevens (10♣10♦7♦7♣K♠)",
                                  "900001 gets 50 gets Two Pair, Tens and Sevens (10♣10♦7♥7♣K♠)"}));
    EXPECT_EQ(Told(IncomingMessage::SmallBlind), std::vector<std::string>{"900002 25"});
    EXPECT_EQ(Told(IncomingMessage::BigBlind), std::vector<std::string>{"5001 50"});
    EXPECT_EQ(Holder().info->balance.ToString(), "999000") << "the sit-in's balance";
}

// The next hand starts while the showdown's street is still sweeping the last call into the pot
// (the result and the start close together, as after a stall of the connection): the new hand's
// table shows neither the last hand's pot nor its board once the sweep's time has passed.
TEST_F(RecordedHandReplayTest, ANextHandRightAfterTheShowdownShowsNoneOfTheLastHandsPot) {
    const auto lines = FixtureLines("side_pot_hand.jsonl");
    ASSERT_EQ(lines.size(), 18u);
    Figures figures;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (Feed(lines[i], figures)) Advance(1.5);
    ASSERT_EQ(ShownCommunityCards(), 5);
    Feed(lines.back(), figures);  // the call, the showdown and the result
    RoundEventObject start;
    start.round = "START_GAME";
    start.gameId = "next";
    table->gameObject().GetComponentInChildren<RoomHandler>()->SetRoundEvent(start);

    Advance(1.5);
    EXPECT_FALSE(table->shape->activeSelf()) << "the pot's amount";
    EXPECT_FALSE(table->bankChips->activeSelf()) << "the pot's chips";
    EXPECT_EQ(ShownCommunityCards(), 0);
}

// A result of a short pause (below two seconds) clears the table at its next frame, while the
// showdown's street still waits for the last call's chips: the street shows no pot on the cleared
// table.
TEST_F(RecordedHandReplayTest, AShortPauseClearsTheTableBeforeTheStreetCanShowItsPot) {
    const auto lines = FixtureLines("side_pot_hand.jsonl");
    ASSERT_EQ(lines.size(), 18u);
    Figures figures;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (Feed(lines[i], figures)) Advance(1.5);
    std::string last = lines.back();
    const std::size_t pause = last.find(R"("pause":6)");
    ASSERT_NE(pause, std::string::npos);
    last.replace(pause, 9, R"("pause":1)");
    Feed(last, figures);

    Advance(1.5);
    EXPECT_FALSE(table->shape->activeSelf()) << "the pot's amount";
    EXPECT_FALSE(table->bankChips->activeSelf()) << "the pot's chips";
    EXPECT_EQ(ShownCommunityCards(), 0);
}

// Two hands that the player folds: the first one's result is short (3 s), so the table is cleared
// for the next hand before the winner's share has landed on his seat. The share must not stay
// on the seat as a bet: the next hand's blinds are all that its seats show. The clock runs
// between the frames as their times give it.
TEST_F(RecordedHandReplayTest, AShortResultLeavesNoBetBehindForTheNextHand) {
    const auto lines = FixtureLines("folded_hands.jsonl");
    ASSERT_EQ(lines.size(), 12u);
    const auto timeOf = [](const std::string& line) {
        const std::string key = R"("timestamp":")";
        return std::stoll(line.substr(line.find(key) + key.size(), 13));
    };
    Figures figures;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!Feed(lines[i], figures)) continue;
        const double gap =
            i + 1 < lines.size() ? (timeOf(lines[i + 1]) - timeOf(lines[i])) / 1000.0 : 3;
        Advance(std::max(gap, 1.5));
        ExpectFigures(figures, lines[i].find("WinnerEvent") != std::string::npos,
                      static_cast<int>(i + 1));
    }
    EXPECT_EQ(Told(IncomingMessage::Winner).size(), 2u);
}

}  // namespace
