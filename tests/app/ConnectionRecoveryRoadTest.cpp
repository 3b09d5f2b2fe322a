// A lost connection on the client's own scenes over loopback, headless: the server closes the
// channel, drops it or restarts on the same port, or the road stops on refused account details.
// The connection popup says what happened and offers RETRY, and the recovery brings the player
// back to his table (or the start screen) by itself.
#include <gtest/gtest.h>

#include <string>

#include "application/ApplicationManager.h"
#include "application/ConnectionLostPanel.h"
#include "application/ConnectionRecovery.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "net/ConnectionManager.h"
#include "support/ControlHooks.h"
#include "support/SeatedRoad.h"
#include "table/RoomGameManager.h"
#include "ui/PopupViewManager.h"

namespace {

class ConnectionRecoveryRoadTest : public testsupport::SeatedRoadTest {
  protected:
    ConnectionRecoveryRoadTest() : SeatedRoadTest({"--seed", "3"}) {}

    static ConnectionRecovery* Recovery() {
        return ConnectionRecovery::Find(engine::World::Current());
    }

    // The connection popup in view.
    static ConnectionLostPanel* ShownPanel() {
        PopupViewManager* popups = PopupViewManager::Instance();
        engine::GameObject* shown = popups ? popups->GetOpenedPopup() : nullptr;
        if (!shown || !shown->activeInHierarchy()) return nullptr;
        return shown->GetComponent<ConnectionLostPanel>();
    }
    // Waits for the connection popup and the frame in which it has drawn its state.
    ConnectionLostPanel* WaitForPanel() {
        if (!RunUntil([] { return ShownPanel() != nullptr; })) return nullptr;
        world.RunFrames(1);
        return ShownPanel();
    }
    static std::string ShownName() {
        engine::GameObject* shown = PopupViewManager::Instance()->GetOpenedPopup();
        return shown ? shown->name() : std::string();
    }

    // The player is at the room's table again, its places built, and the recovery is over.
    static bool BackAtTable(const std::string& roomId) {
        const ApplicationManager* application = Application();
        const PlayerHolder* player = PlayerHolder::Instance();
        const RoomGameManager* table = Table();
        return application && application->state == ApplicationState::Room && player->roomInfo &&
               player->roomInfo->roomId == roomId && table && table->HasPlaces() &&
               !Recovery()->Running();
    }

    // The popup tells `what` and, while the recovery runs, offers RETRY instead of OK.
    static void ExpectRecoveryPopup(const ConnectionLostPanel& panel, const std::string& what) {
        EXPECT_EQ(panel.message->text, what);
        EXPECT_TRUE(Shown(panel.retry));
        EXPECT_FALSE(Shown(panel.close));
        EXPECT_FALSE(panel.status->text.empty());
    }

    void JoinTable(const char* roomId) {
        Provider::Instance()->ConnectionManager()->GetJoinRoom(roomId, "", "poker");
        ASSERT_TRUE(RunUntil([roomId] { return BackAtTable(roomId); })) << log.All();
    }

    // Plays the own turn with whichever of check, call and fold the action panel offers.
    bool PlayTurn() {
        RoomGameManager& table = *Table();
        if (Shown(table.Check)) return TapAndAnswered(*table.Check, "/poker/game/check");
        if (Shown(table.Call)) return TapAndAnswered(*table.Call, "/poker/game/call");
        return TapAndAnswered(*table.Fold, "/poker/game/fold");
    }
};

// The server restarts on the same port while the player is to act: it knows neither his game
// token nor his seat any more. The recovery logs in again, joins the table he sat at, and he
// sits down and plays on.
TEST_F(ConnectionRecoveryRoadTest, AServerRestartedMidHandBringsThePlayerBackToALiveTable) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    CountOwnTurns();
    Application()->PutInRoom(kHeadsUpRoom, Decimal(1000), "", "poker");
    ASSERT_TRUE(WaitForOwnTurn()) << log.All();

    server.Restart({"--seed", "3"});
    ConnectionLostPanel* panel = WaitForPanel();
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_EQ(ShownName(), "ConnectionError");
    ExpectRecoveryPopup(*panel, "The connection to the game server was lost.");

    ASSERT_TRUE(RunUntil([] { return BackAtTable(kHeadsUpRoom); })) << log.All();
    world.RunFrames(2);
    EXPECT_EQ(ShownPanel(), nullptr) << ShownName();
    Provider::Instance()->ConnectionManager()->SitDown(Decimal(1000), -1);
    ASSERT_TRUE(WaitForOwnTurn()) << log.All();
    EXPECT_TRUE(PlayTurn()) << log.All();
}

// Whatever the code of the server's close frame, the popup tells it, and the player is back at
// his table. A close without a code is the server's restart notice: its own popup tells it.
TEST_F(ConnectionRecoveryRoadTest, EveryCloseByTheServerShowsThePopupAndEndsBackAtTheTable) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    JoinTable("101");
    struct Case {
        const char* code;
        const char* popup;
        const char* what;
    };
    const Case cases[] = {
        {"1011", "ConnectionError", "The game server closed the connection (code 1011)."},
        {"1001", "ConnectionError", "The game server is restarting (code 1001)."},
        {"1012", "ConnectionError", "The game server is restarting (code 1012)."},
        {"1000", "ConnectionError", "The game server closed the connection (code 1000)."},
        {"none", "Disconnect", "The game server is restarting."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(Hook(std::string("/__control/close?code=") + c.code), 200);
        ConnectionLostPanel* panel = WaitForPanel();
        ASSERT_NE(panel, nullptr) << log.All();
        EXPECT_EQ(ShownName(), c.popup);
        ExpectRecoveryPopup(*panel, c.what);
        ASSERT_TRUE(RunUntil([] { return BackAtTable("101"); })) << log.All();
        world.RunFrames(2);
        EXPECT_EQ(ShownPanel(), nullptr) << ShownName();
    }
}

// The game server refuses the login of the account held: the next try signs in again, which
// loads the account data anew, and the player is back at his table.
TEST_F(ConnectionRecoveryRoadTest, AGameServerThatNoLongerKnowsTheAccountGetsASignInAgain) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    JoinTable("101");
    DirectoryHolder::Instance()->userData->country = "before the loss";
    ASSERT_EQ(Hook("/__control/answer?path=/lobby/login&fixture=login/refused&times=1"), 200);
    ASSERT_EQ(Hook("/__control/drop"), 200);
    ASSERT_NE(WaitForPanel(), nullptr) << log.All();
    ASSERT_TRUE(RunUntil([] { return BackAtTable("101"); })) << log.All();
    EXPECT_EQ(Recovery()->TryNumber(), 2);
    EXPECT_EQ(DirectoryHolder::Instance()->userData->country, "US");
}

// Refused account details stop the road on the connection popup. The recovery signs in again
// after 1, 2, 4 ... s and gives up after its last try; RETRY then starts again, and the start
// screen comes once the details are readable.
TEST_F(ConnectionRecoveryRoadTest, RefusedAccountDetailsEndInThePopupWithItsRetry) {
    const int refusals =
        1 + ConnectionRecovery::kMaxTries;  // the road's own request, then each try
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST",
                                   "/__control/answer?path=/api/v1/users/details&fixture=details/"
                                   "refused&times=" +
                                       std::to_string(refusals))
                  .status,
              200);
    world.LoadSceneNow(1);
    world.RunFrames(2);
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    ConnectionLostPanel* shown = WaitForPanel();
    ASSERT_NE(shown, nullptr) << log.All();
    EXPECT_EQ(ShownName(), "ConnectionError");
    ExpectRecoveryPopup(*shown, "The account details could not be loaded.");

    ASSERT_TRUE(RunUntil([] {
        return Recovery()->CurrentPhase() == ConnectionRecovery::Phase::GaveUp;
    })) << log.All();
    world.RunFrames(2);
    ConnectionLostPanel& panel = *ShownPanel();
    EXPECT_EQ(panel.status->text, "Could not reconnect. Tap RETRY to try again.");
    ASSERT_TRUE(Shown(panel.retry));
    Tap(*panel.retry);
    EXPECT_EQ(Recovery()->CurrentPhase(), ConnectionRecovery::Phase::Trying);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    EXPECT_FALSE(Recovery()->Running());
}

// A first start while the server is down: the configuration does not come, and the connection
// popup offers RETRY instead of leaving the player on the loader. Once the server is up, RETRY
// brings him to the start screen.
TEST_F(ConnectionRecoveryRoadTest, AFirstStartWhileTheServerIsDownSignsInOnceItIsUp) {
    server.Stop();
    world.LoadSceneNow(1);
    world.RunFrames(2);
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    ConnectionLostPanel* panel = WaitForPanel();
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_EQ(ShownName(), "ConnectionError");
    ASSERT_TRUE(Shown(panel->retry)) << "RETRY in place of OK";
    EXPECT_FALSE(Shown(panel->close));
    ASSERT_TRUE(RunUntil([] { return Recovery()->TryNumber() >= 2; })) << log.All();
    EXPECT_TRUE(Recovery()->Running()) << "a try that found no server is followed by another";

    server.Restart({"--seed", "3"});
    ASSERT_TRUE(RunUntil([] {
        return Recovery()->CurrentPhase() == ConnectionRecovery::Phase::Waiting;
    }));
    world.RunFrames(1);
    ASSERT_NE(ShownPanel(), nullptr);
    Tap(*ShownPanel()->retry);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    EXPECT_FALSE(Recovery()->Running());
    EXPECT_EQ(engine::Prefs::Get().GetInt("LoginType"), ApplicationManager::kLoginGuest);
}

// Account details that are no JSON at all (a proxy's page): the player is shown the page's text
// and the recovery's popup, whose try signs him in again, where the road stopped under its loader.
TEST_F(ConnectionRecoveryRoadTest, AccountDetailsThatAreNoJsonShowTheTextAndTheRecoverySignsIn) {
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST",
                                   "/__control/answer?path=/api/v1/users/details&fixture=leave/"
                                   "unreadable&times=1")
                  .status,
              200);
    world.LoadSceneNow(1);
    world.RunFrames(2);
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    ASSERT_TRUE(RunUntil([] { return Recovery()->Running(); })) << log.All();
    PopupViewManager* popups = PopupViewManager::Instance();
    EXPECT_TRUE(popups->ContainPopup(WindowType::ViewMessage)) << "the page's text is shown";
    EXPECT_TRUE(popups->ContainPopup(WindowType::ConnectionError));
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    EXPECT_FALSE(Recovery()->Running());
}

// A first sign-in whose request finds no answer (the connection closed without one, as a server
// that gives up does) opens the popup with RETRY too, and the next try signs the player in.
TEST_F(ConnectionRecoveryRoadTest, AFirstSignInWithoutAnAnswerIsTriedAgain) {
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST",
                                   "/__control/fault?path=/api/v1/auth/guest&mode=close")
                  .status,
              200);
    world.LoadSceneNow(1);
    world.RunFrames(2);
    world.FindObjectOfType<LoginScreenButtons>(true)->GuestClick();
    ConnectionLostPanel* panel = WaitForPanel();
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_EQ(ShownName(), "ConnectionError");
    ExpectRecoveryPopup(*panel, "The account server did not sign the player in.");
    world.RunFrames(3);
    EXPECT_EQ(world.FindObjectsOfType<ConnectionLostPanel>().size(), 1u) << "one popup tells it";

    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST",
                                   "/__control/fault?path=/api/v1/auth/guest&mode=none")
                  .status,
              200);
    Tap(*ShownPanel()->retry);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    EXPECT_FALSE(Recovery()->Running());
}

// Waking up while the server is down: the configuration does not come again, and the
// connection popup offers RETRY instead of leaving the loader up; once the server is back, RETRY
// signs the player in to the start screen.
TEST_F(ConnectionRecoveryRoadTest, WakingUpWhileTheServerIsDownSignsInOnceItIsUp) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    world.NotifyPause(true);
    world.RunFrames(2);
    server.Stop();
    world.NotifyPause(false);
    ConnectionLostPanel* panel = WaitForPanel();
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_EQ(ShownName(), "ConnectionError");
    ASSERT_TRUE(Shown(panel->retry)) << "RETRY in place of OK";

    server.Restart({"--seed", "3"});
    ASSERT_TRUE(RunUntil([] {
        return Recovery()->CurrentPhase() == ConnectionRecovery::Phase::Waiting;
    }));
    world.RunFrames(1);
    ASSERT_NE(ShownPanel(), nullptr);
    Tap(*ShownPanel()->retry);
    ASSERT_TRUE(RunUntil([] { return StartScreenFilled() && !Recovery()->Running(); }))
        << log.All();
}

}  // namespace
