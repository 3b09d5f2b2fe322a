// Pausing and resuming the client while the player is at a table, on the client's own scenes over
// loopback against the development server, headless. Going to sleep stops the room handler's
// pending steps and takes the Sit'n'Go results away; waking up clears what the table left on
// screen (the dealer chat, the hand rankings, the Sit'n'Go notice), removes the room screen and
// runs the road again. While the store's purchase screen is open, or without a pause before it,
// nothing of this happens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/loop/Task.h"
#include "engine/object/World.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "table/RoomHandler.h"
#include "ui/PopupViewManager.h"
#include "ui/table/DealerChat.h"

namespace {

// A step left pending on the room handler, as the end of a hand leaves one.
engine::Task PendingStep(std::shared_ptr<bool> ran) {
    co_await engine::WaitSeconds(1);
    *ran = true;
}

struct TableSleepCase {
    const char* name;
    bool purchaseScreen;              // the store's purchase screen is open
    std::vector<bool> notifications;  // what the engine reports, in order: true pause, false resume
    bool tableStopped;                // the pending step never runs, the results are taken away
    bool tableCleared;                // chat, rankings, notice and room screen are gone
};

class TableSleepTest : public testsupport::ClientRoadTest,
                       public ::testing::WithParamInterface<TableSleepCase> {
  protected:
    static RoomHandler* Handler() {
        return engine::World::Current().FindObjectOfType<RoomHandler>();
    }
    static const DealerChat* TheDealerChat() {
        return engine::World::Current().FindObjectOfType<DealerChat>(true);
    }
};

TEST_P(TableSleepTest, AtATable) {
    const TableSleepCase& c = GetParam();
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom("101", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        return Application()->state == ApplicationState::Room && Handler() && TheDealerChat();
    })) << log.All();

    // What a hand leaves behind.
    auto ran = std::make_shared<bool>(false);
    Handler()->StartCoroutine(PendingStep(ran), "PendingStep");
    PopupViewManager& popups = *PopupViewManager::Instance();
    Provider::Instance()->EventManager()->SendChatMsg(ChatData("Eve wins 400", TextColor::empty));
    popups.OpenHandRankings();
    popups.ViewSitnGoMessage(3);
    popups.SetSitNGoWinner(SitNGoWinner("1000", "5000", "7", "Eve", "g1", "101", "10", 1, ""));
    // At a showdown the result waits a few seconds.
    ASSERT_TRUE(RunUntil([&] { return popups.HasWinnersInStack(); }));
    ASSERT_FALSE(TheDealerChat()->chatText().empty());
    ASSERT_TRUE(popups.handRankings && popups.sitNgoMessage);

    Application()->closePause = c.purchaseScreen;
    for (bool pause : c.notifications) world.NotifyPause(pause);
    world.RunFrames(2);
    EXPECT_EQ(!popups.HasWinnersInStack(), c.tableStopped);
    EXPECT_EQ(TheDealerChat()->chatText().empty(), c.tableCleared);
    EXPECT_EQ(!popups.handRankings, c.tableCleared);
    EXPECT_EQ(!popups.sitNgoMessage, c.tableCleared);
    EXPECT_EQ(!ApplicationManager::room, c.tableCleared);
    world.AdvanceSeconds(1.5);
    EXPECT_EQ(*ran, !c.tableStopped);

    if (c.tableCleared) {
        Application()->closePause = false;
        ASSERT_TRUE(RunUntil(StartScreenFilled)) << "the road runs again\n" << log.All();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableSleepTest,
    ::testing::Values(
        TableSleepCase{"PauseStopsTheTable", false, {true}, true, false},
        TableSleepCase{"ResumeClearsTheTable", false, {true, false}, true, true},
        TableSleepCase{"PurchaseScreenKeepsTheTable", true, {true, false}, false, false},
        TableSleepCase{"ResumeWithoutPauseKeepsTheTable", false, {false}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
