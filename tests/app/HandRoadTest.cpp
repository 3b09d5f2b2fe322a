// Whole hands at the development server's heads-up table, on the client's own scenes over
// loopback, headless, with the dealer's shuffles and computer player seeded and the deck stacked:
// a guest checks and calls down to the showdown by tapping the action panel, and the table shows
// the cards and the result the dealer sent; a guest ticks "check/fold" while the computer player
// is to act, and the table checks for him when his turn comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/Helper.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/SeatedRoad.h"
#include "table/CheckBoxController.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"
#include "ui/popups/JackpotWinner.h"

namespace {

using nlohmann::json;

// The cards of the next hand in dealing order. The first hand's button is the computer player,
// who sits first; so the hole cards go to the guest, the computer player, the guest and the
// computer player, then come the burn card and the flop, the burn card and the turn, the burn
// card and the river.
struct StackedHand {
    const char* deck;
    std::vector<std::string> ownCards, botCards;
};

// Seven-two for the guest; aces for the computer player, and two more on the flop.
const StackedHand kAcesFull = {
    "SEVEN_CLUBS ACE_SPADES TWO_DIAMONDS ACE_HEARTS THREE_CLUBS ACE_DIAMONDS ACE_CLUBS KING_SPADES "
    "FOUR_HEARTS NINE_HEARTS FIVE_SPADES JACK_DIAMONDS",
    {"SEVEN_CLUBS", "TWO_DIAMONDS"},
    {"ACE_SPADES", "ACE_HEARTS"}};
// Aces for the guest, and two more on the flop; seven-two for the computer player.
const StackedHand kOwnAces = {
    "ACE_SPADES SEVEN_CLUBS ACE_HEARTS TWO_DIAMONDS THREE_CLUBS ACE_DIAMONDS ACE_CLUBS KING_SPADES "
    "FOUR_HEARTS NINE_HEARTS FIVE_SPADES JACK_DIAMONDS",
    {"ACE_SPADES", "ACE_HEARTS"},
    {"SEVEN_CLUBS", "TWO_DIAMONDS"}};
// King-queen for the computer player: a hand it calls the big blind with, never raises.
const StackedHand kKingQueen = {"NINE_CLUBS KING_SPADES FOUR_HEARTS QUEEN_DIAMONDS",
                                {"NINE_CLUBS", "FOUR_HEARTS"},
                                {"KING_SPADES", "QUEEN_DIAMONDS"}};

class HandRoadTest : public testsupport::SeatedRoadTest {
  protected:
    HandRoadTest()
        : SeatedRoadTest({"--seed", "11", "--record", TestFile("hand-road-", ".jsonl").string()}),
          record_(TestFile("hand-road-", ".jsonl")) {}
    ~HandRoadTest() override { std::filesystem::remove(record_); }

    // Signs in, closes the promotions, stacks the next hand of the heads-up room and sits down
    // there with 1,000.
    void SitDownTo(const StackedHand& hand) {
        ASSERT_TRUE(SignInAsGuest()) << log.All();
        CountOwnTurns();
        // None of the start's promotions covers the table's boxes.
        ASSERT_TRUE(ClosePromotions()) << log.All();
        ASSERT_EQ(HookWithBody(Deck(), hand.deck), 200);
        Application()->PutInRoom(kHeadsUpRoom, Decimal(1000), "", "poker");
        ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; }))
            << log.All();
    }

    static std::string Deck() {
        std::string target = "/__control/deck?room=";
        target += kHeadsUpRoom;
        return target;
    }
    static std::string Bots(bool idle) {
        std::string target = "/__control/bots?room=";
        target += kHeadsUpRoom;
        target += idle ? "&idle=1" : "&idle=0";
        return target;
    }

    static UserViewController& OwnSeat() { return *Table()->playerController; }

    // The seat of the other player at the table; none before he is seated.
    static UserViewController* OtherSeat() {
        const int own = Table()->playerController ? Table()->playerController->userId : 0;
        for (const PlaceGame& place : Table()->placesGame) {
            UserViewController* seat =
                place.rootObject ? place.rootObject->GetComponent<UserViewController>() : nullptr;
            if (seat && seat->userId != 0 && seat->userId != own) return seat;
        }
        return nullptr;
    }

    std::vector<json> Sent(const std::string& eventType) const {
        return testsupport::RecordedEvents(record_, eventType);
    }

  private:
    std::filesystem::path record_;
};

// The card picture a face-up card object shows.
std::string FaceOf(const engine::GameObject& card) {
    if (const auto* image = card.GetComponent<engine::ui::Image>())
        return image->sprite ? image->sprite->name() : "";
    if (const auto* renderer = card.GetComponent<engine::ui::SpriteRenderer>())
        return renderer->sprite ? renderer->sprite->name() : "";
    return "";
}

std::vector<std::string> ShownCards(const UserViewController& seat) {
    std::vector<std::string> faces;
    for (const engine::Ref<engine::GameObject>& card : seat.cards.texasCards)
        if (card && card->activeInHierarchy()) faces.push_back(FaceOf(*card));
    return faces;
}

std::vector<std::string> Faces(const std::vector<std::string>& cards) {
    std::vector<std::string> faces;
    for (const std::string& card : cards) faces.push_back("table/cards/" + card);
    return faces;
}

Decimal StackIn(const json& players, int playerId) {
    for (const json& player : players)
        if (player["id"] == playerId) return Decimal(player["stack"]["value"].get<std::int64_t>());
    ADD_FAILURE() << "no player " << playerId << " in " << players.dump();
    return Decimal();
}

TEST_F(HandRoadTest, ThePlayerCallsDownToTheShowdownAndTheTableShowsTheDealersResult) {
    SitDownTo(kAcesFull);
    if (HasFatalFailure()) return;

    int turns = 0;
    const auto resultShown = [] { return Table()->winnerState != WinnerState::None; };
    while (true) {
        ASSERT_LT(++turns, 20) << log.All();
        if (!WaitForOwnTurn(resultShown)) {
            ASSERT_TRUE(resultShown()) << log.All();
            break;
        }
        RoomGameManager& table = *Table();
        // Never a fold: the cheapest way on, all in only when nothing else is offered.
        if (Shown(table.Check)) {
            ASSERT_TRUE(TapAndAnswered(*table.Check, "/poker/game/check")) << log.All();
        } else if (Shown(table.Call)) {
            ASSERT_TRUE(TapAndAnswered(*table.Call, "/poker/game/call")) << log.All();
        } else {
            ASSERT_TRUE(Shown(table.AllIn)) << "neither check, call nor all in offered";
            ASSERT_TRUE(TapAndAnswered(*table.AllIn, "/poker/game/all_in")) << log.All();
        }
    }

    // The dealer dealt the stacked hand and the computer player won with it at the showdown.
    const int own = OwnSeat().userId;
    UserViewController* other = OtherSeat();
    ASSERT_NE(other, nullptr);
    const std::vector<json> pockets = Sent("PocketCardsEvent");
    ASSERT_EQ(pockets.size(), 1u);
    EXPECT_EQ(pockets[0]["pocketCards"], kAcesFull.ownCards);
    const std::vector<json> winners = Sent("WinnerEvent");
    ASSERT_EQ(winners.size(), 1u);
    const json& result = winners[0];
    EXPECT_FALSE(result["auto"].get<bool>()) << "a showdown, not a pot given up";
    ASSERT_EQ(result["winners"].size(), 1u) << result.dump();
    EXPECT_EQ(result["winners"][0]["playerId"], other->userId);

    // What the player sees: the computer player's cards face up on his seat, his winner effect.
    EXPECT_EQ(ShownCards(*other), Faces(kAcesFull.botCards));
    ASSERT_TRUE(RunUntil([&] { return Shown(other->clock.winnerAnimator); })) << log.All();

    // The chips: each seat settles on the stack the dealer gave it, the pot went to the winner,
    // and no chip was made or lost.
    const Decimal ownStack = StackIn(result["players"], own);
    const Decimal otherStack = StackIn(result["players"], other->userId);
    const json deal = Sent("DealEvent").at(0);
    const Decimal otherBefore = StackIn(deal["players"], other->userId);
    const Decimal pot(result["winners"][0]["amount"].get<std::int64_t>());
    EXPECT_LT(ownStack, Decimal(1000));
    EXPECT_EQ(ownStack + otherStack, Decimal(1000) + otherBefore);
    EXPECT_EQ(pot, (Decimal(1000) - ownStack) * Decimal(2)) << "heads-up, both put in the same";
    ASSERT_TRUE(RunUntil([&] {
        return OwnSeat().GetUserStack() == ownStack && other->GetUserStack() == otherStack &&
               other->stack.money->gameObject().activeInHierarchy() &&
               OwnSeat().stack.money->gameObject().activeInHierarchy();
    })) << "own "
        << OwnSeat().GetUserStack().ToString() << " of " << ownStack.ToString() << ", other "
        << other->GetUserStack().ToString() << " of " << otherStack.ToString();
    // The stacks written the way the table writes amounts ("3.5K").
    const Helper& format = *Provider::Instance()->Helper();
    EXPECT_EQ(OwnSeat().stack.money->text,
              format.ConvertMoney(ownStack.ToString(), MoneyDisplayMode::MODE_FLOAT, 0));
    EXPECT_EQ(other->stack.money->text,
              format.ConvertMoney(otherStack.ToString(), MoneyDisplayMode::MODE_FLOAT, 0));
    EXPECT_EQ(Refusals(), std::vector<std::string>{});
}

// The lobby announces the player's own jackpot while his hand is on: its popup opens once the hand
// has its winner, with the winner's name, the jackpot, his photo and the winning cards.
TEST_F(HandRoadTest, TheOwnJackpotOpensItsPopupOnceTheHandHasItsWinner) {
    SitDownTo(kOwnAces);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Hook("/__control/lobby/push?event=jackpot"), 200);
    const auto jackpotShown = [] {
        const engine::GameObject* popUp = PopupViewManager::Instance()->GetOpenedPopup();
        return popUp && popUp->GetComponent<JackpotWinner>();
    };
    int turns = 0;
    const auto resultShown = [] { return Table()->winnerState != WinnerState::None; };
    while (WaitForOwnTurn(resultShown)) {
        ASSERT_LT(++turns, 20) << log.All();
        RoomGameManager& table = *Table();
        if (Shown(table.Check)) {
            ASSERT_TRUE(TapAndAnswered(*table.Check, "/poker/game/check")) << log.All();
        } else {
            ASSERT_TRUE(Shown(table.Call)) << "neither check nor call offered";
            ASSERT_TRUE(TapAndAnswered(*table.Call, "/poker/game/call")) << log.All();
        }
    }
    ASSERT_TRUE(resultShown()) << log.All();
    ASSERT_TRUE(RunUntil(jackpotShown)) << log.All();

    // The first result is the stacked hand's (a later hand may have begun since).
    const std::vector<json> results = Sent("WinnerEvent");
    ASSERT_FALSE(results.empty());
    const json& winner = results[0]["winners"].at(0);
    ASSERT_EQ(winner["playerId"], OwnSeat().userId) << "the stacked hand is the guest's";
    PopupViewManager& popups = *PopupViewManager::Instance();
    const JackpotWinner& popup = *popups.GetOpenedPopup()->GetComponent<JackpotWinner>();
    // The hand's name by its combination code; none for a code not in the table.
    const auto hand = popups.jackpotCombination.find(winner["shortDescription"].get<std::string>());
    std::vector<std::string> texts = {
        winner["userName"].get<std::string>(),
        hand != popups.jackpotCombination.end() ? hand->second : "",
        Provider::Instance()->Helper()->ConvertMoney("125000", MoneyDisplayMode::MODE_SHORT, 0),
        PlayerHolder::Instance()->GetUserPhoto(OwnSeat().userId)};
    for (const json& card : winner["comboCards"]) texts.push_back(card.get<std::string>());
    EXPECT_EQ(popup.msg, texts);
}

// A turn after "check/fold" was ticked: the request the table sends for it depends on what the
// computer player did before (with the dealer's seed, it raises with aces).
struct TickedTurn {
    const char* name;
    StackedHand hand;
    const char* computerMove;  // the computer player's event before the own turn
    const char* sent;          // the path of the request the table sends by itself
    const char* ownMove;       // the dealer's event for it
};

class PreSelectionRoadTest : public HandRoadTest,
                             public ::testing::WithParamInterface<TickedTurn> {};

TEST_P(PreSelectionRoadTest, CheckFoldTickedWhileTheOtherPlayerActsIsSentOnTheOwnTurnAndCleared) {
    const TickedTurn& turn = GetParam();
    // The computer player waits until the box is ticked.
    ASSERT_EQ(HookWithBody(Bots(true), ""), 200);
    SitDownTo(turn.hand);
    if (HasFatalFailure()) return;
    // The first hand: the computer player, on the button, acts first before the flop.
    RoomGameManager& table = *Table();
    ASSERT_TRUE(RunUntil([&] { return table.isEnableWaitUI(); })) << log.All();
    EXPECT_FALSE(OwnTurnShown());
    CheckBoxController& boxes = *CheckBoxController::Instance();
    ASSERT_EQ(boxes.boxes.size(), 5u);
    engine::ui::Toggle* checkFold = nullptr;
    for (const engine::Ref<engine::ui::Toggle>& box : boxes.boxes) {
        ASSERT_TRUE(box && box->gameObject().activeInHierarchy());
        const auto* button = box->gameObject().GetComponent<CheckBoxButton>();
        if (button && button->state == CheckBoxState::ChkFd) checkFold = box.Get();
    }
    ASSERT_NE(checkFold, nullptr);
    Tap(checkFold->gameObject());
    EXPECT_TRUE(checkFold->isOn());
    EXPECT_EQ(boxes.checkBoxState, CheckBoxState::ChkFd);
    EXPECT_EQ(engine::Prefs::Get().GetString(CheckBoxController::kChoiceKey), "ChkFd");

    // Let go, the computer player moves; on the own turn the table answers without a tap.
    ASSERT_EQ(HookWithBody(Bots(false), ""), 200);
    ASSERT_TRUE(WaitForOwnTurn()) << log.All();
    ASSERT_TRUE(RunUntilAnswered(turn.sent, 0)) << log.All();
    EXPECT_EQ(Answers(turn.sent), std::vector<std::string>{kYes});
    EXPECT_EQ(Sent(turn.computerMove).size(), 1u);
    const std::vector<json> own = Sent(turn.ownMove);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["playerId"], OwnSeat().userId);

    // The choice is spent: no box ticked, none stored.
    EXPECT_EQ(boxes.checkBoxState, CheckBoxState::None);
    for (const engine::Ref<engine::ui::Toggle>& box : boxes.boxes) EXPECT_FALSE(box->isOn());
    EXPECT_EQ(engine::Prefs::Get().GetString(CheckBoxController::kChoiceKey), "None");
    EXPECT_EQ(Refusals(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(HandRoad, PreSelectionRoadTest,
                         ::testing::Values(TickedTurn{"ChecksAfterACall", kKingQueen, "CallEvent",
                                                      "/poker/game/check", "CheckEvent"},
                                           TickedTurn{"FoldsFacingARaise", kAcesFull, "RaiseEvent",
                                                      "/poker/game/fold", "FoldEvent"}),
                         [](const ::testing::TestParamInfo<TickedTurn>& info) {
                             return info.param.name;
                         });

}  // namespace
