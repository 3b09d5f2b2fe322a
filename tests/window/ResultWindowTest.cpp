// The hand's result and the dealer chat at the dealer's tables in a real window. At the heads-up
// table, with the dealer's shuffles and computer player seeded and the deck stacked, the guest
// checks and calls down to the showdown with the mouse; the winner's seat reads what he won and
// with which hand while the result is shown. At a table above the guest's level, his click on a
// free seat's SIT is refused in the dealer chat, which the table's DEALER button opens. What the
// window shows is saved as pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "core/holders/PlayerHolder.h"
#include "core/Provider.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "support/ControlHooks.h"
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"
#include "ui/table/ChatButtons.h"
#include "ui/table/DealerChat.h"

namespace {

// Seven-two for the guest; aces for the computer player on the button, and the other two on the
// flop.
constexpr const char* kAcesFull =
    "SEVEN_CLUBS ACE_SPADES TWO_DIAMONDS ACE_HEARTS THREE_CLUBS ACE_DIAMONDS ACE_CLUBS KING_SPADES "
    "FOUR_HEARTS NINE_HEARTS FIVE_SPADES JACK_DIAMONDS";

class ResultWindowTest : public WindowRoadTest {
  protected:
    ResultWindowTest() : WindowRoadTest("Poker result test", {"--seed", "11"}) {}

    static RoomGameManager* Table() { return RoomGameManager::Instance(); }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    // Clicks the object with the mouse and runs frames until the window has taken the click.
    bool ClickAndWait(engine::GameObject& object) {
        if (!Click(object)) return false;
        if (!RunUntil([&] { return MouseReleased(); })) return false;
        world.RunFrames(2);
        return true;
    }

    // The guest checks where he may, else calls (all-in when that is all he may), on each of his
    // turns until `done` holds; false when it does not come within twenty moves. A turn has
    // passed when the turn is another player's or the street has changed (the guest may act
    // last on one street and first on the next).
    bool CheckOrCallUntil(const std::function<bool()>& done) {
        const auto ownTurn = [] {
            RoomGameManager& table = *Table();
            return table.State().Turn().playerId == table.playerController->userId &&
                   table.isGameUIActive();
        };
        const auto round = [] { return PlayerHolder::Instance()->gameInfo->round; };
        for (int moves = 0; !done(); ++moves) {
            if (moves == 20) return false;
            if (!RunUntil([&] { return done() || ownTurn(); })) return false;
            if (done()) break;
            RoomGameManager& table = *Table();
            engine::GameObject& move = Shown(table.Check) ? *table.Check
                                       : Shown(table.Call) ? *table.Call
                                                           : *table.AllIn;
            const std::string street = round();
            if (!ClickAndWait(move)) return false;
            if (!RunUntil([&] { return done() || !ownTurn() || round() != street; }))
                return false;
        }
        return true;
    }

    // The names of the pictures of the community cards laid on the table, in their slots' order.
    static std::vector<std::string> LaidCards() {
        std::vector<std::string> laid;
        for (const auto& card : Table()->communityCards) {
            if (!Shown(card)) continue;
            engine::ui::SpritePtr sprite;
            if (const auto* image = card->GetComponent<engine::ui::Image>())
                sprite = image->sprite;
            else if (const auto* renderer = card->GetComponent<engine::ui::SpriteRenderer>())
                sprite = renderer->sprite;
            laid.push_back(sprite ? sprite->name() : "-");
        }
        return laid;
    }

    // The seat of the other player at the table.
    static UserViewController* OtherSeat() {
        RoomGameManager* table = Table();
        const int own = table->playerController ? table->playerController->userId : 0;
        for (const PlaceGame& place : table->placesGame) {
            UserViewController* seat =
                place.rootObject ? place.rootObject->GetComponent<UserViewController>() : nullptr;
            if (seat && seat->userId != 0 && seat->userId != own) return seat;
        }
        return nullptr;
    }

    engine::GameObject* DealerButton() const {
        OpenDealerChatButton* button = world.FindObjectOfType<OpenDealerChatButton>();
        return button ? &button->gameObject() : nullptr;
    }

    static bool Logged(const DealerChat& chat, const std::string& text) {
        for (const std::string& entry : chat.chatText())
            if (entry.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ResultWindowTest, AtTheShowdownTheWinnersSeatReadsWhatHeWonAndWithWhichHand) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/deck?room=103", kAcesFull)
                  .status,
              200);
    Application()->PutInRoom("103", Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();

    // Check where he may, else call, to the end of the hand.
    const auto resultShown = [] { return Table()->winnerState != WinnerState::None; };
    ASSERT_TRUE(CheckOrCallUntil(resultShown)) << log.All();

    // The computer player's four aces: his seat reads the amount and the hand, and keeps it
    // while the result is shown, after the caption has faded.
    UserViewController& winner = *OtherSeat();
    ASSERT_TRUE(RunUntil([&] { return Shown(winner.clock.result); })) << log.All();
    const std::string text = winner.clock.resultText->text;
    EXPECT_EQ(text.rfind("wins ", 0), 0u) << text;
    EXPECT_NE(text.find(" with Four of a Kind"), std::string::npos) << text;
    EXPECT_FALSE(Shown(Table()->playerController->clock.result)) << "the guest was not paid";
    world.AdvanceSeconds(3);
    EXPECT_TRUE(Shown(winner.clock.result));
    EXPECT_EQ(winner.clock.resultText->text, text);
    EXPECT_TRUE(SavePicture("table-result.png"));

    // The next hand clears it.
    ASSERT_TRUE(RunUntil([&] { return !Shown(winner.clock.result); })) << log.All();
}

// The game's clock stands still while the result is shown (as it does while the social network's
// page covers the game), so the dealer's next hand starts before the result's end steps have
// run: the new hand starts on a cleared board, and its flop lays its own three cards.
TEST_F(ResultWindowTest, ANextHandThatStartsBeforeTheResultsEndLaysItsOwnFlop) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    // A royal flush on the board: the pot is shared, and both players have chips for the next
    // hand.
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/deck?room=103",
                                   "SEVEN_CLUBS ACE_HEARTS TWO_DIAMONDS ACE_DIAMONDS THREE_CLUBS "
                                   "TEN_SPADES JACK_SPADES QUEEN_SPADES FOUR_HEARTS KING_SPADES "
                                   "FIVE_HEARTS ACE_SPADES")
                  .status,
              200);
    Application()->PutInRoom("103", Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();
    const auto resultShown = [] { return Table()->winnerState != WinnerState::None; };
    ASSERT_TRUE(CheckOrCallUntil(resultShown)) << log.All();
    ASSERT_GT(LaidCards().size(), 0u) << "the last hand's board";

    // A pair for each player whatever his place, so that both see the flop.
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/deck?room=103",
                                   "ACE_SPADES KING_SPADES ACE_HEARTS KING_HEARTS THREE_CLUBS "
                                   "TWO_CLUBS SEVEN_DIAMONDS NINE_HEARTS FOUR_SPADES QUEEN_CLUBS "
                                   "FIVE_SPADES JACK_DIAMONDS")
                  .status,
              200);
    world.clock().SetTimeScale(0);
    ASSERT_TRUE(RunUntil([&] { return !resultShown(); })) << log.All();
    world.clock().SetTimeScale(1);
    EXPECT_TRUE(LaidCards().empty()) << "the last hand's board is cleared as the next one starts";

    ASSERT_TRUE(CheckOrCallUntil([] { return Table()->State().CommunityCards().size() >= 3; }))
        << log.All();
    std::vector<std::string> flop;
    for (const char* card : {"TWO_CLUBS", "SEVEN_DIAMONDS", "NINE_HEARTS"}) {
        const engine::ui::SpritePtr sprite = Table()->GetCardSprite(card);
        ASSERT_TRUE(sprite) << card;
        flop.push_back(sprite->name());
    }
    ASSERT_TRUE(RunUntil([&] { return LaidCards().size() >= 3; })) << log.All();
    world.RunFrames(3);
    const std::vector<std::string> laid = LaidCards();
    EXPECT_EQ(std::vector<std::string>(laid.begin(), laid.begin() + 3), flop);
    EXPECT_TRUE(SavePicture("table-next-hand-flop.png"));
}

TEST_F(ResultWindowTest, TheDealerButtonOpensTheDealerChatWithWhyTheSeatWasRefused) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    // "Texas Full Ring": a big blind of 100, above what the guest's level may play.
    Provider::Instance()->ConnectionManager()->GetJoinRoom("102", "", "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->roomIsInit; })) << log.All();
    world.RunFrames(3);

    SitDown* seat = nullptr;
    for (SitDown* control : world.FindObjectsOfType<SitDown>())
        if (control->controller && control->controller->userId == 0 &&
            control->gameObject().activeInHierarchy())
            seat = control;
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(ClickAndWait(seat->gameObject()));
    EXPECT_EQ(world.FindObjectOfType<SitDownController>(), nullptr) << "no buy-in window";

    DealerChat& chat = *world.FindObjectOfType<DealerChat>(true);
    EXPECT_FALSE(chat.isActive()) << "the dealer chat waits behind its button";
    engine::GameObject* button = DealerButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ClickAndWait(*button));
    ASSERT_TRUE(RunUntil([&] { return chat.isActive(); })) << log.All();
    EXPECT_TRUE(Logged(chat, SitDown::kNoExperience));
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("table-dealer-chat.png"));

    // A second click closes it.
    ASSERT_TRUE(ClickAndWait(*button));
    EXPECT_FALSE(chat.isActive());
}

}  // namespace
