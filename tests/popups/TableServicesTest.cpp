// The popup manager's services at the table: chat panels, hand rankings, the jackpot and
// Sit'n'Go result popups, the Sit'n'Go notice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ShippedAssets.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "table/TableContext.h"
#include "ui/table/DealerChat.h"

namespace popups_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using W = WindowType;

// Loads one part's layout by name and builds it in the world. A failed load adds a test failure
// with the loader's error and returns null, so the caller goes on and has to notice the missing
// object itself.
engine::GameObject* BuildPart(engine::World& world, const std::string& part) {
    std::string error;
    auto document =
        engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Parts/" + part, &error);
    EXPECT_TRUE(document) << error;
    engine::GameObject* root = document ? engine::ui::Instantiate(world, document) : nullptr;
    // As the application hands the table's parts their context.
    if (root) table::HandTableContext(world, *root);
    return root;
}

// Sets just the fields these tests depend on. The id is matched against the jackpot's player id,
// and the code is looked up for a hand name: "FH" becomes "Full House".
Winner HandWinner(int id, std::string name, std::string code, std::vector<std::string> cards) {
    Winner winner;
    winner.playerId = id;
    winner.userName = std::move(name);
    winner.shortDescription = std::move(code);
    winner.comboCards = std::move(cards);
    return winner;
}

// Only the name and the place differ between results; the other values are fixed fillers that no
// test looks at.
SitNGoWinner Result(std::string name, int place) {
    return SitNGoWinner("1000", "5000", "7", std::move(name), "g1", "r1", "10", place, "");
}

// The prize spinner as the popup manager hands it its values.
class TestSpinner : public engine::Component, public PrizeSpinner {
  public:
    // Keeps both arguments in call order and replaces earlier ones, so a spinner shows the values
    // of its last call.
    void SetValues(const std::string& possibleValuesjson, const std::string& value) override {
        given = {possibleValuesjson, value};
    }
    std::vector<std::string> given;
};

class TableServicesTest : public PopupFixture {
  protected:
    // Recorded data of the current popup.
    std::vector<std::string> CurrentTexts() const {
        // With no popup open, or one without recorded data, the result is the single marker "<no
        // popup>", so a comparison fails readably instead of following a null pointer. Tests that
        // index into the result assert the current popup first, since the marker has just one
        // element.
        const engine::GameObject* current = popups->GetOpenedPopup();
        const auto* data = current ? current->GetComponent<RecordedData>() : nullptr;
        return data ? data->given : std::vector<std::string>{"<no popup>"};
    }
};

class TableChatsTest : public TableServicesTest {
  protected:
    // The shipped assets are set up before the parts are built from their layouts. A failed
    // assertion here keeps the test body from running, so the tests can use both panels without
    // checking them.
    void SetUp() override {
        TableServicesTest::SetUp();
        shipped = std::make_unique<ShippedAssets>();
        BuildPart(world, "DillerChat");
        BuildPart(world, "PlayerChat");
        Frames();
        dealer = world.FindObjectOfType<DealerChat>();
        player = world.FindObjectOfType<PlayerChatPanel>();
        ASSERT_TRUE(dealer && player);
    }
    // Undoes SetUp in reverse: the assets go first, then the base fixture.
    void TearDown() override {
        shipped.reset();
        TableServicesTest::TearDown();
    }
    std::unique_ptr<ShippedAssets> shipped;
    // Both panels belong to the world; these pointers are only borrowed.
    DealerChat* dealer = nullptr;
    PlayerChatPanel* player = nullptr;
};

// Four calls make two openings and two closings, yet just two sounds are expected.
TEST_F(TableChatsTest, TheChatButtonsToggleTheirPanels) {
    popups->ShowDealerChat();
    EXPECT_TRUE(dealer->isActive());
    popups->ShowDealerChat();
    EXPECT_FALSE(dealer->isActive());
    popups->ShowPlayerChat();
    EXPECT_TRUE(player->isActive());
    popups->ShowPlayerChat();
    EXPECT_FALSE(player->isActive());
    Frames();
    EXPECT_THAT(SoundsPlayed(), ElementsAre("Alert", "Alert")) << "closing plays nothing";
}

// Locking works in two ways here: the bus event closes a panel that is already open, and a later
// attempt to open it is refused with a different sound.
TEST_F(TableChatsTest, ALockedChatCannotBeOpenedAndLockingClosesIt) {
    TestTable& table = AddTable();
    popups->ShowPlayerChat();
    ASSERT_TRUE(player->isActive());
    Bus().LockChat(true);
    EXPECT_FALSE(player->isActive());

    // The event above has already closed the panel. The table's own flag is set as well before the
    // button is tried again.
    table.LockChat = true;
    popups->ShowPlayerChat();
    EXPECT_FALSE(player->isActive());
    Frames();
    EXPECT_THAT(SoundsPlayed(), ElementsAre("Alert", "Qz_poker_Blocked"));

    // Both the event and the flag are taken back before the panel is expected to open again.
    Bus().LockChat(false);
    table.LockChat = false;
    popups->ShowPlayerChat();
    EXPECT_TRUE(player->isActive());
}

// Resetting closes the panels but leaves the one logged message; only the separate clear call
// removes it. The rankings handle is checked after a frame has run, as in the toggle test below.
TEST_F(TableChatsTest, ResetClosesBothPanelsAndTheRankingsAndClearEmptiesTheLog) {
    popups->ShowDealerChat();
    popups->ShowPlayerChat();
    popups->OpenHandRankings();
    Bus().SendChatMsg(ChatData("New hand", TextColor::yellow));
    popups->ResetChats();
    Frames();
    EXPECT_FALSE(dealer->isActive());
    EXPECT_FALSE(player->isActive());
    EXPECT_FALSE(popups->handRankings);
    EXPECT_EQ(dealer->chatText().size(), 1u) << "resetting keeps the log";
    popups->ClearDealerChat();
    EXPECT_THAT(dealer->chatText(), IsEmpty());
}

// Open, close, open: the first call puts the panel under the canvas assigned here, the second
// removes it, and the third makes one again. Two sounds for three calls show that closing is
// silent.
TEST_F(TableServicesTest, TheHandRankingsPanelIsAToggleUnderTheCanvas) {
    engine::GameObject& canvasObject = world.CreateObject("Canvas");
    popups->canvas = &canvasObject.AddComponent<engine::ui::RectTransform>();
    popups->OpenHandRankings();
    engine::GameObject* panel = popups->handRankings.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), &canvasObject);
    popups->OpenHandRankings();
    Frames();
    EXPECT_FALSE(popups->handRankings);
    popups->OpenHandRankings();
    EXPECT_TRUE(popups->handRankings);
    Frames();
    EXPECT_THAT(SoundsPlayed(), ElementsAre("Alert", "Alert"));
}

TEST_F(TableServicesTest, TheJackpotPopupWaitsForTheHandsWinners) {
    TestTable& table = AddTable();
    popups->OpenJackpotWinner("42", "12500");
    Frames(5);
    EXPECT_EQ(Current(), "") << "no winners yet";

    // The jackpot's player is second in the list, so the popup has to search by id and not take
    // the first winner.
    table.winners = std::vector<Winner>{HandWinner(7, "Bob", "2P", {}),
                                        HandWinner(42, "Ann", "FH", {"ACE_SPADES", "ACE_HEARTS"})};
    Frames(2);
    ASSERT_EQ(Current(), "JackpotWinner");
    // The expected amount comes from the same money helper, so this test does not fix the short
    // format itself.
    const std::string amount =
        Provider::Instance()->Helper()->ConvertMoney("12500", MoneyDisplayMode::MODE_SHORT, 0);
    EXPECT_THAT(CurrentTexts(),
                ElementsAre("Ann", "Full House", amount, "", "ACE_SPADES", "ACE_HEARTS"));
}

// An unknown player gives no popup at all, while an unknown hand code still gives one with an
// empty hand name.
TEST_F(TableServicesTest, AJackpotOfNoWinnerOrAnUnknownHandOpensAccordingly) {
    TestTable& table = AddTable();
    table.winners = std::vector<Winner>{HandWinner(42, "Ann", "XX", {})};
    popups->OpenJackpotWinner("41", "100");
    Frames(2);
    EXPECT_EQ(Current(), "") << "the winner is not among the hand's winners";

    popups->OpenJackpotWinner("42", "100");
    Frames(2);
    ASSERT_EQ(Current(), "JackpotWinner");
    EXPECT_EQ(CurrentTexts().at(1), "") << "a code outside the table names no hand";
}

// The new table has a winner with the awaited id, so the popup would open if the request had
// outlived the first table.
TEST_F(TableServicesTest, TheJackpotWaitEndsWhenThePlayerLeavesTheTable) {
    TestTable& table = AddTable();
    popups->OpenJackpotWinner("42", "100");
    Frames(2);
    // The table is destroyed at once, and the frames that follow let the wait notice it before
    // another table exists.
    world.DestroyImmediate(table.gameObject());
    Frames(2);
    AddTable().winners = std::vector<Winner>{HandWinner(42, "Ann", "FH", {})};
    Frames(2);
    EXPECT_EQ(Current(), "") << "a later table does not revive the wait";
}

// Outside the showdown a result opens within two frames, and a second one queues. At the showdown
// the popup is held back for five seconds.
TEST_F(TableServicesTest, SitNGoResultsStackAndShowdownDelaysThem) {
    PlayerHolder& player = *PlayerHolder::Instance();
    player.gameInfo->round = "RIVER";
    popups->SetSitNGoWinner(Result("Ann", 2));
    popups->SetSitNGoWinner(Result("Bob", 1));
    Frames(2);
    EXPECT_EQ(Current(), "SNG_Winner");
    EXPECT_EQ(Stack().size(), 1u) << "the second waits behind the first";
    EXPECT_EQ(player.WinnerCount(), 2) << "each popup takes its own result when it shows";
    EXPECT_TRUE(popups->HasWinnersInStack());

    // Removes the open result and the queued one together.
    popups->DestroyWinner();
    Frames();
    EXPECT_EQ(Current(), "");
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_FALSE(popups->HasWinnersInStack());

    TestTable& table = AddTable();
    table.userMove = true;
    player.gameInfo->round = "SHOWDOWN";
    popups->SetSitNGoWinner(Result("Cid", 3));
    // 4.9 seconds is just short of the delay; the next 0.2 brings the total to 5.1 and lets the
    // popup open. By then the player's move has been ended too.
    world.AdvanceSeconds(4.9);
    EXPECT_EQ(Current(), "");
    world.AdvanceSeconds(0.2);
    Frames();
    EXPECT_EQ(Current(), "SNG_Winner");
    EXPECT_FALSE(table.userMove);
}

// Ann's result arrives at 0 s and Bob's at 1 s. At 5.1 s only Ann's is due; at 6.1 s Bob's has
// joined the stack. A single shared timer would fail one of the two checks.
TEST_F(TableServicesTest, TwoResultsAtTheShowdownEachOpenFiveSecondsAfterTheirEvent) {
    PlayerHolder::Instance()->gameInfo->round = "SHOWDOWN";
    popups->SetSitNGoWinner(Result("Ann", 3));
    world.AdvanceSeconds(1);
    popups->SetSitNGoWinner(Result("Bob", 2));
    world.AdvanceSeconds(4.1);
    EXPECT_EQ(Current(), "SNG_Winner");
    EXPECT_THAT(Stack(), IsEmpty());
    world.AdvanceSeconds(1);
    EXPECT_THAT(Stack(), ElementsAre("SNG_Winner")) << "the second waits behind the first";
}

// The result waits behind the open daily bonus, so winners must be found and removed in the stack
// even when the current popup is of another kind.
TEST_F(TableServicesTest, DestroyingWinnersLeavesOtherPopups) {
    Open(W::DailyBonus);
    popups->SetSitNGoWinner(Result("Ann", 2));
    Frames(2);
    ASSERT_THAT(Stack(), ElementsAre("SNG_Winner"));
    EXPECT_TRUE(popups->HasWinnersInStack());
    popups->DestroyWinner();
    Frames();
    EXPECT_EQ(Current(), "DailyBonus");
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_THAT(Shown(), ElementsAre("DailyBonus"));
}

// Zero players creates nothing, three creates the notice, two rewrites its text in the same
// object, and zero again removes it.
TEST_F(TableServicesTest, TheSitNGoNoticeIsOneObjectUntilCountedDown) {
    ShippedAssets shipped;
    popups->ViewSitnGoMessage(0);
    EXPECT_FALSE(popups->sitNgoMessage);
    popups->ViewSitnGoMessage(3);
    engine::GameObject* notice = popups->sitNgoMessage.Get();
    ASSERT_NE(notice, nullptr);
    popups->ViewSitnGoMessage(2);
    EXPECT_EQ(popups->sitNgoMessage.Get(), notice);
    EXPECT_EQ(notice->GetComponentInChildren<engine::ui::Text>()->text,
              "Waiting for 2 players\nGame will start when table is full");
    popups->ViewSitnGoMessage(0);
    Frames();
    EXPECT_FALSE(popups->sitNgoMessage);
}

TEST_F(TableServicesTest, EachPrizeDrawGetsACopyOfTheSpinner) {
    popups->ShowSpinner("[1,2]", "2");  // no template: logged, nothing made
    // The component type is registered before the layout that names it is parsed and instantiated.
    engine::ui::ComponentRegistry::Register<TestSpinner>("TestSpinner");
    std::string error;
    auto document = engine::ui::LayoutDocument::Parse(
        R"({"name": "Spinner", "active": false, "components": [{"type": "TestSpinner"}]})",
        "spinner", error);
    ASSERT_TRUE(document) << error;
    engine::GameObject* original = engine::ui::Instantiate(world, document);
    popups->spinner = original;

    popups->ShowSpinner(R"([100,200,500])", "200");
    popups->ShowSpinner(R"([100,200,500])", "500");
    // The copies are expected in the order of the draws, and each keeps its own values.
    std::vector<TestSpinner*> shown = world.FindObjectsOfType<TestSpinner>();
    ASSERT_EQ(shown.size(), 2u) << "two active copies; the template stays hidden";
    EXPECT_THAT(shown[0]->given, ElementsAre("[100,200,500]", "200"));
    EXPECT_THAT(shown[1]->given, ElementsAre("[100,200,500]", "500"));
    EXPECT_FALSE(original->activeSelf());
}

}  // namespace
}  // namespace popups_test
