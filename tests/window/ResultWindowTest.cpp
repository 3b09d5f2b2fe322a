// The hand's result and the dealer chat at the dealer's tables in a real window. At the heads-up
// table, with the dealer's shuffles and computer player seeded and the deck stacked, the guest
// checks and calls down to the showdown with the mouse; the winner's seat reads what he won and
// with which hand while the result is shown. At a table above the guest's level, his click on a
// free seat's SIT is refused in the dealer chat, which the table's DEALER button opens. What the
// window shows is saved as pictures.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "core/Provider.h"
#include "engine/object/World.h"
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
    for (int moves = 0; !resultShown(); ++moves) {
        ASSERT_LT(moves, 20) << log.All();
        ASSERT_TRUE(RunUntil([&] {
            RoomGameManager& table = *Table();
            return resultShown() || (table.userMove && table.isGameUIActive());
        })) << log.All();
        if (resultShown()) break;
        RoomGameManager& table = *Table();
        engine::GameObject& move = Shown(table.Check) ? *table.Check
                                   : Shown(table.Call) ? *table.Call
                                                       : *table.AllIn;
        ASSERT_TRUE(ClickAndWait(move)) << log.All();
        ASSERT_TRUE(RunUntil([&] { return !table.userMove || resultShown(); })) << log.All();
    }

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
