// The free seat's control and the buy-in windows on the shipped room layout and popups: which
// window a tap opens (or why none), the bounds the window opens with, what one confirm sends,
// also with both windows in the scene, and the rebuy of a seated player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/render/Draw.h"
#include "engine/ui/Layout.h"
#include "net/ApplicationControl.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"
#include "table/VelmoraSitDownController.h"
#include "ui/PopupViewManager.h"
#include "ui/popups/MessagePopups.h"

namespace {

using table_test::ShippedRoom;

PlayerHolder* holder() {
    return PlayerHolder::Instance();
}

// Clicks the shown window's confirm or cancel button.
void Press(engine::World& world, SitInButton::State state) {
    for (SitInButton* button : world.FindObjectsOfType<SitInButton>()) {
        if (button->state != state) continue;
        button->Click();
        return;
    }
    ADD_FAILURE() << "no such button";
}

std::string Field(const engine::FakeHttpClient::SentRequest& sent, const std::string& key) {
    for (const auto& [name, value] : sent.request.form)
        if (name == key) return value;
    return "<none>";
}

// A watching player at a four-place cash table with one other player at place 0.
class SitDownWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        room.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
        holder()->userState = UserState::Room;
    }

    SitDown* FreeSeatControl(int placeId) const {
        for (SitDown* control : room.world.FindObjectsOfType<SitDown>(true))
            if (control->controller && control->controller->placeId == placeId) return control;
        return nullptr;
    }
    // Taps the free seat's control and lets a window open and start.
    void TapSeat(int placeId) {
        SitDown* control = FreeSeatControl(placeId);
        ASSERT_NE(control, nullptr);
        control->Click();
        room.world.RunFrames(2);
    }
    void Confirm() {
        Press(room.world, SitInButton::State::SitIn);
        room.world.AdvanceSeconds(0.6);  // the sit-down leaves 0.5 s after the click
    }
    ShippedRoom room;
};

TEST_F(SitDownWindowTest, ATapOpensTheBuyInAtTheTopAndOneConfirmSendsOneSitDown) {
    TapSeat(2);
    EXPECT_EQ(room.manager->selectedPlace, 2);
    auto* window = room.world.FindObjectOfType<SitDownController>();
    ASSERT_NE(window, nullptr) << room.log.All();
    EXPECT_EQ(window->gameObject().name(), "SitIn");
    // Balance 50,000 above the room's maximum of 2,000; small bet 10.
    EXPECT_EQ(window->minRate, Decimal(200));
    EXPECT_EQ(window->maxRate, Decimal(2000));
    EXPECT_EQ(window->rate, Decimal(2000)) << "the window opens at the top of the range";
    EXPECT_EQ(window->textBalance->text, "$ 50,000");
    EXPECT_FLOAT_EQ(window->scrollBar->value(), 1.0f);

    window->scrollBar->SetValue(0.5f);  // as a drag does
    EXPECT_EQ(window->rate, Decimal(1100));
    window->InitRate(-1);
    window->InitRate(-1);
    EXPECT_EQ(window->rate, Decimal(1080));
    EXPECT_FLOAT_EQ(window->scrollBar->value(), 880.0f / 1800.0f);
    TapSeat(3);  // the window covers the table, but a second tap opens no second window
    EXPECT_EQ(room.world.FindObjectsOfType<SitDownController>().size(), 1u);
    room.manager->selectedPlace = 2;

    Confirm();
    const auto sent = room.Sent("/sit_in");
    ASSERT_EQ(sent.size(), 1u) << room.log.All();
    EXPECT_EQ(Field(sent[0], "buyIn"), "1080");
    EXPECT_EQ(Field(sent[0], "placeId"), "2");
    EXPECT_EQ(room.world.FindObjectOfType<SitDownController>(), nullptr) << "the window closed";
}

TEST(SitDownWindow, WhatATapOnAFreeSeatShows) {
    struct Case {
        const char* name;
        CurrentRoom kind;
        const char* balance;
        const char* payment;
        int level;
        const char* window;   // the window opened, or "" for none
        const char* message;  // the message shown, or "" for none
        bool seatKept;
    };
    const std::vector<Case> cases = {
        {"cash table", CurrentRoom::Public, "50000", "", 1, "SitIn", "", true},
        {"below the minimum", CurrentRoom::Public, "150", "", 1, "",
         "Your chips balance is too low! Need 200", true},
        {"exactly the minimum", CurrentRoom::Public, "200", "", 1, "SitIn", "", true},
        {"Sit'n'Go with the fee", CurrentRoom::SitnGo, "500", "500", 1, "SitInSitnGo", "", true},
        {"Spin'n'Go without it", CurrentRoom::SpinNGo, "499", "500", 1, "",
         "Your chips balance is too low! Need 500", true},
        {"a fee that is no amount", CurrentRoom::SitnGo, "500", "five", 1, "", "", true},
        {"level cap", CurrentRoom::Public, "50000", "", 2, "",
         "You don't have enough experience to play this game", false},
        {"level 0 has no cap", CurrentRoom::Public, "50000", "", 0, "SitIn", "", true},
        {"a level above the table has no cap", CurrentRoom::Public, "50000", "", 9, "SitIn", "",
         true},
    };
    // Level 1 plays up to a small bet of 10, level 2 only up to 5; the table's is 10. (At the
    // table the popup manager turns the message into a dealer chat line.)
    auto poker = std::make_shared<config::PokerConfiguration>();
    poker->levels = std::make_shared<const config::Levels>(
        config::Levels{{{1, 0, 10, "one"}, {2, 100, 5, "two"}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedRoom table;
        ConfigurationData::Instance()->pokerConfiguration = poker;
        table.application->currentRoom = c.kind;
        table.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
        holder()->userState = UserState::Room;
        holder()->roomInfo->payment = c.payment;
        UserInfo own = *holder()->userInfo();
        own.balance = Decimal::Parse(c.balance);
        own.level = c.level;
        holder()->SetUserInfo(own);
        table.manager->selectedPlace = -1;
        for (SitDown* control : table.world.FindObjectsOfType<SitDown>(true))
            if (control->controller && control->controller->placeId == 3) control->Click();
        table.world.RunFrames(2);

        const auto* window = table.world.FindObjectOfType<SitDownController>();
        EXPECT_EQ(window ? window->gameObject().name() : "", c.window);
        const auto* message = table.world.FindObjectOfType<ViewMessagePopup>();
        EXPECT_EQ(message ? message->message->text : "", c.message);
        EXPECT_EQ(table.manager->selectedPlace, c.seatKept ? 3 : -1);
        if (window && c.kind != CurrentRoom::Public) {
            EXPECT_EQ(window->rate, Decimal(500)) << "the fee, which cannot be changed";
            EXPECT_EQ(window->scrollBar, nullptr);
        }
    }
}

// The current window and the older one may share a scene: a confirm still sends one request.
TEST(SitDownWindow, OneConfirmSendsOneRequestWhateverWindowsTheSceneHolds) {
    struct Case {
        const char* name;
        int current;  // buy-in popups opened
        bool older;   // the older window in the scene
        const char* buyIn;
    };
    const std::vector<Case> cases = {
        {"both windows", 1, true, "2000"},
        {"the buy-in opened twice", 2, false, "2000"},
        {"the older window alone", 0, true, "200"},  // it opens at the room's minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedRoom table;
        table.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
        holder()->userState = UserState::Room;
        table.manager->selectedPlace = 1;
        if (c.older) {
            std::string error;
            auto document = engine::ui::LayoutLibrary::Instance().Load(
                "CasinoTandrel/Layouts/Parts/SitDownScroll", &error);
            ASSERT_TRUE(document) << error;
            ASSERT_NE(engine::ui::Instantiate(table.world, document, nullptr, &error), nullptr)
                << error;
        }
        for (int i = 0; i < c.current; ++i)
            PopupViewManager::Instance()->OpenPopup(WindowType::SitIn);
        table.world.RunFrames(2);
        if (c.current == 0) {
            // The older window's own confirm raises the same click.
            Press(table.world, SitInButton::State::SitIn);
        } else {
            PlayerHolder* player = holder();
            Provider::Instance()->EventManager()->SitInClick(player->userState);
        }
        table.world.AdvanceSeconds(0.6);
        const auto sent = table.Sent("/sit_in");
        ASSERT_EQ(sent.size(), 1u) << table.log.All();
        EXPECT_EQ(Field(sent[0], "buyIn"), c.buyIn);
        EXPECT_EQ(Field(sent[0], "placeId"), "1");
    }
}

TEST(SitDownWindow, SeatedTheWindowRebuysUpToTheMaximum) {
    struct Case {
        const char* name;
        const char* stackAtOpen;
        const char* stackAtConfirm;
        const char* maxRate;
        const char* sent;
    };
    // Maximum buy-in 2,000, small bet 50, balance 50,000.
    const std::vector<Case> cases = {
        {"the gap", "700", "700", "1300", "1300"},
        {"a stack grown meanwhile", "700", "800", "1300", "1199"},
        {"a stack off the step", "705", "705", "1250", "1250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedRoom table;
        table.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
        holder()->gameInfo->smallBet = Decimal(50);
        UserViewController* seat = table.manager->ViewOfSlot(table.manager->mask.GetMask(4)->at(1));
        ASSERT_NE(seat, nullptr);
        seat->userId = ShippedRoom::kOwnId;
        seat->SetUserStack(Decimal::Parse(c.stackAtOpen));
        table.manager->playerController = seat;
        holder()->userState = UserState::Play;
        PopupViewManager::Instance()->OpenPopup(WindowType::SitIn);
        table.world.RunFrames(2);
        auto* window = table.world.FindObjectOfType<SitDownController>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->minRate, Decimal(50));
        EXPECT_EQ(window->maxRate, Decimal::Parse(c.maxRate));
        seat->SetUserStack(Decimal::Parse(c.stackAtConfirm));
        Press(table.world, SitInButton::State::SitIn);
        table.world.RunFrames(2);
        const auto sent = table.Sent("/game/rebuy");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Field(sent[0], "buyIn"), c.sent);
        EXPECT_TRUE(table.Sent("/sit_in").empty());
    }
}

TEST(SitDownWindow, CancelStandsUpOnlyAPlayerWithoutTheChipsToPlay) {
    for (const char* stack : {"5", "10"}) {
        SCOPED_TRACE(stack);
        ShippedRoom table;
        table.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
        UserViewController* seat = table.manager->ViewOfSlot(table.manager->mask.GetMask(4)->at(1));
        seat->userId = ShippedRoom::kOwnId;
        seat->SetUserStack(Decimal::Parse(stack));
        table.manager->playerController = seat;
        holder()->userState = UserState::Fold;
        PopupViewManager::Instance()->OpenPopup(WindowType::SitIn);
        table.world.RunFrames(2);
        Press(table.world, SitInButton::State::Cancel);
        table.world.RunFrames(2);
        // Below the small bet of 10 the player stands up; with 10 he plays on.
        EXPECT_EQ(table.Sent("/stop_playing").size(), std::string(stack) == "5" ? 1u : 0u);
        EXPECT_TRUE(table.Sent("/game/rebuy").empty());
        EXPECT_EQ(table.world.FindObjectOfType<SitDownController>(), nullptr);
    }
}

// The older window: the scroll bar in hundredths of the range, the balance that would remain.
TEST(OlderSitDownWindow, ScrollsInHundredthsOfTheRange) {
    struct Case {
        const char* name;
        const char* balance;
        float position;
        const char* maxRate;
        const char* rate;
        const char* left;
    };
    // Minimum 1,000, maximum 10,000, nothing on the table.
    const std::vector<Case> cases = {
        {"half way", "50000", 0.5f, "10000", "5500", "44500"},
        {"the end", "50000", 1.0f, "10000", "10000", "40000"},
        {"a balance below the maximum", "4000", 0.5f, "4000", "2500", "1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedRoom table;
        auto& window =
            table.world.CreateObject("Older").AddComponent<VelmoraPoker::SitDownController>();
        EXPECT_EQ(window.minStep, 100);
        window.minRate = Decimal(1000);
        window.maxRate = Decimal::Parse(c.maxRate);
        window.delta = (window.maxRate - window.minRate) / Decimal(100);
        window.rate = window.minRate;
        window.balance = Decimal::Parse(c.balance);
        window.curBalance = window.balance - window.rate;
        const auto scroll =
            VelmoraPoker::SitDownController::ScrollTo(window, c.position, Decimal(0));
        EXPECT_TRUE(scroll.shown);
        EXPECT_EQ(scroll.rate, Decimal::Parse(c.rate));
        EXPECT_EQ(scroll.curBalance, Decimal::Parse(c.left));
    }
}

// The entry-fee window and the older window drawn over the table: their header and the older
// window's scroll bar; pictures for the eye.
TEST(SitDownWindow, TheEntryFeeAndTheOlderWindowsAreDrawn) {
    struct Case {
        const char* picture;
        CurrentRoom kind;
        bool older;
    };
    for (const Case c : {Case{"SitInSitnGo.png", CurrentRoom::SitnGo, false},
                         Case{"SitDownScroll.png", CurrentRoom::Public, true}}) {
        SCOPED_TRACE(c.picture);
        ShippedRoom table;
        table.application->currentRoom = c.kind;
        table.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
        holder()->userState = UserState::Room;
        holder()->roomInfo->payment = "500";
        if (c.older) {
            auto document = engine::ui::LayoutLibrary::Instance().Load(
                "CasinoTandrel/Layouts/Parts/SitDownScroll");
            ASSERT_TRUE(document);
            engine::ui::Instantiate(table.world, document);
        } else {
            PopupViewManager::Instance()->OpenPopup(WindowType::SitInSitnGo);
        }
        table.world.RunFrames(2);
        engine::render::OffscreenTarget target(table.world);
        ASSERT_TRUE(target.ok());
        target.Draw();
        EXPECT_TRUE(target.SavePng(table_test::PictureFolder() / c.picture));
        // The header's blue beside its title: 340 tall for the fee, 420 with a slider.
        const auto header = target.PixelAt({360, c.older ? 540.0f : 500.0f});
        EXPECT_GT(header.b, header.r + 0.15f);
        if (c.older) {
            const auto track = target.PixelAt({640, 320});
            EXPECT_LT(track.r + track.g + track.b, 0.4f) << "the scroll bar's dark track";
        }
    }
}

TEST(SitDownWindow, TheBalanceShowsTheWholeChipsItHasGroupedByThrees) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "$ "},           {"7", "$ 7"},          {"999", "$ 999"},
        {"1000", "$ 1,000"},   {"25000", "$ 25,000"}, {"1234567", "$ 1,234,567"},
        {"1230.5", "$ 1,230"}, {"12.4", "$ 12"},      {"0.4", "$ "},
        {"15000.50", "$ 15,000"}, {"999.99", "$ 999"},
    };
    for (const auto& [balance, shown] : cases)
        EXPECT_EQ(SitDownController::BalanceText(Decimal::Parse(balance)), shown) << balance;
}

}  // namespace
