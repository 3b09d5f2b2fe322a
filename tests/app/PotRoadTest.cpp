// The pot at the development server's three-handed table, on the client's own scenes over
// loopback, headless, with the dealer's shuffles and computer players seeded and the deck
// stacked: the small blind folds before the flop and the guest, the big blind, answers within
// the second that the folded blind flies to the pot; the flop's pot is the server's for the whole
// street, and half pot bets half of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/Helper.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Text.h"
#include "support/FrameWait.h"
#include "support/SeatedRoad.h"
#include "table/RoomGameManager.h"

namespace {

using nlohmann::json;

// "Friends Only": two computer players on the first two places, the guest on the third, a big
// blind of 20. The first hand's button sits first, so the small blind is the second computer
// player and the guest is the big blind; the hole cards go to the small blind, the guest and the
// button, twice, then come the burn card and the flop.
constexpr const char* kRoom = "201";
constexpr const char* kPassword = "letmein";
// Aces for the button, which never folds them; seven-two for the small blind, which folds it.
constexpr const char* kDeck =
    "SEVEN_CLUBS NINE_HEARTS ACE_SPADES TWO_DIAMONDS NINE_SPADES ACE_HEARTS "
    "THREE_CLUBS KING_DIAMONDS EIGHT_CLUBS FOUR_SPADES FIVE_HEARTS JACK_CLUBS SIX_DIAMONDS "
    "QUEEN_HEARTS";

class PotRoadTest : public testsupport::SeatedRoadTest {
  protected:
    PotRoadTest()
        : SeatedRoadTest({"--seed", "3", "--record", TestFile("pot-road-", ".jsonl").string()}),
          record_(TestFile("pot-road-", ".jsonl")) {}
    ~PotRoadTest() override { std::filesystem::remove(record_); }

    // The table events of one type that the dealer sent so far, in order.
    std::vector<json> Sent(const std::string& eventType) const {
        std::vector<json> found;
        std::ifstream lines(record_);
        for (std::string line; std::getline(lines, line);) {
            const json frame = json::parse(line, nullptr, false);
            if (frame.is_discarded() || frame.value("eventType", "") != "RoomEvent") continue;
            for (const json& event : frame["data"]["events"])
                if (event.value("eventType", "") == eventType) found.push_back(event["data"]);
        }
        return found;
    }

    static std::string PotText(const Decimal& pot) {
        return Provider::Instance()->Helper()->ConvertMoney(pot.ToString(),
                                                            MoneyDisplayMode::MODE_FLOAT, 2);
    }

    static std::string Round() {
        const PlayerHolder* holder = PlayerHolder::Instance();
        return holder && holder->gameInfo ? holder->gameInfo->round : std::string();
    }

    // Frames that take no time: what waits seconds on the table waits on.
    bool RunFramesWithoutTimeUntil(const std::function<bool()>& condition) {
        return testsupport::RunFramesUntil(world, condition, 0);
    }

  private:
    std::filesystem::path record_;
};

TEST_F(PotRoadTest, AfterTheSmallBlindFoldsTheFlopShowsTheServersPotAndHalfPotBetsHalfOfIt) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    CountOwnTurns();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(HookWithBody(std::string("/__control/deck?room=") + kRoom, kDeck), 200);
    Application()->PutInRoom(kRoom, Decimal(1000), kPassword, "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();

    // The own turn before the flop comes with the small blind's fold: its chips set off for the
    // pot. The guest answers at once, and the flop comes before they land.
    ASSERT_TRUE(WaitForOwnTurn()) << log.All();
    const std::vector<json> folds = Sent("FoldEvent");
    ASSERT_EQ(folds.size(), 1u) << "the small blind folds with seven-two";
    RoomGameManager& table = *Table();
    ASSERT_NE(folds[0]["playerId"], table.playerController->userId);
    engine::GameObject& answer = Shown(table.Check) ? *table.Check : *table.Call;
    const engine::ui::Rect rect = engine::ui::RectOf(answer)->WorldRect();
    const engine::ui::Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
    ui.input().QueuePointerDown(point);
    ui.input().QueuePointerUp(point);
    ASSERT_TRUE(RunFramesWithoutTimeUntil([] { return Round() == "FLOP"; })) << log.All();

    std::vector<json> flops;
    for (const json& round : Sent("RoundEvent"))
        if (round["round"] == "FLOP") flops.push_back(round);
    ASSERT_EQ(flops.size(), 1u);
    const Decimal pot(flops[0]["bankAmount"].get<std::int64_t>());
    ASSERT_GT(pot, Decimal(30)) << "the blinds and the bets before the flop";

    // The flop's pot, and through the landing of the folded blind a second later and beyond, it
    // still reads the server's amount.
    const auto potShown = [&] { return table.shapeData->text == PotText(pot); };
    ASSERT_TRUE(RunUntil(potShown)) << table.shapeData->text << "\n" << log.All();
    for (int frame = 0; frame < 120; ++frame) {
        world.RunFrame(1.0 / 60.0);
        ASSERT_TRUE(potShown()) << "the pot read " << table.shapeData->text << " for "
                                << PotText(pot) << " " << frame << " frames after the flop";
    }
    EXPECT_EQ(table.shapeMoney, pot);

    // Half pot bets half of what the pot shows.
    ASSERT_TRUE(WaitForOwnTurn()) << log.All();
    ASSERT_TRUE(Shown(table.Bet)) << "nobody bet on the flop before the big blind";
    Tap(*table.Bet);
    engine::GameObject* halfPot = table.gameUI->FindChild("BetPanel")->FindChild("Pots")->FindChild(
        "HalfPot");
    ASSERT_NE(halfPot, nullptr);
    ASSERT_TRUE(TapAndAnswered(*halfPot, "/poker/game/bet")) << log.All();
    const std::vector<json> bets = Sent("BetEvent");
    ASSERT_FALSE(bets.empty());
    EXPECT_EQ(bets.back()["playerId"], table.playerController->userId);
    EXPECT_EQ(Decimal(bets.back()["amount"].get<std::int64_t>()), pot / Decimal(2));
}

}  // namespace
