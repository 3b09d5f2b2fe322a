// The buy-in window at the dealer's tables for a player whose balance holds part of a chip, on
// the client's own scenes over loopback against the development server, headless: the window
// shows no more than the balance, opens at no more than it, and the seat it sends is covered.
#include <gtest/gtest.h>

#include <string>

#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "support/ControlHooks.h"
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"

namespace {

struct BuyInCase {
    const char* name;
    const char* room;
    const char* balance;  // what the server says the player has
    const char* shown;    // the window's balance
    const char* opensAt;  // the window's amount as it opens, the top of its range
};

class BuyInRoadTest : public testsupport::ClientRoadTest,
                      public ::testing::WithParamInterface<BuyInCase> {
  protected:
    // The server's word on the own balance, as the player channel brings it.
    bool PushBalance(const std::string& balance) {
        const std::string frame =
            R"({"target":"{target}","eventType":"NotificationEvent","index":9,)"
            R"("timestamp":"2026-12-26T12:00:09Z","data":{"type":"balance_update",)"
            R"("playerId":"5001","details":{"id":"ev-9","amount":0,"balance":)" +
            balance + "}}}";
        return testsupport::AskHook(server.Port(), "POST", "/__control/player/push", frame)
                   .status == 200;
    }

    SitDown* FreeSeat() const {
        for (SitDown* control : world.FindObjectsOfType<SitDown>())
            if (control->controller && control->controller->userId == 0) return control;
        return nullptr;
    }
};

TEST_P(BuyInRoadTest, TheWindowOffersNoMoreThanTheBalance) {
    const BuyInCase& c = GetParam();
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(PushBalance(c.balance));
    const Decimal balance = Decimal::Parse(c.balance);
    ASSERT_TRUE(RunUntil([&] { return PlayerHolder::Instance()->Balance() == balance; }))
        << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom(c.room, "", "poker");
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit;
    })) << log.All();

    SitDown* seat = FreeSeat();
    ASSERT_NE(seat, nullptr);
    seat->Click();
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<SitDownController>() != nullptr; }));
    world.RunFrames(1);
    SitDownController& window = *world.FindObjectOfType<SitDownController>();
    EXPECT_EQ(window.textBalance->text, c.shown);
    EXPECT_EQ(window.rate, Decimal::Parse(c.opensAt));
    EXPECT_LE(window.maxRate, balance);
    // The plus button at the top stays there.
    window.InitRate(1);
    EXPECT_EQ(window.rate, Decimal::Parse(c.opensAt));

    for (SitInButton* button : world.FindObjectsOfType<SitInButton>())
        if (button->state == SitInButton::State::SitIn) button->Click();
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->playerController;
    })) << log.All();
    EXPECT_EQ(RoomGameManager::Instance()->playerController->GetUserStack(),
              Decimal::Parse(c.opensAt));
}

INSTANTIATE_TEST_SUITE_P(
    TableRoad, BuyInRoadTest,
    // "Texas Starter": 400 to 2,000 in steps of 20.
    ::testing::Values(BuyInCase{"AboveTheMaximum", "101", "15000.50", "$ 15,000", "2000"},
                      BuyInCase{"BelowTheMaximum", "101", "1519.99", "$ 1,519", "1500"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
