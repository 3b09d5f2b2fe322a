// A whole Sit'n'Go at the dealer's six-seat tournament in a real window: the guest goes all in
// with the mouse every hand (the decks stacked as in the loopback road), sees the places and
// prizes come one popup at a time, and his OK on the first place takes him back to the lobby;
// the first place's popup over the table is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "core/Helper.h"
#include "core/Provider.h"
#include "support/ControlHooks.h"
#include "support/SitAndGoDecks.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/SNG_Winner.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

namespace {

namespace decks = testsupport::sitandgo;

class SitAndGoWindowTest : public WindowRoadTest {
  protected:
    SitAndGoWindowTest() : WindowRoadTest("Poker tournament test", {"--seed", "5"}) {}

    int StackDeck(const char* deck) {
        return testsupport::AskHook(server.Port(), "POST",
                                    std::string("/__control/deck?room=") + decks::kRoom, deck)
            .status;
    }

    static RoomGameManager* Table() { return RoomGameManager::Instance(); }

    // The result popup shown, once it has taken its result.
    static SNG_Winner* ShownResult() {
        PopupViewManager* popups = PopupViewManager::Instance();
        engine::GameObject* shown = popups ? popups->GetOpenedPopup() : nullptr;
        if (!shown || !shown->activeInHierarchy()) return nullptr;
        auto* result = shown->GetComponent<SNG_Winner>();
        return result && result->winner ? result : nullptr;
    }
};

TEST_F(SitAndGoWindowTest, TheGuestPlaysASitAndGoToItsEndWithTheMouse) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(StackDeck(decks::kFirstHand), 200);
    Application()->PutInRoom(decks::kRoom, Decimal(1000), "", "sitngo");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();

    const char* const nextDecks[] = {decks::kSecondHand, decks::kGuestWinsLastHand};
    for (int hand = 0; hand < 3; ++hand) {
        // His turn: the all-in button is up; a result popup left open is hidden meanwhile.
        ASSERT_TRUE(RunUntil(
            [] {
                RoomGameManager* table = Table();
                return table && table->userMove && table->isGameUIActive() && table->AllIn &&
                       table->AllIn->activeInHierarchy();
            }))
            << "hand " << hand << "\n"
            << log.All();
        ASSERT_TRUE(Click(*Table()->AllIn));
        ASSERT_TRUE(RunUntil([] { return Table()->winnerState != WinnerState::None; }))
            << log.All();
        if (hand < 2) {
            ASSERT_EQ(StackDeck(nextDecks[hand]), 200);
        }
    }

    // The third place came in the second hand, the second and the first now; each OK shows the
    // next in the order they came.
    for (int place : {3, 2}) {
        ASSERT_TRUE(RunUntil([&] { return ShownResult() && ShownResult()->winner->place == place; }))
            << "place " << place << "\n"
            << log.All();
        world.RunFrames(3);
        auto* close = ShownResult()->gameObject().GetComponentInChildren<CloseSNGPopUp_Button>();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(Click(close->gameObject()));
    }
    ASSERT_TRUE(RunUntil([] { return ShownResult() && ShownResult()->winner->place == 1; }))
        << log.All();
    // The pot of the last hand has reached the winner's seat behind the popup.
    const UserViewController& own = *Table()->playerController;
    const std::string allTheChips = Provider::Instance()->Helper()->ConvertMoney(
        "9000", MoneyDisplayMode::MODE_FLOAT, 0);  // six stacks of 1,500
    ASSERT_TRUE(RunUntil([&] { return own.stack.money && own.stack.money->text == allTheChips; }))
        << own.stack.money->text;
    world.RunFrames(3);
    EXPECT_EQ(ShownResult()->place->text, "The 1 place in Sit'N'Go");
    EXPECT_TRUE(SavePicture("table-sitngo-winner.png"));

    auto* close = ShownResult()->gameObject().GetComponentInChildren<CloseSNGPopUp_Button>();
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Click(close->gameObject()));
    ASSERT_TRUE(RunUntil([] { return !Table() && !RoomButtonsController::Instance(); }))
        << "still at the table\n"
        << log.All();
    EXPECT_EQ(Application()->state, ApplicationState::Lobby);
}

}  // namespace
