#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "table/UserViewController.h"

namespace seat_test {

// One seat with every scene object it can use, on a world with the locator (its event bus and
// formatting helper) and the player holder, driven by the test clock.
class SeatFixture : public ::testing::Test {
  protected:
    static constexpr int kOwnId = 7;

    void SetUp() override;

    // An object under the seat, shown.
    engine::GameObject& Child(const std::string& name);
    engine::ui::Text& TextChild(const std::string& name);
    engine::ui::Image& ImageChild(const std::string& name);

    // Seats the player with that id (and a stack) the way the table manager fills a seat.
    void Occupy(int id, const Decimal& stack = 0);
    PlayerHolder& Holder() { return *PlayerHolder::Instance(); }
    EventManager& Bus() { return *Provider::Instance()->EventManager(); }

    testsupport::LogCapture log;
    engine::World world;
    engine::GameObject* seatObject = nullptr;
    UserViewController* seat = nullptr;
};

}  // namespace seat_test
