// At the dealer's table on the client's own scenes over loopback against the development server,
// headless: a guest joins a cash table, taps a free seat, chooses his buy-in in the window and
// sits down with exactly that stack; the side panel's toggle sits him out and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "table/LeftUIController.h"
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"

namespace {

class TableRoadTest : public testsupport::ClientRoadTest {
  protected:
    // The control of a free seat that is shown.
    SitDown* FreeSeat() const {
        for (SitDown* control : world.FindObjectsOfType<SitDown>())
            if (control->controller && control->controller->userId == 0) return control;
        return nullptr;
    }

    static UserViewController* OwnSeat() {
        RoomGameManager* table = RoomGameManager::Instance();
        return table ? table->playerController.Get() : nullptr;
    }
};

TEST_F(TableRoadTest, AGuestSitsDownWithTheBuyInHeChoseThenSitsOutAndBack) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom("101", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit;
    })) << log.All();
    EXPECT_EQ(PlayerHolder::Instance()->userState, UserState::Room);

    SitDown* seat = FreeSeat();
    ASSERT_NE(seat, nullptr) << "the table has a free seat";
    const int placeId = seat->controller->placeId;
    seat->Click();
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<SitDownController>() != nullptr; }));
    SitDownController& window = *world.FindObjectOfType<SitDownController>();
    world.RunFrames(1);
    // The room takes 400 to 2,000 in steps of 20; the guest has 25,000.
    EXPECT_EQ(window.minRate, Decimal(400));
    EXPECT_EQ(window.maxRate, Decimal(2000));
    EXPECT_EQ(window.rate, Decimal(2000));
    window.scrollBar->SetValue(0.5f);
    window.InitRate(1);
    ASSERT_EQ(window.rate, Decimal(1220));
    SitInButton* confirm = nullptr;
    for (SitInButton* button : world.FindObjectsOfType<SitInButton>())
        if (button->state == SitInButton::State::SitIn) confirm = button;
    ASSERT_NE(confirm, nullptr);
    confirm->Click();

    ASSERT_TRUE(RunUntil([] { return OwnSeat() != nullptr; })) << log.All();
    EXPECT_EQ(OwnSeat()->placeId, placeId);
    EXPECT_EQ(OwnSeat()->GetUserStack(), Decimal(1220));
    ASSERT_TRUE(RunUntilAnswered("/poker/sit_in", 0));
    EXPECT_EQ(Answers("/poker/sit_in"), std::vector<std::string>{kYes})
        << "one confirm, one sit-down";

    // The side panel offers sitting out to a seated player at a table of several players.
    LeftUIController* panel = LeftUIController::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return panel->sitOut->gameObject().activeInHierarchy(); }))
        << log.All();
    panel->sitOut->SetIsOn(true);
    auto sittingOut = [] {
        const UserViewController* own = OwnSeat();
        return own && (own->playerState == PlayerState::SitOut ||
                       own->playerState == PlayerState::SitOutNextRound);
    };
    ASSERT_TRUE(RunUntil(sittingOut)) << log.All();
    EXPECT_TRUE(panel->sitOut->isOn());

    panel->sitOut->SetIsOn(false);
    ASSERT_TRUE(RunUntilAnswered("/poker/game/sit_back", 0)) << log.All();
    ASSERT_TRUE(RunUntil([&] { return !sittingOut(); })) << log.All();
    EXPECT_EQ(Answers("/poker/game/sit_out"), std::vector<std::string>{kYes});
    EXPECT_EQ(Answers("/poker/game/sit_back"), std::vector<std::string>{kYes});
}

}  // namespace
