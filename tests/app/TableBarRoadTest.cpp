// The table's button bar on the client's own scenes over loopback against the development
// server, headless: at a table that computer players fill the player joins the waiting list and
// sees his place, leaves the list and the room through the bar; at a table with a free seat he
// sits down and stands up through the bar.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/WaitingPositionUpdater.h"

namespace {

using State = RightUIController::State;

class TableBarRoadTest : public testsupport::ClientRoadTest {
  protected:
    // Joins the room and waits for its bar to be shown in that state.
    bool EnterRoom(const std::string& roomId, State state) {
        Connection().GetJoinRoom(roomId, "", "poker");
        return RunUntil([&] {
            const RightUIController* right = RightUIController::Instance();
            const RoomButtonsController* bar = RoomButtonsController::Instance();
            return right && bar && bar->isActive() && right->state == state &&
                   bar->IsShown(RoomButtonName::Exit);
        });
    }

    void Tap(RoomButtonName name) {
        RoomButtonsController::Instance()
            ->roomButton[static_cast<std::size_t>(name)]
            ->button()
            ->Click();
    }

    bool BarIs(State state, std::initializer_list<RoomButtonName> shown) {
        return RunUntil([&] {
            const RightUIController* right = RightUIController::Instance();
            const RoomButtonsController* bar = RoomButtonsController::Instance();
            if (!right || !bar || right->state != state) return false;
            for (RoomButtonName name : shown)
                if (!bar->IsShown(name)) return false;
            return true;
        });
    }

    static ConnectionManager& Connection() { return *Provider::Instance()->ConnectionManager(); }
};

TEST_F(TableBarRoadTest, AtAFullTableThePlayerJoinsTheWaitingListSeesHisPlaceAndLeaves) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(EnterRoom("106", State::WaitList)) << log.All();
    EXPECT_FALSE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Play));

    Tap(RoomButtonName::JoinWL);
    ASSERT_TRUE(BarIs(State::InWaitList, {RoomButtonName::LeaveWL})) << log.All();
    const WaitingPositionUpdater& labels = *WaitingPositionUpdater::Instance();
    EXPECT_EQ(labels.yourPosition->text, "YOUR POSITION: 1");
    EXPECT_TRUE(labels.yourPosition->gameObject().activeInHierarchy());
    EXPECT_EQ(labels.waitingPlayers->text, "WAITING PLAYERS: 1");

    Tap(RoomButtonName::LeaveWL);
    ASSERT_TRUE(BarIs(State::WaitList, {RoomButtonName::JoinWL})) << log.All();
    EXPECT_FALSE(labels.yourPosition->gameObject().activeInHierarchy());
    EXPECT_EQ(labels.waitingPlayers->text, "WAITING PLAYERS: 0");

    Tap(RoomButtonName::Exit);
    ASSERT_TRUE(RunUntil([&] { return Application()->state == ApplicationState::Lobby; }))
        << log.All();
    EXPECT_EQ(RoomButtonsController::Instance(), nullptr) << "the bar went with the table";
}

TEST_F(TableBarRoadTest, AtATableWithAFreeSeatThePlayerSitsDownAndStandsUpThroughTheBar) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(EnterRoom("101", State::Default)) << log.All();
    EXPECT_TRUE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Play));

    Connection().SitDown(400, -1);
    ASSERT_TRUE(BarIs(State::Play, {RoomButtonName::Stop})) << log.All();
    EXPECT_FALSE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Play));

    Tap(RoomButtonName::Stop);
    ASSERT_TRUE(BarIs(State::Default, {RoomButtonName::Play})) << log.All();
    EXPECT_FALSE(RoomButtonsController::Instance()->IsShown(RoomButtonName::Stop));
    EXPECT_EQ(PlayerHolder::Instance()->userState, UserState::Room);
}

}  // namespace
